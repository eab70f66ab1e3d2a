#include "platform/net/CurlMulti.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Loopback never goes through a proxy; the player's own exceptions are kept.
std::string NoProxyList() {
  std::string list = "127.0.0.1,localhost,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* v = std::getenv(name); v && *v) {
      list += ",";
      list += v;
      break;
    }
  }
  return list;
}

}  // namespace

struct CurlMulti::Transfer {
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  std::size_t limit = 0;
  bool tooLarge = false;
  std::string lastHeader;  // for folded continuation lines
  HttpResult result;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->result.bytes.size() + n > t->limit) {
      t->tooLarge = true;
      return 0;  // makes curl stop with a write error
    }
    t->result.bytes.insert(t->result.bytes.end(), data, data + n);
    return n;
  }

  // One header line at a time; a status line starts a new response (redirects), so only the
  // last response's headers and body are kept.
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    auto& headers = t->result.headers;
    if (line.starts_with("HTTP/")) {
      headers.clear();
      t->result.bytes.clear();
      t->lastHeader.clear();
      headers["STATUS"] = std::string(line);
      return n;
    }
    if (line.empty()) return n;
    if ((line.front() == ' ' || line.front() == '\t') && !t->lastHeader.empty()) {
      // Appended piece by piece: GCC's -O3 misreads a temporary "a" + b here as overlapping.
      auto& folded = headers[t->lastHeader];
      folded.push_back(' ');
      folded.append(Trim(line));
      return n;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return n;
    std::string name = Lower(Trim(line.substr(0, colon)));
    if (name.empty()) return n;
    std::string value(Trim(line.substr(colon + 1)));
    auto [it, added] = headers.try_emplace(name, value);
    if (!added) it->second.append(", ").append(value);  // repeated headers combine as HTTP allows
    t->lastHeader = std::move(name);
    return n;
  }
};

CurlMulti::CurlMulti(CurlHttpLimits limits) : limits_(limits) {
  GlobalInitOnce();
  multi_ = curl_multi_init();
  if (multi_) worker_ = std::thread([this] { Run(); });
}

CurlMulti::~CurlMulti() { Shutdown(); }

void CurlMulti::Submit(std::uint64_t id, std::string url, engine::HttpOptions options) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || !multi_) {
      HttpResult r;
      r.id = id;
      r.error = multi_ ? "aborted" : "HTTP client unavailable";
      finished_.push_back(std::move(r));
      return;
    }
    submitted_.push_back(Job{id, std::move(url), std::move(options)});
  }
  Wake();
}

void CurlMulti::Cancel(std::uint64_t id) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    cancelled_.push_back(id);
  }
  Wake();
}

std::vector<HttpResult> CurlMulti::TakeFinished() {
  std::lock_guard lock(mutex_);
  std::vector<HttpResult> out;
  out.swap(finished_);
  return out;
}

void CurlMulti::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  Wake();
  if (worker_.joinable()) worker_.join();
  if (multi_) {
    curl_multi_cleanup(Multi(multi_));
    multi_ = nullptr;
  }
}

void CurlMulti::Wake() {
  if (multi_) curl_multi_wakeup(Multi(multi_));
}

void CurlMulti::Run() {
  for (;;) {
    std::vector<Job> jobs;
    std::vector<std::uint64_t> cancels;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      jobs.swap(submitted_);
      cancels.swap(cancelled_);
    }
    // Jobs first: a cancel always follows the submit of the same id.
    for (auto& job : jobs) Start(job);
    for (auto id : cancels) Drop(id);

    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (t) Finish(*t, msg->data.result);
    }
    // Waits for socket activity, curl's own timers or a wake-up from the main thread.
    curl_multi_poll(Multi(multi_), nullptr, 0, 1000, nullptr);
  }
  for (auto& [id, t] : transfers_) curl_multi_remove_handle(Multi(multi_), t->easy);
  transfers_.clear();
}

void CurlMulti::Start(Job& job) {
  auto t = std::make_unique<Transfer>();
  t->result.id = job.id;
  t->limit = limits_.maxResponseBytes;
  t->easy = curl_easy_init();
  auto fail = [&](std::string error) {
    HttpResult r;
    r.id = job.id;
    r.error = std::move(error);
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(r));
  };
  if (!t->easy) return fail("could not start the transfer");

  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  if (job.options.post) {
    // libcurl keeps its own copy of the body for the transfer.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.options.body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, job.options.body.c_str());
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  if (curl_easy_setopt(e, CURLOPT_URL, job.url.c_str()) != CURLE_OK) return fail("invalid URL");
  // Only web addresses; a redirect may only lead to HTTPS, so a hop can never drop encryption.
  if (curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https") != CURLE_OK) {
    return fail("could not restrict the transfer to HTTP");
  }
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits_.maxRedirects);
  // Peers are always verified; a CA file is trusted on top of the system's certificate folder.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!job.options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, job.options.caFile.c_str());
  if (job.options.timeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.options.timeoutMs);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxResponseBytes));
  const std::string noProxy = NoProxyList();
  curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  for (const auto& [name, value] : job.options.headers) {
    const std::string line = name + ": " + value;
    curl_slist* grown = curl_slist_append(t->headerList, line.c_str());
    if (!grown) return fail("could not add a request header");
    t->headerList = grown;
  }
  if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

  if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) return fail("could not start the transfer");
  transfers_[job.id] = std::move(t);
}

void CurlMulti::Finish(Transfer& t, int code) {
  HttpResult r = std::move(t.result);
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
  const auto result = static_cast<CURLcode>(code);
  if (result != CURLE_OK) {
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      r.error = "response larger than the limit of " + std::to_string(limits_.maxResponseBytes) + " bytes";
    } else {
      r.error = curl_easy_strerror(result);
      const std::string detail(Trim(t.errorText));
      if (!detail.empty() && detail != r.error) r.error += ": " + detail;
    }
    // A broken transfer has no trustworthy response: a cut-off body must never pass for a whole one.
    r.headers.clear();
    r.bytes.clear();
  }
  const auto id = r.id;
  {
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(r));
  }
  Drop(id);
}

void CurlMulti::Drop(std::uint64_t id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  curl_multi_remove_handle(Multi(multi_), it->second->easy);
  transfers_.erase(it);
}

}  // namespace platform
