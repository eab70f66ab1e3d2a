#include "platform/web/WebPurchasing.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Threading.h"

namespace platform {

namespace {
// Outlives the service: a failure posted before the service went away then reaches nobody.
std::shared_ptr<std::vector<engine::StoreListener*>> Live() {
  static auto live = std::make_shared<std::vector<engine::StoreListener*>>();
  return live;
}
}  // namespace

WebPurchasing::~WebPurchasing() {
  for (auto* listener : listeners_) Forget(listener);
}

void WebPurchasing::Initialize(const std::vector<engine::ProductDefinition>& catalogue,
                               engine::StoreListener* listener) {
  if (!listener) return;
  engine::Log::Warning(std::string("purchases: ") + kUnavailable + " (" + std::to_string(catalogue.size()) +
                       " products not for sale)");
  listeners_.push_back(listener);
  auto live = Live();
  live->push_back(listener);
  // As every store answers: later, on the main thread, never inside the caller's own call.
  engine::MainThreadQueue::Post([live, listener] {
    if (std::find(live->begin(), live->end(), listener) == live->end()) return;
    listener->OnInitializeFailed(kUnavailable);
  });
}

void WebPurchasing::Forget(engine::StoreListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
  auto live = Live();
  live->erase(std::remove(live->begin(), live->end(), listener), live->end());
}

}  // namespace platform
