/*
 * Routes the process-wide HTTP client, the default CA file and the game's host to a local HTTPS
 * server for this object's lifetime, with one mutex guarding the answers and count that server
 * threads share with the test.
 */
#include "tests/support/LoopbackGameServer.h"

#include "engine/net/Http.h"
#include "game/services/GameWebServer.h"

namespace testsupport {

LoopbackGameServer::LoopbackGameServer() {
  server.SetHandler([this](const Request& r) {
    std::lock_guard lock(mutex);
    ++requests;
    return r.path == game::GameWebServer::ConfigPath ? config : summary;
  });
  engine::Http::Install(&client);
  engine::Http::SetDefaultCaFile(server.CaFile());
  game::GameWebServer::SetHost(server.BaseUrl());
}

// This body runs before the members are destroyed, so Http lets go of &client while the client
// still exists.
LoopbackGameServer::~LoopbackGameServer() {
  game::GameWebServer::SetHost("");
  engine::Http::SetDefaultCaFile("");
  engine::Http::Install(nullptr);
}

void LoopbackGameServer::SetConfigAnswer(Response r) {
  std::lock_guard lock(mutex);
  config = std::move(r);
}

void LoopbackGameServer::SetSummaryAnswer(Response r) {
  std::lock_guard lock(mutex);
  summary = std::move(r);
}

int LoopbackGameServer::Requests() {
  std::lock_guard lock(mutex);
  return requests;
}

}  // namespace testsupport
