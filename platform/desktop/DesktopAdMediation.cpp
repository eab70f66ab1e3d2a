/*
 * Plays an ad library behind the native bridge: calls arrive by class and method name and act on
 * one shared Core, which holds the state of the banner, interstitial and rewarded units. A load
 * becomes a timer on the game's clock; Tick moves that clock, and the listener thread runs the due
 * timer, settles whether the network had an ad and calls the game's listener. A full-screen show
 * goes to the ad screen on the main thread, and its closing queues the last callbacks and the next
 * load. One mutex guards this state and is released before the game's steps and listeners run.
 */
#include "platform/desktop/DesktopAdMediation.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Threading.h"
#include "engine/device/AdServices.h"

namespace platform {
namespace {

const std::string kAdManager = "com.utility.ad.AdManager";
const std::string kConfigUtility = "com.utility.ConfigUtility";
const std::string kAdViewClient = "com.utility.ad.view.AdViewClient";
const std::string kArrayList = "java.util.ArrayList";

// An object that only has a name (the activity, the parsers, the rewarded ad).
class NamedObject final : public engine::NativeObject {
 public:
  explicit NamedObject(std::string name) : name_(std::move(name)) {}
  std::string ClassName() const override { return name_; }
  engine::NativeValue Call(const std::string&, const engine::NativeArgs&) override { return {}; }

 private:
  std::string name_;
};

// Answers add, size and get only. The list has its own mutex, apart from Core's, so it can be
// filled on one thread and read on another.
class ArrayListObject final : public engine::NativeObject {
 public:
  std::string ClassName() const override { return kArrayList; }
  engine::NativeValue Call(const std::string& method, const engine::NativeArgs& args) override {
    std::lock_guard lock(mutex_);
    if (method == "add" && !args.empty()) {
      items_.push_back(args[0]);
      return true;
    }
    if (method == "size") return static_cast<int>(items_.size());
    if (method == "get" && !args.empty()) {
      const int i = engine::NativeInt(args[0], -1);
      // An index outside the list falls through to the empty value: with two items, get(2) yields
      // {}.
      if (i >= 0 && i < static_cast<int>(items_.size())) return items_[static_cast<std::size_t>(i)];
    }
    return {};
  }

 private:
  std::mutex mutex_;
  std::vector<engine::NativeValue> items_;
};

}  // namespace

// Reference counted so that the objects handed to the game and the posted callbacks can hold weak
// pointers to it and do nothing once the mediation is gone.
struct DesktopAdMediation::Core : std::enable_shared_from_this<DesktopAdMediation::Core> {
  // A unit goes from Idle to Loading, Loaded, Showing and back to Idle; a failed load drops from
  // Loading to Idle. The banner does not reach Showing, because Show is called for the other two
  // only.
  enum class State { Idle, Loading, Loaded, Showing };
  struct Unit {
    explicit Unit(std::string k) : kind(std::move(k)) {}
    std::string kind;                   // "banner", "inter", "_rewarded"
    std::vector<std::string> networks;  // "google" / "facebook", in priority order
    State state = State::Idle;
    std::string source, id;
    // Parallel to networks: ids[i] belongs to networks[i], so both are cleared and filled
    // together.
    std::vector<std::string> ids;
    engine::NativeRef listener;
    engine::NativeRef ad;  // what the listener gets as its first argument
  };
  struct Timer {
    // In seconds on the clock of now. seq breaks ties, so timers with the same due time run in the
    // order they were added.
    double due;
    std::uint64_t seq;
    std::function<void()> fn;
  };

  DesktopAdBehaviour behaviour;
  mutable std::mutex mutex;
  std::condition_variable uiCv, listenerCv;
  std::deque<std::function<void()>> uiSteps;
  // True while a step runs outside the lock. The step has already left uiSteps, so without this
  // flag BusyLocked would report idle too early.
  bool uiRunning = false;
  bool stalled = false;
  std::vector<Timer> timers;
  std::uint64_t timerSeq = 0;
  bool listenerRunning = false;
  double now = 0;
  bool stop = false;
  std::vector<std::string> calls;
  std::string localConfig, host;
  int preferredBannerSize = 1;
  bool bannerVisible = true;
  int bannerPosition = 2;
  std::mt19937 rng;
  Unit banner{"banner"}, inter{"inter"}, reward{"_rewarded"};
  engine::NativeRef activity = std::make_shared<NamedObject>("android.app.Activity");
  std::thread uiThread, listenerThread;

  void Record(const std::string& call) {
    std::lock_guard lock(mutex);
    calls.push_back(call);
  }

  // Under the lock.
  void AtLocked(double due, std::function<void()> fn) {
    timers.push_back({due, ++timerSeq, std::move(fn)});
    listenerCv.notify_all();
  }

  static void Notify(const engine::NativeRef& listener, const std::string& method, const engine::NativeArgs& args) {
    if (listener) listener->Call(method, args);
  }

  // The text is kept even when it cannot be used; in that case the units keep the networks they
  // had.
  void Configure(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    std::lock_guard lock(mutex);
    localConfig = text;
    if (j.is_discarded() || !j.is_object() || !j.contains("ad") || !j["ad"].is_object()) {
      engine::Log::Error("desktop ads: the local ad configuration is not usable; no network serves");
      return;
    }
    for (Unit* u : {&banner, &inter, &reward}) {
      // Cleared before the checks, so a kind that is absent or malformed ends with no network and
      // its loads report onFailure.
      u->networks.clear();
      u->ids.clear();
      const auto& kind = j["ad"].value(u->kind, nlohmann::json());
      if (!kind.is_object() || !kind.contains("ad") || !kind["ad"].is_array()) continue;
      for (const auto& entry : kind["ad"]) {
        if (!entry.is_object()) continue;
        const std::string type = entry.value("type", "");
        const std::string id = entry.value("id", "");
        // Other entries are passed over while the rest keep their order: facebook, something else,
        // google gives facebook at index 0, tried first, and google at index 1.
        if ((type == "google" || type == "facebook") && !id.empty()) {
          u->networks.push_back(type);
          u->ids.push_back(id);
        }
      }
    }
  }

  const DesktopAdNetwork& NetworkBehaviour(const std::string& type) const {
    return type == "google" ? behaviour.first : behaviour.second;
  }
  static std::string NetworkName(const std::string& type) {
    return type == "google" ? "first local network" : "second local network";
  }

  // Under the lock. Starts a load of u unless one is under way or an ad is ready or showing.
  void LoadLocked(Unit& u) {
    if (u.state != State::Idle) return;
    if (u.networks.empty()) {
      // The failure goes through a timer because the lock is held here and the listener may call
      // back into the library. The unit stays Idle and no retry is set.
      auto listener = u.listener;
      auto ad = u.ad;
      AtLocked(now, [listener, ad] { Notify(listener, "onFailure", {ad}); });
      return;
    }
    u.state = State::Loading;
    AttemptLocked(u, 0);
  }

  // Asks the network at index and continues in AttemptDone after its load time. Core owns the
  // timer list, so a strong pointer in the timer would make Core keep itself alive. The Unit is a
  // member of Core and is valid as long as the weak pointer can be locked.
  void AttemptLocked(Unit& u, std::size_t index) {
    const DesktopAdNetwork& net = NetworkBehaviour(u.networks[index]);
    std::weak_ptr<Core> weak = weak_from_this();
    Unit* unit = &u;
    AtLocked(now + net.loadSeconds, [weak, unit, index] {
      auto core = weak.lock();
      if (core) core->AttemptDone(*unit, index);
    });
  }

  // Runs on the listener thread, entered without the lock. It settles the state under the lock,
  // copies what the callbacks need and calls out only after the release, so a listener can call
  // load or isLoaded without a deadlock.
  void AttemptDone(Unit& u, std::size_t index) {
    engine::NativeRef listener, ad;
    std::string method;
    bool bannerShown = false;
    std::string source;
    {
      std::lock_guard lock(mutex);
      // A destroy during the load sets the banner back to Idle, and the late answer then ends
      // here.
      if (u.state != State::Loading) return;
      const DesktopAdNetwork& net = NetworkBehaviour(u.networks[index]);
      std::uniform_real_distribution<double> roll(0, 1);
      // The roll lies in [0, 1), so a fill rate of 1 always fills, 0 never does, and 0.25 fills
      // about one load in four. Under NoFill no random number is drawn.
      const bool filled = behaviour.force != AdForce::NoFill && roll(rng) < net.fillRate;
      // No failure is told while another network is left. With load times of 1 and 1.5 s and no ad
      // at either, a load begun at 10 s moves to the second network at 11 s and reports onFailure
      // at 12.5 s, given ticks at those times.
      if (!filled && index + 1 < u.networks.size()) {
        AttemptLocked(u, index + 1);
        return;
      }
      listener = u.listener;
      ad = u.ad;
      if (filled) {
        u.state = State::Loaded;
        u.source = NetworkName(u.networks[index]);
        u.id = u.ids[index];
        method = "onSuccess";
        bannerShown = &u == &banner && bannerVisible;
        source = u.source;
      } else {
        u.state = State::Idle;
        method = "onFailure";
        // The library tries again by itself, as it reloads after every show.
        if (&u != &banner) {
          std::weak_ptr<Core> weak = weak_from_this();
          Unit* unit = &u;
          // Timers run without the lock, so it is taken again for LoadLocked. If the game has
          // started a load in the meantime, the unit is no longer Idle and the retry does nothing.
          AtLocked(now + behaviour.retrySeconds, [weak, unit] {
            if (auto core = weak.lock()) {
              std::lock_guard relock(core->mutex);
              core->LoadLocked(*unit);
            }
          });
        }
      }
    }
    if (&u == &banner && bannerShown) SetBannerOnScreen(true, source);
    Notify(listener, method, {ad});
  }

  // Tells the game's ad screen on the main thread.
  void SetBannerOnScreen(bool visible, const std::string& source) {
    // The posted call may run after the library is gone; the weak pointer then fails and the
    // screen is left alone.
    std::weak_ptr<Core> weak = weak_from_this();
    engine::MainThreadQueue::Post([weak, visible, source] {
      if (!weak.lock()) return;
      if (auto* screen = engine::AdScreen::Get()) screen->SetBanner(visible, source);
    });
  }

  // Interface thread: the answer of showInterAd / showReward.
  bool Show(Unit& u) {
    engine::AdScreenRequest request;
    AdForce force;
    engine::NativeRef listener, ad;
    std::string source, id;
    {
      std::lock_guard lock(mutex);
      // A second call while an ad is Showing gets false. Under ShowFailure the unit stays Loaded,
      // and each show is refused.
      if (u.state != State::Loaded || behaviour.force == AdForce::ShowFailure) return false;
      u.state = State::Showing;
      request.kind =
          &u == &reward ? engine::AdScreenRequest::Kind::RewardedVideo : engine::AdScreenRequest::Kind::Interstitial;
      request.source = u.source;
      request.closeDelay = behaviour.closeDelaySeconds;
      request.videoSeconds = behaviour.videoSeconds;
      request.testControls = behaviour.testMode;
      force = behaviour.force;
      listener = u.listener;
      ad = u.ad;
      source = u.source;
      id = u.id;
      // Queued before the main thread is told of the ad, so this timer is older than the one
      // Finish adds and onShow reaches the listener before onDismiss.
      AtLocked(now, [listener, ad, source, id] { Notify(listener, "onShow", {ad, source, id}); });
    }
    std::weak_ptr<Core> weak = weak_from_this();
    Unit* unit = &u;
    engine::MainThreadQueue::Post([weak, unit, request, force] {
      auto core = weak.lock();
      if (!core) return;
      // The test outcomes need no screen: Finish counts as watched, Skip does not, and both end
      // the ad by the same path as a player closing it.
      if (force == AdForce::Finish || force == AdForce::Skip) {
        core->Finish(*unit, force == AdForce::Finish);
        return;
      }
      auto* screen = engine::AdScreen::Get();
      auto done = [weak, unit](bool watched) {
        if (auto c = weak.lock()) c->Finish(*unit, watched);
      };
      // Without this fallback the unit would stay Showing, and LoadLocked would turn down later
      // loads.
      if (!screen || !screen->ShowFullScreen(request, done)) {
        engine::Log::Warning("desktop ads: no ad screen to show on; the ad closes at once");
        core->Finish(*unit, false);
      }
    });
    return true;
  }

  // Main thread: the player closed the ad.
  void Finish(Unit& u, bool watched) {
    std::lock_guard lock(mutex);
    // A repeated report for the same show finds the unit no longer Showing, so it cannot pay a
    // second reward.
    if (u.state != State::Showing) return;
    u.state = State::Idle;
    auto listener = u.listener;
    auto ad = u.ad;
    const bool rewarded = &u == &reward && watched;
    // One timer for both calls keeps the reward ahead of the dismissal. It is added before
    // LoadLocked, so a failure for want of networks comes after onDismiss.
    AtLocked(now, [listener, ad, rewarded] {
      if (rewarded) Notify(listener, "onFinishWithReward", {ad});
      Notify(listener, "onDismiss", {ad});
    });
    LoadLocked(u);  // the next one, reported through the same listener
  }

  // Runs steps one at a time in posting order. The lock is dropped around each, because a step may
  // call CallStatic, which takes the same mutex. Steps still queued when stop is set are not run.
  void UiLoop() {
    std::unique_lock lock(mutex);
    while (!stop) {
      if (!stalled && !uiSteps.empty()) {
        auto step = std::move(uiSteps.front());
        uiSteps.pop_front();
        uiRunning = true;
        lock.unlock();
        step();
        lock.lock();
        uiRunning = false;
        continue;
      }
      // Needs no predicate: the loop tests its conditions again after each wake, and they change
      // only under this mutex, so no wake-up is lost.
      uiCv.wait(lock);
    }
  }

  // Under the lock: the index of the earliest due timer, or -1.
  long DueLocked() const {
    // With now at 5 and timers of due 5 seq 1, due 3 seq 2 and due 3 seq 3, the running order is
    // seq 2, 3, 1. A due time equal to now counts as due.
    long best = -1;
    for (std::size_t i = 0; i < timers.size(); ++i) {
      if (timers[i].due > now) continue;
      if (best < 0 || timers[i].due < timers[static_cast<std::size_t>(best)].due ||
          (timers[i].due == timers[static_cast<std::size_t>(best)].due &&
           timers[i].seq < timers[static_cast<std::size_t>(best)].seq))
        best = static_cast<long>(i);
    }
    return best;
  }

  void ListenerLoop() {
    std::unique_lock lock(mutex);
    while (!stop) {
      const long i = DueLocked();
      if (i >= 0) {
        // Taken out and erased before the lock is dropped, because fn may add timers, and the list
        // may then move in memory.
        auto fn = std::move(timers[static_cast<std::size_t>(i)].fn);
        timers.erase(timers.begin() + i);
        listenerRunning = true;
        lock.unlock();
        fn();
        lock.lock();
        listenerRunning = false;
        continue;
      }
      listenerCv.wait(lock);
    }
  }

  // Steps held back by a stall do not count, or WaitIdle would wait for something only Resume can
  // release. Timers due later do not count either.
  bool BusyLocked() const { return (!stalled && !uiSteps.empty()) || uiRunning || listenerRunning || DueLocked() >= 0; }
};

namespace {

using Core = DesktopAdMediation::Core;

// Base of the objects whose calls reach Core. Call records the name and passes on to Handle
// without holding the lock, so each Handle takes it itself. Once the library is gone, a call
// yields an empty value.
class CoreObject : public engine::NativeObject {
 public:
  CoreObject(std::weak_ptr<Core> core, std::string name) : core_(std::move(core)), name_(std::move(name)) {}
  std::string ClassName() const override { return name_; }
  engine::NativeValue Call(const std::string& method, const engine::NativeArgs& args) override {
    auto core = core_.lock();
    if (!core) return {};
    core->Record(name_ + "." + method);
    return Handle(*core, method, args);
  }

 protected:
  virtual engine::NativeValue Handle(Core& core, const std::string& method, const engine::NativeArgs& args) = 0;

 private:
  std::weak_ptr<Core> core_;
  std::string name_;
};

class ConfigUtilityObject final : public CoreObject {
 public:
  explicit ConfigUtilityObject(std::weak_ptr<Core> core) : CoreObject(std::move(core), kConfigUtility) {}

 protected:
  engine::NativeValue Handle(Core& core, const std::string& method, const engine::NativeArgs& args) override {
    if (method != "initialize" || args.size() < 4) return {};
    {
      // This scope must close before Configure, which locks the same non-recursive mutex.
      std::lock_guard lock(core.mutex);
      core.host = engine::NativeString(args[1]);
    }
    core.Configure(engine::NativeString(args[2]));
    return {};
  }
};

class InterstitialObject final : public CoreObject {
 public:
  explicit InterstitialObject(std::weak_ptr<Core> core)
      : CoreObject(std::move(core), "com.utility.ad.interstitial.InterstitialAd") {}

 protected:
  engine::NativeValue Handle(Core& core, const std::string& method, const engine::NativeArgs& args) override {
    std::lock_guard lock(core.mutex);
    if (method == "load") {
      // The first listener is kept: later loads report to it, whatever object they pass.
      if (!args.empty() && !core.inter.listener) core.inter.listener = engine::NativeObjectOf(args[0]);
      core.LoadLocked(core.inter);
      return {};
    }
    if (method == "isLoaded") return core.inter.state == Core::State::Loaded;
    return {};
  }
};

class AdViewObject final : public CoreObject {
 public:
  explicit AdViewObject(std::weak_ptr<Core> core) : CoreObject(std::move(core), kAdViewClient) {}

 protected:
  engine::NativeValue Handle(Core& core, const std::string& method, const engine::NativeArgs& args) override {
    // What to tell the screen is decided under the lock and sent after its release.
    bool tell = false, visible = false;
    std::string source;
    {
      std::lock_guard lock(core.mutex);
      if (method == "setPosition") {
        core.bannerPosition = args.empty() ? 2 : engine::NativeInt(args[0], 2);
      } else if (method == "load") {
        if (!args.empty()) core.banner.listener = engine::NativeObjectOf(args[0]);
        core.bannerVisible = true;
        if (core.banner.state == Core::State::Loaded) {
          tell = true;  // a loaded banner is shown again where it was asked for
          visible = true;
          source = core.banner.source;
        } else {
          core.LoadLocked(core.banner);
        }
      } else if (method == "setVisibility") {
        // For a banner still loading, only the flag matters: AttemptDone reads it when the answer
        // comes. Hiding is told to the screen in any state, showing only with a loaded banner.
        core.bannerVisible = !args.empty() && engine::NativeBool(args[0]);
        tell = core.banner.state == Core::State::Loaded || !core.bannerVisible;
        visible = core.bannerVisible && core.banner.state == Core::State::Loaded;
        source = core.banner.source;
      } else if (method == "isLoaded") {
        return core.banner.state == Core::State::Loaded;
      } else if (method == "destroy") {
        core.banner.state = Core::State::Idle;
        // visible is still false here, so this takes the banner off the screen.
        tell = true;
      }
    }
    if (tell) core.SetBannerOnScreen(visible, source);
    return {};
  }
};

}  // namespace

DesktopAdMediation::DesktopAdMediation(DesktopAdBehaviour behaviour) : core_(std::make_shared<Core>()) {
  core_->behaviour = behaviour;
  core_->rng.seed(behaviour.seed ? behaviour.seed : std::random_device{}());
  core_->inter.ad = std::make_shared<InterstitialObject>(core_);
  core_->reward.ad = std::make_shared<NamedObject>("com.utility.ad.rewarded.RewardedAd");
  // The threads start last, once the seed and the ad objects are in place. They hold a raw
  // pointer, which stays valid because the destructor joins both before core_ is released.
  core_->uiThread = std::thread([c = core_.get()] { c->UiLoop(); });
  core_->listenerThread = std::thread([c = core_.get()] { c->ListenerLoop(); });
}

// stop is set under the lock so that neither loop can miss it between its test and its wait. A
// step or callback in progress is finished first. Because of the joins, this must not run on
// either of the two threads.
DesktopAdMediation::~DesktopAdMediation() {
  {
    std::lock_guard lock(core_->mutex);
    core_->stop = true;
  }
  core_->uiCv.notify_all();
  core_->listenerCv.notify_all();
  core_->uiThread.join();
  core_->listenerThread.join();
  // Clears the bridge only if it is still this object, so another one installed since stays in
  // place.
  if (engine::NativeBridge::Get() == this) engine::NativeBridge::Install(nullptr);
}

engine::NativeValue DesktopAdMediation::CallStatic(const std::string& className, const std::string& method,
                                                   const engine::NativeArgs& args) {
  Core& c = *core_;
  c.Record(className + "." + method);
  // A new object for each call will do, as it keeps no state besides its name and its link to
  // Core.
  if (className == kConfigUtility && method == "getInstance")
    return engine::NativeRef(std::make_shared<ConfigUtilityObject>(core_));
  if (className != kAdManager) return {};
  if (method == "setPreferedBannerSize") {
    std::lock_guard lock(c.mutex);
    c.preferredBannerSize = args.empty() ? 1 : engine::NativeInt(args[0], 1);
    return {};
  }
  // Read without the lock, since it is set in the constructor and not changed afterwards.
  if (method == "getInterstitialAd") return c.inter.ad;
  if (method == "showInterAd") return c.Show(c.inter);
  if (method == "loadRewardAd") {
    std::lock_guard lock(c.mutex);
    if (!args.empty() && !c.reward.listener) c.reward.listener = engine::NativeObjectOf(args[0]);
    c.LoadLocked(c.reward);
    return {};
  }
  if (method == "isRewardAdLoaded") {
    std::lock_guard lock(c.mutex);
    return c.reward.state == Core::State::Loaded;
  }
  if (method == "showReward") return c.Show(c.reward);
  return {};  // lifecycle and orientation: nothing to do on a desktop
}

engine::NativeRef DesktopAdMediation::New(const std::string& className, const engine::NativeArgs&) {
  core_->Record("new " + className);
  if (className == kArrayList) return std::make_shared<ArrayListObject>();
  if (className == kAdViewClient) {
    auto view = std::make_shared<AdViewObject>(core_);
    std::lock_guard lock(core_->mutex);
    // All views drive the one banner unit; the newest becomes the first argument of its listener's
    // calls.
    core_->banner.ad = view;
    return view;
  }
  if (className == "com.utility.ad.google.GoogleAdAdParser" || className == "com.utility.ad.parser.PriorityAdParser" ||
      className == "com.utility.ad.facebook.FacebookAdParser")
    return std::make_shared<NamedObject>(className);
  return nullptr;
}

engine::NativeRef DesktopAdMediation::CurrentActivity() { return core_->activity; }

void DesktopAdMediation::RunOnUiThread(std::function<void()> step) {
  {
    std::lock_guard lock(core_->mutex);
    core_->uiSteps.push_back(std::move(step));
  }
  core_->uiCv.notify_all();
}

void DesktopAdMediation::SetDebugLogging(bool on) { core_->Record(on ? "debug on" : "debug off"); }

void DesktopAdMediation::Tick(double seconds) {
  std::lock_guard lock(core_->mutex);
  // The clock only moves forward: a repeated or earlier time is ignored, so a timer once due stays
  // due.
  if (seconds <= core_->now) return;
  core_->now = seconds;
  // The listener sleeps until a timer is due: waking it every frame would cost two thread switches a frame.
  if (core_->DueLocked() >= 0) core_->listenerCv.notify_all();
}

bool DesktopAdMediation::Busy() const {
  std::lock_guard lock(core_->mutex);
  return core_->BusyLocked();
}

std::vector<std::string> DesktopAdMediation::Calls() const {
  std::lock_guard lock(core_->mutex);
  return core_->calls;
}

std::string DesktopAdMediation::LocalConfig() const {
  std::lock_guard lock(core_->mutex);
  return core_->localConfig;
}

void DesktopAdMediation::Stall() {
  std::lock_guard lock(core_->mutex);
  core_->stalled = true;
}

void DesktopAdMediation::Resume() {
  {
    std::lock_guard lock(core_->mutex);
    core_->stalled = false;
  }
  core_->uiCv.notify_all();
}

// Polls Busy and gives up after a second, so a step that blocks cannot hang the caller. It does
// not report whether work was left.
void DesktopAdMediation::WaitIdle() const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (Busy() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

}  // namespace platform
