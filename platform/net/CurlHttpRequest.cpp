#include "platform/net/CurlHttpRequest.h"

namespace platform {

CurlHttpRequest::CurlHttpRequest(std::uint64_t id, std::string url, std::weak_ptr<CurlMulti> multi)
    : id_(id), url_(std::move(url)), multi_(std::move(multi)) {}

CurlHttpRequest::~CurlHttpRequest() {
  if (done_) return;
  if (auto m = multi_.lock()) m->Cancel(id_);
}

void CurlHttpRequest::Abort() {
  if (done_) return;  // a finished answer stays readable
  Fail("aborted");
  if (auto m = multi_.lock()) m->Cancel(id_);
}

void CurlHttpRequest::Complete(HttpResult&& result) {
  if (done_) return;
  done_ = true;
  error_ = std::move(result.error);
  status_ = result.status;
  headers_ = std::move(result.headers);
  bytes_ = std::move(result.bytes);
}

void CurlHttpRequest::Fail(std::string error) {
  if (done_) return;
  done_ = true;
  error_ = std::move(error);
}

}  // namespace platform
