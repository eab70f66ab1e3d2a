#pragma once
// The desktop's ad mediation library: it answers the native bridge's calls for the "com.utility"
// classes (configuration, ad manager, banner view, interstitial, rewarded video) as the phone's
// library does, and serves each kind of ad from two local networks in the order the game's local
// ad configuration gives.
//
// Two threads of its own, as on the phone: the interface thread runs what the game posts with
// RunOnUiThread (the blocking queries wait for it), and the listener thread calls the game's
// listener proxies by method name. Load times follow the game's clock (Tick), so a simulated run
// repeats exactly. What a shown ad looks like is the game's ad screen (engine::AdScreen), told on
// the main thread.
//
//   platform::DesktopAdMediation ads(platform::DesktopAdBehaviour{});
//   engine::NativeBridge::Install(&ads);

#include <memory>
#include <string>
#include <vector>

#include "engine/device/NativeBridge.h"
#include "platform/desktop/DesktopAdBehaviour.h"

namespace platform {

class DesktopAdMediation final : public engine::NativeBridge {
 public:
  explicit DesktopAdMediation(DesktopAdBehaviour behaviour);
  ~DesktopAdMediation() override;
  DesktopAdMediation(const DesktopAdMediation&) = delete;
  DesktopAdMediation& operator=(const DesktopAdMediation&) = delete;

  engine::NativeValue CallStatic(const std::string& className, const std::string& method,
                                 const engine::NativeArgs& args) override;
  engine::NativeRef New(const std::string& className, const engine::NativeArgs& args) override;
  engine::NativeRef CurrentActivity() override;
  void RunOnUiThread(std::function<void()> step) override;
  void SetDebugLogging(bool on) override;
  void Tick(double seconds) override;
  bool Busy() const override;

  // Every call the game made, as "Class.method" in order (for tests and the log).
  std::vector<std::string> Calls() const;
  // The local ad configuration the game handed over at initialisation.
  std::string LocalConfig() const;
  // The interface thread stops taking steps until Resume (tests of a stalled thread).
  void Stall();
  void Resume();
  // Runs the listener thread's due calls and the interface thread's steps to the end (at most
  // about a second of real time).
  void WaitIdle() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace platform
