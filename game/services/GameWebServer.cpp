/*
 * Keeps one host setting behind a mutex and derives every request URL from it. SetHost reduces its
 * input to a bare host[:port] or empties the setting, and the URL builders put the HTTPS scheme,
 * path and query around it. An empty host is the offline state: the builders then return empty
 * strings, and Get hands back a request that has already failed.
 */
#include "game/services/GameWebServer.h"

#include <cctype>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace game {
namespace {

struct HostSetting {
  std::mutex mutex;
  std::string host;  // host[:port], no scheme
};
// A function-local static is built on first use, so the setting exists even for a caller that runs
// during static initialisation.
HostSetting& Setting() {
  static HostSetting s;
  return s;
}

bool ValidHostPort(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    // The character functions are undefined for negative values, which a plain char may hold.
    const auto u = static_cast<unsigned char>(c);
    // Brackets and colons admit IPv6 literals and ports; '/', '?' and spaces are not in the set,
    // which is how a path or query gets refused.
    if (!(std::isalnum(u) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']')) return false;
  }
  return true;
}

}  // namespace

bool GameWebServer::SetHost(const std::string& host) {
  std::string rest = host;
  const auto scheme = rest.find("://");
  if (scheme != std::string::npos) {
    std::string name = rest.substr(0, scheme);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name != "https") {
      engine::Log::Error("GameWebServer: only HTTPS is used; \"" + host + "\" is refused and the game stays offline");
      std::lock_guard lock(Setting().mutex);
      // A refused value also drops the host set earlier, so requests stop instead of going on to
      // the old server.
      Setting().host.clear();
      return false;
    }
    rest = rest.substr(scheme + 3);
  }
  while (!rest.empty() && rest.back() == '/') rest.pop_back();
  // Empty text passes: it is the accepted way to go offline and returns true.
  if (!rest.empty() && !ValidHostPort(rest)) {
    engine::Log::Error("GameWebServer: \"" + host + "\" is not a host name; the game stays offline");
    std::lock_guard lock(Setting().mutex);
    Setting().host.clear();
    return false;
  }
  std::lock_guard lock(Setting().mutex);
  Setting().host = rest;
  return true;
}

std::string GameWebServer::Host() {
  std::lock_guard lock(Setting().mutex);
  return Setting().host;
}

bool GameWebServer::Offline() { return Host().empty(); }

std::string GameWebServer::BaseUrl() {
  // Read once, so the test and the result use the same value even if another thread sets the host
  // in between.
  const std::string host = Host();
  return host.empty() ? std::string{} : "https://" + host;
}

std::string GameWebServer::AnalyticsUrl() { return Offline() ? std::string{} : BaseUrl() + AnalyticsPath; }

std::string GameWebServer::ConfigUrl() { return Offline() ? std::string{} : BaseUrl() + ConfigPath; }

std::string GameWebServer::SummaryUrl(const std::string& scrambledSummary) {
  return Offline() ? std::string{} : BaseUrl() + SummaryPath + scrambledSummary;
}

std::string GameWebServer::PurchaseUrl(const std::string& purchaseData64, const std::string& signature64) {
  if (Offline()) return {};
  // Base64 holds '+', '/' and '=': escaped, or a server reads '+' as a space.
  auto escape = [](const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
        out += static_cast<char>(c);
      } else {
        out += '%';
        // The high four bits pick the first digit, the low four the second: '+' is 0x2B and
        // becomes "%2B". The unsigned loop variable keeps both indices within 0 to 15.
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
    return out;
  };
  return BaseUrl() + PurchasePath + "?inapp_purchase_data=" + escape(purchaseData64) +
         "&inapp_data_signature=" + escape(signature64);
}

std::shared_ptr<engine::HttpRequest> GameWebServer::Get(const std::string& url, long backstopTimeoutMs) {
  if (url.empty() || Offline()) return engine::Http::Failed(url, "offline: no web server host is set");
  engine::HttpOptions options;
  // The game gives up after its own 3 s; this only ends a transfer nobody waits for any more.
  options.timeoutMs = backstopTimeoutMs;
  return engine::Http::Get(url, options);
}

}  // namespace game
