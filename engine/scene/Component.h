#pragma once
// Components attach to views and receive the engine's lifecycle callbacks:
//   Awake      once, when the view is first active in the hierarchy
//   OnEnable   every time the component becomes active and enabled
//   Start      once, before the first Update
//   Update     every frame while active and enabled; LateUpdate after all Updates
//   OnDisable  every time it stops being active and enabled
//   OnDestroy  once, when destroyed (only if Awake ran)
// plus application pause / resume / quit. A component added to an inactive view waits.
//
// Subscriptions: keep the connection an event's Add returns with WhileEnabled (dropped right after
// the next OnDisable, so subscribe in OnEnable) or ForLife (dropped when the component is destroyed,
// whether or not it is enabled meanwhile). Either way no handler outlives its component.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Coroutine.h"

namespace engine {

class View;
class World;

// The drawing components that every frame looks up on every view, told apart without a cast.
enum class DrawRole : unsigned char { None, Canvas, Image, Text, CanvasGroup, LineRenderer };

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  View* GetView() const { return view_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Active and enabled: what decides whether Update runs.
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }
  bool HasStarted() const { return started_; }
  virtual DrawRole drawRole() const { return DrawRole::None; }

  // Delayed calls by name. A name is bound to a method with RegisterInvoke; Invoke(name, fn)
  // binds and schedules at once. Calls run on the first frame at or after the delay (scaled time)
  // and die with the component.
  void RegisterInvoke(const std::string& name, std::function<void()> method);
  void Invoke(const std::string& name, float delaySeconds);
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> method);
  void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Routines run until their first wait at once, then once per frame after Update. They stop when
  // the view is deactivated or the component destroyed.
  using RoutineId = std::uint64_t;
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  std::size_t RunningCoroutines() const;

  // Keeps a subscription until the next OnDisable has run; returns it for an early Disconnect.
  Connection WhileEnabled(const Connection& c) { return whileEnabled_.Keep(c); }
  // Keeps a subscription until the component is destroyed (after OnDestroy).
  Connection ForLife(const Connection& c) { return forLife_.Keep(c); }

  // Lifecycle callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component without an Update (LateUpdate) of its own is passed over from its second frame
  // on: the empty defaults mark it so. An override must not call them.
  virtual void Update() { ownUpdate_ = false; }
  virtual void LateUpdate() { ownLateUpdate_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class View;
  friend class World;

  struct RoutineSlot {
    RoutineId id;
    Routine routine;
    bool running = false;
    bool stopped = false;
  };

  // The engine's way to call OnDisable / OnDestroy: each drops the subscriptions it ends.
  void RunOnDisable();
  void RunOnDestroy();
  void StepRoutines();
  void DropStoppedRoutines();

  View* view_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool on_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool ownUpdate_ = true, ownLateUpdate_ = true;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  std::map<std::string, std::function<void()>> invokables_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  RoutineId nextRoutine_ = 0;
  int steppingRoutines_ = 0;
  Connections whileEnabled_;
  Connections forLife_;
};

}  // namespace engine
