#pragma once
// One GET as the game sees it. Its state only changes on the main thread (in the client's Poll,
// in Abort, or when the client goes away), so a frame always sees one consistent answer.

#include <cstdint>
#include <memory>

#include "engine/net/Http.h"
#include "platform/net/CurlMulti.h"

namespace platform {

class CurlHttpRequest final : public engine::HttpRequest {
 public:
  CurlHttpRequest(std::uint64_t id, std::string url, std::weak_ptr<CurlMulti> multi);
  // A request dropped while running stops its transfer.
  ~CurlHttpRequest() override;

  bool IsDone() const override { return done_; }
  std::string Error() const override { return error_; }
  long StatusCode() const override { return status_; }
  const std::map<std::string, std::string>& ResponseHeaders() const override { return headers_; }
  std::string Text() const override { return std::string(bytes_.begin(), bytes_.end()); }
  const std::vector<std::uint8_t>& Bytes() const override { return bytes_; }
  void Abort() override;
  const std::string& Url() const override { return url_; }

  std::uint64_t Id() const { return id_; }
  void Complete(HttpResult&& result);
  // Ends the request with an error without asking the transfer to stop.
  void Fail(std::string error);

 private:
  std::uint64_t id_;
  std::string url_;
  std::weak_ptr<CurlMulti> multi_;
  bool done_ = false;
  std::string error_;
  long status_ = 0;
  std::map<std::string, std::string> headers_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace platform
