#pragma once
// The game's web server: the configuration document, the player summaries, the purchase
// confirmation and the analytics batches, over HTTPS. Every answer depends only on the request,
// the settings and the database.

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/Settings.h"
#include "server/Storage.h"
#include "server/StoreKeys.h"

namespace httplib {
class SSLServer;
}

namespace server {

class GameServer {
 public:
  // Paths the game asks for.
  static inline const std::string ConfigPath = "/lumorago.json";
  static inline const std::string SummaryPath = "/cgi-bin/cgi_lumorago";
  static inline const std::string PurchasePath = "/IAP_Lumorago.php";
  static inline const std::string AnalyticsPath = "/analytics/events";

  // Limits on what a request may carry.
  static constexpr std::size_t MaxBodyBytes = 1 << 20;
  static constexpr std::size_t MaxEventsPerBatch = 1000;

  using LogSink = std::function<void(const std::string& line)>;

  GameServer(Settings settings, std::unique_ptr<Storage> storage, StoreKeys keys, LogSink log = nullptr);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds the address and port of the settings; false with `error` set when the certificate or
  // the port cannot be used.
  bool Bind(std::string& error);
  int Port() const { return port_; }
  // Serves until Stop; blocks.
  void Serve();
  // Bind, then serve on a thread of its own.
  bool Start(std::string& error);
  void Stop();

  Storage& Store() { return *storage_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Storage> storage_;
  int port_ = 0;
  std::thread thread_;
};

// Reads the settings' certificate, keys and database, and makes the server; false with `error`.
std::unique_ptr<GameServer> MakeServer(const Settings& settings, std::string& error, GameServer::LogSink log = nullptr);

}  // namespace server
