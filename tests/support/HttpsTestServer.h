#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: HTTPS with a fresh self-signed certificate
// (or plain HTTP), one thread per connection, "Connection: close" on every answer. The test
// decides each answer in a handler and can read back every request the game sent.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"

namespace testsupport {

struct Request {
  std::string method;
  std::string target;                          // as sent: path and query
  std::string path;                            // decoded
  std::string query;                           // raw text after '?'
  std::map<std::string, std::string> params;   // decoded query parameters
  std::map<std::string, std::string> headers;  // lower-case names
  std::string body;                            // what followed the head (Content-Length bytes)

  bool HasParam(const std::string& name) const { return params.count(name) != 0; }
  std::string Param(const std::string& name) const;
  std::string Header(const std::string& lowerName) const;
};

struct Response {
  enum class Behaviour {
    Answer,              // send the response (after delaySeconds)
    NeverAnswer,         // hold the connection open until the server stops
    CloseWithoutAnswer,  // close the connection (after delaySeconds) without a byte
  };

  int status = 200;
  std::string reason;  // empty: the usual phrase for the status
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double delaySeconds = 0;
  Behaviour behaviour = Behaviour::Answer;
  bool sendContentLength = true;  // false: the body ends where the connection closes

  static Response Text(std::string body, int status = 200);
  static Response Never();
  static Response Close();
};

struct ServerOptions {
  bool tls = true;
  // The certificate names 127.0.0.1 and localhost; false gives one for another host name,
  // which a client that checks host names must refuse.
  bool certForLoopback = true;
};

class HttpsTestServer {
 public:
  using Handler = std::function<Response(const Request&)>;

  // Starts listening at once; throws std::runtime_error when it cannot.
  explicit HttpsTestServer(Handler handler = nullptr, ServerOptions options = {});
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  // Replaces the handler; requests already being answered keep the old one.
  void SetHandler(Handler handler);
  int Port() const { return port_; }
  // "https://127.0.0.1:<port>" (or http://).
  std::string BaseUrl() const;
  std::string Url(const std::string& pathAndQuery) const { return BaseUrl() + pathAndQuery; }
  // PEM file of the server's certificate, for HttpOptions.caFile; empty in plain-HTTP mode.
  const std::string& CaFile() const { return caFile_; }

  std::vector<Request> Requests() const;
  std::size_t RequestCount() const;
  // Waits until at least `count` requests arrived or `timeoutSeconds` passed; true when they did.
  bool WaitForRequests(std::size_t count, double timeoutSeconds) const;
  void ClearRequests();

  // Closes every connection (held ones too) and joins all threads; safe to call twice.
  void Stop();

 private:
  struct Connection {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };

  void AcceptLoop();
  void Serve(int fd, std::shared_ptr<std::atomic<bool>> finished);
  // Sleeps up to `seconds` (negative: until stopped); true when the server is stopping.
  bool WaitStopping(double seconds);
  void ReapFinished();

  ServerOptions options_;
  TempDir dir_{"glyphora-https"};
  std::string caFile_;
  void* sslContext_ = nullptr;  // SSL_CTX*
  int listenFd_ = -1;
  int wakePipe_[2] = {-1, -1};
  int port_ = 0;
  std::thread acceptThread_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  Handler handler_;
  std::vector<Request> requests_;
  std::set<int> openFds_;
  std::vector<Connection> connections_;
  bool stopping_ = false;
};

// A loopback port with nothing listening: bound but never listening, so a connection is refused
// and no other program can take the port while the object lives.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int Port() const { return port_; }
  std::string Url(const std::string& scheme = "https", const std::string& pathAndQuery = "/") const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Percent-decoding as a query string uses it ('+' is a space).
std::string UrlDecode(const std::string& text);

}  // namespace testsupport
