#pragma once
// The world: the scene tree, the frame loop and everything that runs per frame.
//
// Frame order: time, main-thread queue, HTTP poll, pointer events, Start, Update, delayed calls,
// routines, tweens, LateUpdate, end of frame (destroyed views go, a requested scene loads).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/View.h"

namespace engine {

class World {
 public:
  // Without a clock the world runs on its own simulated clock (tests).
  explicit World(Clock* clock = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  // Scene tree.
  View* CreateRoot(const std::string& name);
  std::vector<View*> Roots() const;
  // "Root/Child/Grandchild" from the roots, inactive views included.
  View* Find(std::string_view path) const;
  View* FindWithTag(std::string_view tag) const;
  std::vector<View*> FindAllWithTag(std::string_view tag) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& root : roots_)
      if (auto* t = root->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // Scenes: builders registered by name; LoadScene swaps at the end of the frame, keeping the
  // roots marked DontDestroyOnLoad.
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  void LoadScene(const std::string& name);
  // Builds a scene at once (the first scene at start-up).
  void LoadSceneNow(const std::string& name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  std::function<void(const std::string&)> onSceneLoaded;

  // Frame loop.
  void Frame();  // one frame at the clock's current time
  // Simulated clock: advance by dt and run a frame; RunFor runs whole frames of dt.
  void Step(double dt = 1.0 / 60.0);
  void RunFrames(int frames, double dt = 1.0 / 60.0);
  void RunFor(double seconds, double dt = 1.0 / 60.0);
  // Runs frames until pred() holds or maxSeconds of simulated time passed; returns pred().
  bool RunUntil(const std::function<bool()>& pred, double maxSeconds, double dt = 1.0 / 60.0);
  SimulatedClock* simulatedClock() { return ownClock_.get(); }

  // The canvas in pixels (the window's drawable size; 1080 x 1920 by default).
  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size);
  float ScreenDpi() const { return dpi_; }
  void SetScreenDpi(float dpi) { dpi_ = dpi; }

  // Application events from the platform.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  bool Paused() const { return paused_; }
  void Quit();  // OnApplicationQuit on every component; the app loop then stops
  bool QuitRequested() const { return quitRequested_; }

  // Rendering hints: something visible changed since the last ConsumeDirty, or is animating.
  void MarkDirty() { dirty_ = true; }
  bool ConsumeDirty() {
    bool d = dirty_;
    dirty_ = false;
    return d;
  }
  bool IsAnimating() const;
  // Seconds until the next delayed call or timed routine is due (a large number when none).
  double SecondsUntilNextWake() const;
  // Seconds during which frames would change nothing: no tween moves (a loop in its pause) and
  // nothing is due. 0 while something animates.
  double SecondsUntilNextChange() const;

  // Internal bookkeeping used by views and components.
  void RegisterComponent(Component* c);
  // A component may be ready for its Start (added, enabled, or its view shown): the next frame
  // looks. Frames with nothing new skip the pass over every component.
  void NoteStartable() { startsPending_ = true; }
  // A component started a routine: frames step routines until none is left.
  void NoteRoutine() { routinesPending_ = true; }
  void ScheduleInvoke(Component* owner, const std::string& name, double delay, double repeat);
  void CancelInvokes(Component* owner, const std::string* name);
  bool HasInvoke(const Component* owner, const std::string* name) const;
  void QueueDestroy(View* view);
  void QueueDestroy(Component* c);
  void ForgetComponent(Component* c);
  View* AdoptRoot(std::shared_ptr<View> view);
  std::shared_ptr<View> ReleaseRoot(View* view);

 private:
  struct PendingInvoke {
    Component* owner;
    std::string name;
    double due;
    double repeat;
    std::uint64_t seq;
    bool cancelled = false;
  };

  void RunStarts();
  void RunInvokes();
  void RunRoutines();
  void EndOfFrame();
  void DestroyAll();

  std::unique_ptr<SimulatedClock> ownClock_;
  Clock* clock_;
  double lastNow_ = 0;
  std::vector<std::shared_ptr<View>> roots_;
  std::vector<Component*> components_;
  std::vector<PendingInvoke> invokes_;
  std::uint64_t invokeSeq_ = 0;
  std::vector<std::weak_ptr<View>> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  Vec2 screenSize_{1080, 1920};
  float dpi_ = 160;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool dirty_ = true;
  bool startsPending_ = true;
  bool routinesPending_ = true;
  World* previous_ = nullptr;
};

}  // namespace engine
