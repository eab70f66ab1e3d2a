#pragma once
// The game's web server stood in for by a loopback HTTPS server, reached through the real curl
// client: the game's host points at the server and its certificate is trusted while this lives.
// The configuration path answers `config`; every other path answers `summary`.
//
//   testsupport::LoopbackGameServer web;
//   web.SetConfigAnswer(testsupport::Response::Text(R"({"hint_coins": 40})"));

#include <mutex>
#include <string>

#include "platform/net/CurlHttpClient.h"
#include "tests/support/HttpsTestServer.h"

namespace testsupport {

class LoopbackGameServer {
 public:
  LoopbackGameServer();
  ~LoopbackGameServer();
  LoopbackGameServer(const LoopbackGameServer&) = delete;
  LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

  void SetConfigAnswer(Response r);
  void SetSummaryAnswer(Response r);
  int Requests();

  std::mutex mutex;  // guards the answers and the count (the server answers on its own threads)
  // A download carries every price and reward, or the game refuses it.
  Response config = Response::Text(
      R"({"hint_coins": 40, "init_coins": 300, "bonus_coins": 2, "star_coins": 5, "video_reward_coins": 25,)"
      R"( "chapter_reward_coins": 50})");
  Response summary = Response::Text("");
  int requests = 0;
  HttpsTestServer server;
  platform::CurlHttpClient client;
};

}  // namespace testsupport
