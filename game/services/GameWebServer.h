#pragma once
// The game's own web server: one host setting shared by its three HTTPS GET requests (online
// configuration, player summary, purchase confirmation). An empty host means offline: requests
// end at once with an error, exactly as without a network.

#include <memory>
#include <string>

#include "engine/net/Http.h"

namespace game {

class GameWebServer {
 public:
  static inline const std::string ConfigPath = "/lumorago.json";
  static inline const std::string SummaryPath = "/cgi-bin/cgi_lumorago?info=";
  static inline const std::string PurchasePath = "/IAP_Lumorago.php";
  // Our own endpoint for the analytics batches (POST, JSON).
  static inline const std::string AnalyticsPath = "/analytics/events";

  // "games.example.org", "127.0.0.1:8443" or "https://host[:port]". Only HTTPS is accepted:
  // another scheme, or a host with a path, query or spaces, is refused (the server goes offline)
  // and false is returned.
  static bool SetHost(const std::string& host);
  static std::string Host();
  static bool Offline();
  // "https://host[:port]", or "" when offline.
  static std::string BaseUrl();

  static std::string ConfigUrl();
  // Empty when offline.
  static std::string AnalyticsUrl();
  static std::string SummaryUrl(const std::string& scrambledSummary);
  // The Base64 texts go in as they are, in the order the server reads them.
  static std::string PurchaseUrl(const std::string& purchaseData64, const std::string& signature64);

  // A GET to the server; when offline, a request that is already done with an error.
  static std::shared_ptr<engine::HttpRequest> Get(const std::string& url, long backstopTimeoutMs = 10000);
};

}  // namespace game
