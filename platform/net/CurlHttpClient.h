#pragma once
// The game's HTTP GET client over libcurl. Transfers run on a worker thread (the first TLS
// handshake alone can take tens of milliseconds); Get() and Poll() never wait on the network.
// Poll() hands finished transfers to their requests, once per frame on the main thread.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/net/Http.h"
#include "platform/net/CurlHttpRequest.h"
#include "platform/net/CurlMulti.h"

namespace platform {

class CurlHttpClient final : public engine::HttpClient {
 public:
  explicit CurlHttpClient(CurlHttpLimits limits = {});
  // Aborts every request still running (they read "aborted") and uninstalls itself from engine::Http.
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<engine::HttpRequest> Get(const std::string& url, const engine::HttpOptions& options) override;
  void Poll() override;
  std::size_t Active() const override;

 private:
  std::shared_ptr<CurlMulti> multi_;
  std::uint64_t nextId_ = 1;
  std::unordered_map<std::uint64_t, std::weak_ptr<CurlHttpRequest>> live_;
};

}  // namespace platform
