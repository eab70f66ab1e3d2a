/*
 * Turns the ad library's calls by method name into the events of the three listeners. Each Call
 * compares the name with the few it knows, logs some of the load results and raises the matching
 * event through one of two shared helpers. A name it does not know is ignored, and the library
 * gets an empty value back in every case.
 */
#include "game/monetization/ConfigUtilityListeners.h"

#include "engine/core/Log.h"

namespace game {
namespace {

// The sender is the address of the concrete listener, passed as an untyped pointer, so a handler
// that casts it back must name that class and not one of its bases.
void RaiseIfHandled(const AdEvent& event, const void* sender) {
  if (!event.Empty()) event.Raise(sender, AdEventArgs{});
}

// onShow(ad, source, id): the record is built only when someone listens.
void RaiseShow(const AdShowEvent& event, const void* sender, const engine::NativeArgs& args) {
  if (event.Empty()) return;
  // args[0] is the ad itself, so the texts start at 1. With three arguments both fields are
  // filled, with two only Source is, and with one both keep their defaults.
  AdLoadedEventArgs e;
  if (args.size() > 1) e.Source = engine::NativeString(args[1]);
  if (args.size() > 2) e.Id = engine::NativeString(args[2]);
  event.Raise(sender, e);
}

}  // namespace

engine::NativeValue BannerAdListener::Call(const std::string& method, const engine::NativeArgs&) {
  if (method == "onSuccess") {
    engine::Log::Info("banner ad loaded");
    RaiseIfHandled(OnSuccess, this);
  } else if (method == "onFailure") {
    RaiseIfHandled(OnFailure, this);
  } else if (method == "onClick") {
    RaiseIfHandled(OnClick, this);
  }
  return {};
}

engine::NativeValue InterstitialAdListener::Call(const std::string& method, const engine::NativeArgs& args) {
  if (method == "onSuccess") {
    engine::Log::Info("inter ad loaded");
    RaiseIfHandled(OnSuccess, this);
  } else if (method == "onFailure") {
    engine::Log::Info("inter ad failed to load");
    RaiseIfHandled(OnFailure, this);
  } else if (method == "onShow") {
    RaiseShow(OnShow, this, args);
  } else if (method == "onClick") {
    RaiseIfHandled(OnClick, this);
  } else if (method == "onDismiss") {
    RaiseIfHandled(OnDismiss, this);
  }
  return {};
}

engine::NativeValue RewardVideoAdListener::Call(const std::string& method, const engine::NativeArgs& args) {
  if (method == "onSuccess") {
    engine::Log::Info("reward ad loaded");
    RaiseIfHandled(OnSuccess, this);
  } else if (method == "onFailure") {
    engine::Log::Info("reward ad failed to load");
    RaiseIfHandled(OnFailure, this);
  } else if (method == "onShow") {
    RaiseShow(OnShow, this, args);
  } else if (method == "onFinishWithReward") {
    RaiseIfHandled(OnFinishWithReward, this);
  } else if (method == "onClick") {
    RaiseIfHandled(OnClick, this);
  } else if (method == "onDismiss") {
    RaiseIfHandled(OnDismiss, this);
  }
  return {};
}

}  // namespace game
