#include "platform/net/CurlHttpClient.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {
namespace {

// Header names and values go into the request verbatim: a line break would let a value
// smuggle in headers of its own.
bool ValidHeader(const std::string& name, const std::string& value) {
  auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
  if (name.empty() || name.find(':') != std::string::npos || name.find(' ') != std::string::npos) return false;
  return std::none_of(name.begin(), name.end(), bad) && std::none_of(value.begin(), value.end(), bad);
}

}  // namespace

CurlHttpClient::CurlHttpClient(CurlHttpLimits limits) : multi_(std::make_shared<CurlMulti>(limits)) {}

CurlHttpClient::~CurlHttpClient() {
  if (engine::Http::Client() == this) engine::Http::Install(nullptr);
  for (auto& [id, weak] : live_) {
    if (auto request = weak.lock()) request->Fail("aborted");
  }
  live_.clear();
  multi_->Shutdown();
}

std::shared_ptr<engine::HttpRequest> CurlHttpClient::Get(const std::string& url, const engine::HttpOptions& options) {
  const auto id = nextId_++;
  auto request = std::make_shared<CurlHttpRequest>(id, url, multi_);
  for (const auto& [name, value] : options.headers) {
    if (!ValidHeader(name, value)) {
      engine::Log::Warning("HTTP request refused, invalid header \"" + name + "\": " + url);
      request->Fail("invalid request header \"" + name + "\"");
      return request;
    }
  }
  live_[id] = request;
  multi_->Submit(id, url, options);
  return request;
}

void CurlHttpClient::Poll() {
  for (auto& result : multi_->TakeFinished()) {
    auto it = live_.find(result.id);
    if (it == live_.end()) continue;
    auto request = it->second.lock();
    live_.erase(it);
    if (request) request->Complete(std::move(result));
  }
  // Requests that were aborted or dropped by their owner need no more bookkeeping.
  std::erase_if(live_, [](const auto& entry) {
    auto request = entry.second.lock();
    return !request || request->IsDone();
  });
}

std::size_t CurlHttpClient::Active() const {
  return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](const auto& entry) {
    auto request = entry.second.lock();
    return request && !request->IsDone();
  }));
}

}  // namespace platform
