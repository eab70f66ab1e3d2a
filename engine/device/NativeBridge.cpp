/*
 * Keeps the installed bridge in an atomic pointer, so any thread may fetch it during an Install;
 * ownership stays outside.
 */
#include "engine/device/NativeBridge.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<NativeBridge*>& Installed() {
  static std::atomic<NativeBridge*> bridge{nullptr};
  return bridge;
}
}  // namespace

void NativeBridge::Install(NativeBridge* bridge) { Installed().store(bridge); }
NativeBridge* NativeBridge::Get() { return Installed().load(); }

}  // namespace engine
