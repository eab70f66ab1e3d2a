/*
 * Runs a small HTTP server on the loopback interface, with or without TLS, that answers from a
 * handler the test supplies. One thread accepts connections and gives each its own thread, which
 * reads a single request, records it, runs the handler and then answers, stalls or closes. The
 * mutex guards the handler, the recorded requests, the open descriptors, the connection list and
 * the stop flag; the condition variable announces new requests and stopping. Stop unblocks the
 * threads and joins them before it releases the sockets and TLS context they use. ClosedPort
 * supplies the opposite case, an address where nothing listens.
 */
#include "tests/support/HttpsTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace testsupport {
namespace {

constexpr std::size_t kMaxRequestHead = std::size_t{64} * 1024;

SSL_CTX* Ctx(void* p) { return static_cast<SSL_CTX*>(p); }

std::string OpenSslError(const std::string& what) {
  // Takes the oldest error from this thread's OpenSSL queue. The text is cut to fit the buffer and
  // stays terminated.
  char text[256] = {};
  ERR_error_string_n(ERR_get_error(), text, sizeof text);
  return what + ": " + text;
}

// These deleters free the key and certificate when a later step of building them throws.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

void AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is passed as both issuer and subject because it signs itself. The "hash" value
  // also needs this context to find the public key.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error(OpenSslError("certificate extension"));
  // The certificate stores its own copy, added at the end, so this one is freed here.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A self-signed certificate valid from an hour ago for a day, with a fresh P-256 key.
std::pair<KeyPtr, CertPtr> MakeCertificate(bool forLoopback) {
  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) throw std::runtime_error(OpenSslError("key generation"));
  CertPtr cert(X509_new());
  // The version field counts from zero, so 2 means version 3, the one that allows extensions.
  X509_set_version(cert.get(), 2);
  unsigned char serial[8];
  RAND_bytes(serial, sizeof serial);
  // With the top bit clear the serial encodes as a positive number without an extra zero byte in
  // front.
  serial[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24L * 3600);
  X509_set_pubkey(cert.get(), key.get());
  // The other name lets a test trust the certificate and still have the host check fail.
  const char* host = forLoopback ? "127.0.0.1" : "elsewhere.invalid";
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Glyphora tests"), -1, -1,
                             0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host), -1, -1, 0);
  // Copies the subject as issuer, so it has to come after both name entries are added.
  X509_set_issuer_name(cert.get(), name);
  // Marked as an authority so that a client can load this same certificate as its trust root.
  AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
  // Computed from the public key, which must already be set.
  AddExtension(cert.get(), NID_subject_key_identifier, "hash");
  // Clients compare a numeric host with the IP entry, so the DNS name alone would not match the
  // URL from BaseUrl.
  AddExtension(cert.get(), NID_subject_alt_name, forLoopback ? "IP:127.0.0.1,DNS:localhost" : "DNS:elsewhere.invalid");
  // Signing comes last because the signature covers all the fields and extensions set above; a
  // later change would invalidate it.
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
    throw std::runtime_error(OpenSslError("certificate signing"));
  return {std::move(key), std::move(cert)};
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: passing a negative char to tolower is undefined.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Line ends are stripped only at the end of the text, blanks and tabs at both ends. A text of
// blanks alone gives an empty string.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// With plusIsSpace, "a%20b+c" becomes "a b c"; without it the plus stays. An incomplete or non-hex
// escape such as "%4" or "%zz" is copied through unchanged.
std::string PercentDecode(const std::string& text, bool plusIsSpace) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && plusIsSpace) {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // For "%41" this is 4 * 16 + 1 = 65, the letter A. The index then skips both digits.
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// Used when a response names no reason of its own. Codes not listed get a neutral word, so the
// status line still has a phrase.
std::string ReasonFor(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 304:
      return "Not Modified";
    case 307:
      return "Temporary Redirect";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

// Fills the request from the text up to the blank line and fails only when the first line lacks
// two spaces. For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the six
// characters from 4, the path "/a" and the query "x=1".
bool ParseHead(const std::string& head, Request& request) {
  auto lineEnd = head.find("\r\n");
  const std::string first = head.substr(0, lineEnd);
  const auto s1 = first.find(' ');
  const auto s2 = first.find(' ', s1 == std::string::npos ? s1 : s1 + 1);
  if (s1 == std::string::npos || s2 == std::string::npos) return false;
  request.method = first.substr(0, s1);
  request.target = first.substr(s1 + 1, s2 - s1 - 1);
  const auto q = request.target.find('?');
  request.path = PercentDecode(request.target.substr(0, q), false);
  if (q != std::string::npos) {
    request.query = request.target.substr(q + 1);
    std::size_t start = 0;
    // The last pair sets start to one past the size, which ends the loop. Empty pairs, as in
    // "a=1&&b=2" or after a trailing "&", are skipped.
    while (start <= request.query.size()) {
      auto amp = request.query.find('&', start);
      if (amp == std::string::npos) amp = request.query.size();
      const std::string pair = request.query.substr(start, amp - start);
      if (!pair.empty()) {
        const auto eq = pair.find('=');
        // The first value of a repeated name wins, so "a=1&a=2" gives "1". A name without "=" gets
        // an empty value.
        request.params.try_emplace(PercentDecode(pair.substr(0, eq), true),
                                   eq == std::string::npos ? std::string() : PercentDecode(pair.substr(eq + 1), true));
      }
      start = amp + 1;
    }
  }
  while (lineEnd != std::string::npos) {
    const auto begin = lineEnd + 2;
    lineEnd = head.find("\r\n", begin);
    const std::string line = head.substr(begin, lineEnd == std::string::npos ? std::string::npos : lineEnd - begin);
    // The blank line ends the headers, so body bytes that arrived in the same read are not parsed
    // as headers.
    if (line.empty()) break;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    // Names are stored in lower case for Request::Header. Unlike parameters, a repeated header
    // keeps its last value.
    request.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
  }
  return true;
}

// Reads and writes one connection, through TLS or not.
class Channel {
 public:
  // Borrows the descriptor and TLS session; the finish step in Serve releases them.
  Channel(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}
  long Read(char* buffer, std::size_t size) {
    if (ssl_) return SSL_read(ssl_, buffer, static_cast<int>(size));
    return ::recv(fd_, buffer, size, 0);
  }
  bool WriteAll(const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      // Pieces of at most 1 MiB keep the length within the int that SSL_write takes.
      const std::size_t chunk = std::min<std::size_t>(data.size() - sent, 1 << 20);
      long n = ssl_ ? SSL_write(ssl_, data.data() + sent, static_cast<int>(chunk))
                    : ::send(fd_, data.data() + sent, chunk, MSG_NOSIGNAL);
      // A partial write only moves the position on; an error, or a send that times out, gives up
      // on the rest.
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
  SSL* ssl_;
};

}  // namespace

// A missing parameter and one with an empty value look the same here; params itself tells them
// apart.
std::string Request::Param(const std::string& name) const {
  auto it = params.find(name);
  return it == params.end() ? std::string() : it->second;
}

// The lookup is exact, so the caller must pass the name in lower case.
std::string Request::Header(const std::string& lowerName) const {
  auto it = headers.find(lowerName);
  return it == headers.end() ? std::string() : it->second;
}

Response Response::Text(std::string body, int status) {
  Response r;
  r.status = status;
  r.body = std::move(body);
  r.headers.emplace_back("Content-Type", "text/plain; charset=utf-8");
  return r;
}

// The client sees an open connection without a reply until it gives up or the server stops.
Response Response::Never() {
  Response r;
  r.behaviour = Behaviour::NeverAnswer;
  return r;
}

Response Response::Close() {
  Response r;
  r.behaviour = Behaviour::CloseWithoutAnswer;
  return r;
}

std::string UrlDecode(const std::string& text) { return PercentDecode(text, true); }

HttpsTestServer::HttpsTestServer(Handler handler, ServerOptions options)
    : options_(options), handler_(std::move(handler)) {
  // A client that hangs up mid-answer must not kill the test program.
  std::signal(SIGPIPE, SIG_IGN);

  if (options_.tls) {
    auto [key, cert] = MakeCertificate(options_.certForLoopback);
    caFile_ = dir_.File("server-cert.pem");
    BIO* out = BIO_new_file(caFile_.c_str(), "w");
    if (!out || PEM_write_bio_X509(out, cert.get()) != 1) {
      BIO_free(out);
      throw std::runtime_error("could not write " + caFile_);
    }
    BIO_free(out);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx) throw std::runtime_error(OpenSslError("SSL_CTX_new"));
    sslContext_ = ctx;
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    // The context takes its own references, so the key and certificate can be released at the end
    // of this block.
    if (SSL_CTX_use_certificate(ctx, cert.get()) != 1 || SSL_CTX_use_PrivateKey(ctx, key.get()) != 1 ||
        SSL_CTX_check_private_key(ctx) != 1) {
      SSL_CTX_free(ctx);
      sslContext_ = nullptr;
      throw std::runtime_error(OpenSslError("server certificate"));
    }
  }

  auto fail = [this](const std::string& what) {
    // The error text is read first, because the close calls below may change errno. The cleanup is
    // done by hand since the destructor does not run when the constructor throws.
    const std::string text = what + ": " + std::strerror(errno);
    if (listenFd_ >= 0) ::close(listenFd_);
    for (int& fd : wakePipe_) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
    if (sslContext_) SSL_CTX_free(Ctx(sslContext_));
    sslContext_ = nullptr;
    throw std::runtime_error(text);
  };
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) fail("socket");
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, so parallel tests do not collide; getsockname reads
  // the choice back below.
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) fail("bind");
  // From here clients can connect, and they wait in the queue until the accept thread takes them.
  if (::listen(listenFd_, 64) != 0) fail("listen");
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  if (::pipe2(wakePipe_, O_CLOEXEC) != 0) fail("pipe");
  // Started last, because the loop uses the socket and pipe at once and a throw with the thread
  // running would end the program.
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

HttpsTestServer::~HttpsTestServer() { Stop(); }

void HttpsTestServer::SetHandler(Handler handler) {
  // A request that has already copied the old handler finishes with it; later ones get the new
  // one.
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

std::string HttpsTestServer::BaseUrl() const {
  return std::string(options_.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::vector<Request> HttpsTestServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t HttpsTestServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

bool HttpsTestServer::WaitForRequests(std::size_t count, double timeoutSeconds) const {
  std::unique_lock lock(mutex_);
  // Counts requests since the last ClearRequests. They are recorded before the handler runs, so
  // success does not mean that the answer was sent.
  return changed_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                           [&] { return requests_.size() >= count; });
}

void HttpsTestServer::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

void HttpsTestServer::Stop() {
  std::vector<Connection> connections;
  {
    std::lock_guard lock(mutex_);
    // Makes a second call harmless, such as the destructor's after an explicit Stop.
    if (stopping_) return;
    stopping_ = true;
    // Wakes threads blocked in a read or write. The descriptors are not closed here because each
    // connection thread closes its own.
    for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
  }
  changed_.notify_all();
  if (wakePipe_[1] >= 0) {
    // The accept thread waits in poll without a timeout, and this byte is what ends that wait.
    const char byte = 'x';
    [[maybe_unused]] auto n = ::write(wakePipe_[1], &byte, 1);
  }
  // Once this thread has ended no connection can be added, so the swap below collects them all.
  if (acceptThread_.joinable()) acceptThread_.join();
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  // Joined without the lock, because each thread takes it on its way out and would otherwise
  // deadlock.
  for (auto& c : connections) c.thread.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
  for (int& fd : wakePipe_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  if (sslContext_) SSL_CTX_free(Ctx(sslContext_));
  sslContext_ = nullptr;
}

void HttpsTestServer::AcceptLoop() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Checked before the listening socket, so waiting clients cannot delay a stop.
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    // A client may have left between poll and accept; the loop simply waits for the next.
    if (fd < 0) continue;
    // Held until the connection is registered: either Stop finds the descriptor in openFds_, or
    // this code sees stopping_ and closes it.
    std::lock_guard lock(mutex_);
    if (stopping_) {
      ::close(fd);
      return;
    }
    ReapFinished();
    openFds_.insert(fd);
    // Shared by the connection thread and its list entry, so either may outlive the other.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    connections_.push_back(Connection{std::thread([this, fd, finished] { Serve(fd, finished); }), finished});
  }
}

// Called with the lock held; a finished thread only has its return left, so joining is quick.
void HttpsTestServer::ReapFinished() {
  std::erase_if(connections_, [](Connection& c) {
    // The flag is set after the thread's last use of the mutex, so joining under the lock cannot
    // deadlock. The join must come before the erase, as destroying a joinable thread ends the
    // program.
    if (!c.finished->load()) return false;
    c.thread.join();
    return true;
  });
}

// Waits up to the given seconds but returns early on a stop; zero only reads the flag, and a
// negative value waits until the stop. The result tells whether the server is stopping.
bool HttpsTestServer::WaitStopping(double seconds) {
  std::unique_lock lock(mutex_);
  if (seconds < 0) {
    changed_.wait(lock, [&] { return stopping_; });
  } else if (seconds > 0) {
    changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping_; });
  }
  return stopping_;
}

void HttpsTestServer::Serve(int fd, std::shared_ptr<std::atomic<bool>> finished) {
  // A silent client cannot hold a thread for ever.
  timeval limit{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);

  SSL* ssl = nullptr;
  // Each way out of Serve passes through here once. The descriptor leaves openFds_ before it is
  // closed, so Stop cannot shut down a reused number, and the flag comes last because it invites a
  // join.
  auto finish = [&](bool closeNotify) {
    if (ssl) {
      if (closeNotify) SSL_shutdown(ssl);
      SSL_free(ssl);
    }
    {
      std::lock_guard lock(mutex_);
      openFds_.erase(fd);
    }
    ::close(fd);
    finished->store(true);
  };

  if (options_.tls) {
    ssl = SSL_new(Ctx(sslContext_));
    if (!ssl || SSL_set_fd(ssl, fd) != 1 || SSL_accept(ssl) <= 0) {
      ERR_clear_error();  // e.g. the client refused our certificate
      return finish(false);
    }
  }
  Channel channel(fd, ssl);

  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    const long n = channel.Read(buffer, sizeof buffer);
    // A closed connection, an error or the receive timeout all end here without an answer. The
    // size is checked before appending, so the head can pass 65536 bytes by up to one 4096-byte
    // buffer.
    if (n <= 0 || head.size() > kMaxRequestHead) {
      ERR_clear_error();
      return finish(false);
    }
    head.append(buffer, static_cast<std::size_t>(n));
  }
  Request request;
  if (!ParseHead(head, request)) {
    channel.WriteAll("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    return finish(true);
  }
  // A body (POST) follows the head: what was read past the blank line, then the rest.
  request.body = head.substr(head.find("\r\n\r\n") + 4);
  // A missing header reads as 0, so no further body is awaited.
  const std::size_t length = std::strtoull(request.Header("content-length").c_str(), nullptr, 10);
  // Bodies are read up to 64 KiB * 64 = 4 MiB. For a larger declared length only the bytes that
  // came with the head are kept.
  while (request.body.size() < length && length <= kMaxRequestHead * 64) {
    const long n = channel.Read(buffer, sizeof buffer);
    if (n <= 0) break;
    request.body.append(buffer, static_cast<std::size_t>(n));
  }

  Handler handler;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    // A copy lets the handler run without the lock, so it may call the server's own methods and a
    // slow one does not hold up others. Handlers can run on several threads at once and must guard
    // what they share.
    handler = handler_;
  }
  changed_.notify_all();

  Response response;
  try {
    // With no handler set, the default Response is sent.
    if (handler) response = handler(request);
  } catch (const std::exception& e) {
    response = Response::Text(std::string("handler failed: ") + e.what(), 500);
  }

  // The delay ends early when the server stops, and then nothing is sent.
  if (WaitStopping(response.delaySeconds)) return finish(false);
  switch (response.behaviour) {
    case Response::Behaviour::NeverAnswer:
      WaitStopping(-1);
      return finish(false);
    case Response::Behaviour::CloseWithoutAnswer:
      // Over TLS the client sees an orderly end of the session, yet not one byte of HTTP.
      return finish(true);
    case Response::Behaviour::Answer:
      break;
  }

  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                    (response.reason.empty() ? ReasonFor(response.status) : response.reason) + "\r\n";
  bool hasLength = false;
  for (const auto& [name, value] : response.headers) {
    // A length given by the handler is kept even if it is wrong, which lets a test send a false
    // one.
    hasLength = hasLength || Lower(name) == "content-length";
    out += name + ": " + value + "\r\n";
  }
  if (response.sendContentLength && !hasLength)
    out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  // The connection carries one exchange, so without a length the client can take the close as the
  // end of the body.
  out += "Connection: close\r\n\r\n";
  // A HEAD answer still states the body's length but leaves the body out.
  if (request.method != "HEAD") out += response.body;
  const bool sent = channel.WriteAll(out);
  ERR_clear_error();
  // The TLS goodbye is sent only when the whole answer went out.
  finish(sent);
}

// Binds a port without listening on it, so connections are refused while the object lives and the
// system gives the port to nobody else.
ClosedPort::ClosedPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    // Saved before the close, which may change errno.
    const std::string text = std::string("bind: ") + std::strerror(errno);
    ::close(fd_);
    throw std::runtime_error(text);
  }
  port_ = ntohs(addr.sin_port);
}

ClosedPort::~ClosedPort() {
  if (fd_ >= 0) ::close(fd_);
}

// The path is appended as given, so it should begin with a slash.
std::string ClosedPort::Url(const std::string& scheme, const std::string& pathAndQuery) const {
  return scheme + "://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

}  // namespace testsupport
