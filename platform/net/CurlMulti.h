#pragma once
// The libcurl multi handle, driven from a worker thread of its own so that TLS handshakes,
// certificate loading and name lookups never stall a frame. The main thread only submits,
// cancels and collects finished results; every call here is thread-safe.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Http.h"

namespace platform {

struct CurlHttpLimits {
  std::size_t maxResponseBytes = std::size_t{32} * 1024 * 1024;  // a larger body fails the transfer
  long maxRedirects = 5;
};

// What a finished transfer hands back to the main thread.
struct HttpResult {
  std::uint64_t id = 0;
  std::string error;  // empty when the transfer completed, whatever the status
  long status = 0;
  std::map<std::string, std::string> headers;
  std::vector<std::uint8_t> bytes;
};

class CurlMulti {
 public:
  explicit CurlMulti(CurlHttpLimits limits);
  ~CurlMulti();
  CurlMulti(const CurlMulti&) = delete;
  CurlMulti& operator=(const CurlMulti&) = delete;

  void Submit(std::uint64_t id, std::string url, engine::HttpOptions options);
  // Stops a transfer; nothing is reported for it afterwards.
  void Cancel(std::uint64_t id);
  std::vector<HttpResult> TakeFinished();
  // Stops the worker and drops every transfer; later calls do nothing.
  void Shutdown();

 private:
  struct Job {
    std::uint64_t id;
    std::string url;
    engine::HttpOptions options;
  };
  struct Transfer;

  void Run();
  void Start(Job& job);
  void Finish(Transfer& transfer, int code);
  void Drop(std::uint64_t id);
  void Wake();

  CurlHttpLimits limits_;
  void* multi_ = nullptr;  // CURLM*, kept out of the header

  std::mutex mutex_;
  std::vector<Job> submitted_;
  std::vector<std::uint64_t> cancelled_;
  std::vector<HttpResult> finished_;
  bool stopping_ = false;
  std::thread worker_;

  // Worker thread only.
  std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform
