/*
 * Routes HTTP calls to whichever client is installed and fills in shared defaults. Post folds its
 * body and content type into the options and goes through Get, so both share the CA file default
 * and the failure path. Callers get a request object even when no client is installed: it is
 * already done and carries an error.
 */
#include "engine/net/Http.h"

namespace engine {
namespace {

// The pointer is not owned here; whoever installs a client must keep it alive until another, or
// null, replaces it.
HttpClient*& Installed() {
  static HttpClient* c = nullptr;
  return c;
}
std::string& CaFile() {
  static std::string s;
  return s;
}

// A request that never went out: done at once, with an error.
class FailedRequest final : public HttpRequest {
 public:
  FailedRequest(std::string url, std::string error) : url_(std::move(url)), error_(std::move(error)) {}
  bool IsDone() const override { return true; }
  std::string Error() const override { return error_; }
  long StatusCode() const override { return 0; }
  const std::map<std::string, std::string>& ResponseHeaders() const override { return headers_; }
  std::string Text() const override { return {}; }
  const std::vector<std::uint8_t>& Bytes() const override { return bytes_; }
  void Abort() override {}
  const std::string& Url() const override { return url_; }

 private:
  std::string url_;
  std::string error_;
  // Stays empty, like bytes_; both exist because the accessors return references.
  std::map<std::string, std::string> headers_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

void Http::Install(HttpClient* client) { Installed() = client; }
HttpClient* Http::Client() { return Installed(); }

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpOptions& options) {
  if (!Installed()) return Failed(url, "no HTTP client");
  // A copy, so the default can be filled in without touching the caller's options. A CA file named
  // by the caller wins.
  HttpOptions o = options;
  if (o.caFile.empty()) o.caFile = CaFile();
  return Installed()->Get(url, o);
}

std::shared_ptr<HttpRequest> Http::Post(const std::string& url, std::string body, const std::string& contentType,
                                        HttpOptions options) {
  options.post = true;
  options.body = std::move(body);
  // Replaces a Content-Type the caller may have put in the options.
  options.headers["Content-Type"] = contentType;
  return Get(url, options);
}

std::shared_ptr<HttpRequest> Http::Failed(const std::string& url, const std::string& error) {
  return std::make_shared<FailedRequest>(url, error);
}

void Http::Poll() {
  if (Installed()) Installed()->Poll();
}

void Http::SetDefaultCaFile(const std::string& path) { CaFile() = path; }
const std::string& Http::DefaultCaFile() { return CaFile(); }

}  // namespace engine
