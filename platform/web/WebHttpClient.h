#pragma once
// The game's HTTP client in the browser, over emscripten_fetch (the browser's own requests: its
// TLS, proxy and cookie rules; the game's web server answers with the CORS headers the page
// needs). The browser finishes transfers between frames; Poll() hands them to their requests on
// the next frame, so a frame sees one consistent answer, as with the desktop client.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/net/Http.h"

namespace platform {

class WebHttpRequest;
struct WebTransfer;

class WebHttpClient final : public engine::HttpClient {
 public:
  WebHttpClient();
  // Requests still running read "aborted"; their transfers are let go when the browser ends them.
  ~WebHttpClient() override;
  WebHttpClient(const WebHttpClient&) = delete;
  WebHttpClient& operator=(const WebHttpClient&) = delete;

  std::shared_ptr<engine::HttpRequest> Get(const std::string& url, const engine::HttpOptions& options) override;
  void Poll() override;
  std::size_t Active() const override;

 private:
  std::unordered_map<WebTransfer*, std::weak_ptr<WebHttpRequest>> live_;
};

}  // namespace platform
