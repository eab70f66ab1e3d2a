#pragma once
// The bridge to libraries that live on the platform's native side (on a phone, the Java side):
// classes and objects reached by name, proxies the game hands over so that the native side can call
// it back by method name, and the platform's own interface thread.
//
//   auto* bridge = engine::NativeBridge::Get();          // null: this platform has no native side
//   engine::NativeRef view = bridge->New("com.example.View", {std::string("banner")});
//   view->Call("setVisibility", {true});
//   bridge->RunOnUiThread([view] { view->Call("load", {}); });
//
// Calls made on the native side's own threads (listener callbacks) reach the proxies there, never
// on the game's main thread: a proxy only sets flags or posts work to the main-thread queue.

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class NativeObject;
using NativeRef = std::shared_ptr<NativeObject>;
using NativeValue = std::variant<std::monostate, bool, int, std::string, NativeRef>;
using NativeArgs = std::vector<NativeValue>;

// An object on either side of the bridge: its methods are called by name.
class NativeObject {
 public:
  virtual ~NativeObject() = default;
  virtual std::string ClassName() const = 0;
  // An unknown method answers an empty value.
  virtual NativeValue Call(const std::string& method, const NativeArgs& args) = 0;
};

class NativeBridge {
 public:
  virtual ~NativeBridge() = default;

  // A static method of a native class; an unknown class or method answers an empty value.
  virtual NativeValue CallStatic(const std::string& className, const std::string& method, const NativeArgs& args) = 0;
  // A new instance of a native class; null when there is no such class.
  virtual NativeRef New(const std::string& className, const NativeArgs& args) = 0;
  // The running activity (the window the native side draws into).
  virtual NativeRef CurrentActivity() = 0;
  // Runs step on the native interface thread, in order; returns at once.
  virtual void RunOnUiThread(std::function<void()> step) = 0;
  virtual void SetDebugLogging(bool /*on*/) {}
  // The game's frame clock (unscaled seconds), once per frame: timers of a native side that runs
  // on this machine follow the game's clock, so a simulated run repeats exactly.
  virtual void Tick(double /*seconds*/) {}
  // Whether work that is due is still under way on the native side's threads.
  virtual bool Busy() const { return false; }

  static void Install(NativeBridge* bridge);
  static NativeBridge* Get();
};

inline bool NativeBool(const NativeValue& v) { return std::holds_alternative<bool>(v) && std::get<bool>(v); }
inline int NativeInt(const NativeValue& v, int fallback = 0) {
  return std::holds_alternative<int>(v) ? std::get<int>(v) : fallback;
}
inline std::string NativeString(const NativeValue& v) {
  return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}
inline NativeRef NativeObjectOf(const NativeValue& v) {
  return std::holds_alternative<NativeRef>(v) ? std::get<NativeRef>(v) : nullptr;
}

}  // namespace engine
