#include "platform/web/WebHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace platform {

// One browser transfer. It lives until the browser reports its end, even when the request or the
// client went first: emscripten_fetch_close on a running transfer does not stop the browser from
// writing into it later, so it is closed only from its own end callback.
struct WebTransfer {
  bool finished = false;  // the browser ended it; the result below is filled
  bool orphaned = false;  // its request was aborted or dropped
  bool released = false;  // the client forgot it: it frees itself when the browser ends it
  std::string error;
  long status = 0;
  std::string statusText;
  std::map<std::string, std::string> headers;
  std::vector<std::uint8_t> bytes;
  std::string method;
  std::string body;  // kept alive while the browser sends it
  std::vector<std::string> headerText;
  std::vector<const char*> headerPointers;
};

class WebHttpRequest final : public engine::HttpRequest {
 public:
  WebHttpRequest(std::string url, WebTransfer* transfer) : url_(std::move(url)), transfer_(transfer) {}
  ~WebHttpRequest() override { Let(); }

  bool IsDone() const override { return done_; }
  std::string Error() const override { return error_; }
  long StatusCode() const override { return status_; }
  const std::map<std::string, std::string>& ResponseHeaders() const override { return headers_; }
  std::string Text() const override { return std::string(bytes_.begin(), bytes_.end()); }
  const std::vector<std::uint8_t>& Bytes() const override { return bytes_; }
  void Abort() override {
    if (done_) return;
    Finish("aborted");
  }
  const std::string& Url() const override { return url_; }

  // The browser's result, taken in the client's Poll.
  void Take(WebTransfer& t) {
    if (done_) return;
    status_ = t.status;
    headers_ = std::move(t.headers);
    bytes_ = std::move(t.bytes);
    if (!headers_.count("STATUS") && status_ > 0)
      headers_["STATUS"] = "HTTP/1.1 " + std::to_string(status_) + (t.statusText.empty() ? "" : " " + t.statusText);
    done_ = true;
    error_ = t.error;
    transfer_ = nullptr;  // the client frees it
  }
  // Ends with an error; a transfer still running is let go.
  void Finish(std::string error) {
    done_ = true;
    error_ = std::move(error);
    Let();
  }

 private:
  void Let() {
    if (transfer_) transfer_->orphaned = true;
    transfer_ = nullptr;
  }

  std::string url_;
  WebTransfer* transfer_;
  bool done_ = false;
  std::string error_;
  long status_ = 0;
  std::map<std::string, std::string> headers_;
  std::vector<std::uint8_t> bytes_;
};

namespace {

std::map<std::string, std::string> ParseHeaders(emscripten_fetch_t* fetch) {
  std::map<std::string, std::string> headers;
  const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
  if (length == 0) return headers;
  std::string raw(length + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
  std::size_t at = 0;
  while (at < raw.size()) {
    std::size_t end = raw.find('\n', at);
    if (end == std::string::npos) end = raw.size();
    std::string line = raw.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\0')) line.pop_back();
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t v = colon + 1;
    while (v < line.size() && line[v] == ' ') ++v;
    headers[name] = line.substr(v);
  }
  return headers;
}

void Ended(emscripten_fetch_t* fetch, bool ok) {
  auto* t = static_cast<WebTransfer*>(fetch->userData);
  if (t->released) {
    emscripten_fetch_close(fetch);
    delete t;
    return;
  }
  t->finished = true;
  t->status = fetch->status == static_cast<unsigned short>(-1) ? 0 : fetch->status;
  t->statusText = fetch->statusText;
  t->headers = ParseHeaders(fetch);
  if (fetch->data && fetch->numBytes > 0) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(fetch->data);
    t->bytes.assign(data, data + fetch->numBytes);
  }
  // A finished transfer with any status is a completed one; only the network failing is an error.
  // The browser reports a refused connection, a CORS refusal and a time-out alike as status 0.
  if (!ok && t->status == 0)
    t->error = "Couldn't connect to server (refused, timed out, or not allowed for this page by its CORS answer)";
  emscripten_fetch_close(fetch);
}

void OnSuccess(emscripten_fetch_t* fetch) { Ended(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { Ended(fetch, false); }

}  // namespace

WebHttpClient::WebHttpClient() = default;

WebHttpClient::~WebHttpClient() {
  for (auto& [transfer, weak] : live_) {
    if (auto request = weak.lock()) request->Finish("aborted");
    if (transfer->finished)
      delete transfer;
    else
      transfer->released = true;
  }
  live_.clear();
  if (engine::Http::Client() == this) engine::Http::Install(nullptr);
}

std::shared_ptr<engine::HttpRequest> WebHttpClient::Get(const std::string& url, const engine::HttpOptions& options) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
    return engine::Http::Failed(url, "Unsupported protocol");
  auto* t = new WebTransfer;
  t->method = options.post ? "POST" : "GET";
  t->body = options.body;
  for (const auto& [name, value] : options.headers) {
    t->headerText.push_back(name);
    t->headerText.push_back(value);
  }
  for (const auto& text : t->headerText) t->headerPointers.push_back(text.c_str());
  t->headerPointers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, t->method.c_str(), sizeof(attr.requestMethod) - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.userData = t;
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, options.timeoutMs));
  attr.requestHeaders = t->headerPointers.size() > 1 ? t->headerPointers.data() : nullptr;
  if (options.post) {
    attr.requestData = t->body.data();
    attr.requestDataSize = t->body.size();
  }
  auto request = std::make_shared<WebHttpRequest>(url, t);
  if (!emscripten_fetch(&attr, url.c_str())) {
    delete t;
    return engine::Http::Failed(url, "the browser refused the request");
  }
  live_[t] = request;
  return request;
}

void WebHttpClient::Poll() {
  for (auto it = live_.begin(); it != live_.end();) {
    WebTransfer* t = it->first;
    auto request = it->second.lock();
    if (t->orphaned || !request) {
      // Aborted or dropped: a transfer already over goes now, a running one when it ends.
      if (t->finished)
        delete t;
      else
        t->released = true;
      it = live_.erase(it);
      continue;
    }
    if (!t->finished) {
      ++it;
      continue;
    }
    request->Take(*t);
    delete t;
    it = live_.erase(it);
  }
}

std::size_t WebHttpClient::Active() const {
  std::size_t n = 0;
  for (const auto& [t, weak] : live_)
    if (!t->finished && !t->orphaned && !weak.expired()) ++n;
  return n;
}

}  // namespace platform
