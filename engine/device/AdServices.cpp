/*
 * Holds the current video ad service and ad screen in atomic pointers, both null until installed.
 * Nothing here deletes them, so whoever installs one must keep it alive.
 */
#include "engine/device/AdServices.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<VideoAdService*>& Video() {
  static std::atomic<VideoAdService*> v{nullptr};
  return v;
}
std::atomic<AdScreen*>& Screen() {
  static std::atomic<AdScreen*> s{nullptr};
  return s;
}
}  // namespace

void VideoAdService::Install(VideoAdService* service) { Video().store(service); }
VideoAdService* VideoAdService::Get() { return Video().load(); }
void AdScreen::Install(AdScreen* screen) { Screen().store(screen); }
AdScreen* AdScreen::Get() { return Screen().load(); }

}  // namespace engine
