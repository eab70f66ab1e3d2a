#pragma once
// HTTP client (GET, and POST for uploads), polled once per frame from the main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  virtual bool IsDone() const = 0;
  // Empty when the transfer completed (whatever the status); otherwise why it failed
  // ("Timeout was reached", "Couldn't connect to server", "SSL peer certificate ...", "aborted").
  virtual std::string Error() const = 0;
  virtual long StatusCode() const = 0;  // 0 until a status line arrived
  // Response headers with lower-case names, plus "STATUS" holding the status line ("HTTP/1.1 200 OK").
  virtual const std::map<std::string, std::string>& ResponseHeaders() const = 0;
  virtual std::string Text() const = 0;
  virtual const std::vector<std::uint8_t>& Bytes() const = 0;
  virtual void Abort() = 0;
  virtual const std::string& Url() const = 0;
};

struct HttpOptions {
  long timeoutMs = 0;  // whole transfer; 0 = none
  std::string caFile;  // extra trusted certificates (tests); empty = system store
  std::map<std::string, std::string> headers;
  // Set for a POST: the body is sent as it is, with the headers above (give a Content-Type).
  bool post = false;
  std::string body;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options) = 0;
  // Moves every transfer forward without blocking; the frame loop calls it once per frame.
  virtual void Poll() = 0;
  virtual std::size_t Active() const = 0;
};

// The client the game uses; installed by the app or a test (the curl one lives in platform/net).
class Http {
 public:
  static void Install(HttpClient* client);
  static HttpClient* Client();
  // A GET through the installed client; without one, a request that is done with an error.
  static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
  // A POST of body with that content type, through the same client.
  static std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body, const std::string& contentType,
                                           HttpOptions options = {});
  // A request that is already done with the given error (no client, offline, refused address).
  static std::shared_ptr<HttpRequest> Failed(const std::string& url, const std::string& error);
  static void Poll();
  // Default CA file for every request that names none (set from --ca-file).
  static void SetDefaultCaFile(const std::string& path);
  static const std::string& DefaultCaFile();
};

}  // namespace engine
