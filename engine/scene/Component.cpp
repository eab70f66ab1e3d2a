/*
 * Keeps a component's enabled state, delayed calls, routines and subscriptions in step with its
 * view and world. SetEnabled runs OnEnable and OnDisable in matched pairs through on_. Delayed
 * calls are bound to names here, while the current world holds the schedule. Routines live in
 * slots that are first marked stopped and erased later, so they can be stopped from inside a
 * running routine.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Property.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() {
  whileEnabled_.DisconnectAll();
  forLife_.DisconnectAll();
  // There may be no current world by now. The null name cancels the calls of all names.
  if (auto* w = World::Current()) {
    w->CancelInvokes(this, nullptr);
    w->ForgetComponent(this);
  }
}

// Handlers stay connected while OnDisable runs and are dropped only after it.
void Component::RunOnDisable() {
  OnDisable();
  whileEnabled_.DisconnectAll();
}

void Component::RunOnDestroy() {
  // A component that never awoke gets no OnDestroy, but its subscriptions are still dropped.
  if (awoken_) OnDestroy();
  whileEnabled_.DisconnectAll();
  forLife_.DisconnectAll();
}

bool Component::isActiveAndEnabled() const { return !destroyed_ && enabled_ && view_ && view_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Comes before the early return below, so the world also hears of components that have not
  // awoken yet.
  if (enabled && view_ && view_->world_) view_->world_->NoteStartable();
  if (!view_ || !view_->ActiveInHierarchy() || !awoken_ || destroyed_) return;
  if (enabled && !on_) {
    // Set before the callback, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    on_ = true;
    OnEnable();
  } else if (!enabled && on_) {
    on_ = false;
    RunOnDisable();
  }
  MarkWorldDirty();
}

void Component::RegisterInvoke(const std::string& name, std::function<void()> method) {
  invokables_[name] = std::move(method);
}

void Component::Invoke(const std::string& name, float delaySeconds) {
  // The name must be bound already when scheduling, not just by the time the call is due.
  if (!invokables_.count(name)) {
    Log::Error("Invoke: no method named " + name);
    return;
  }
  // The -1 takes the place of a repeat time: the call runs once.
  if (auto* w = World::Current()) w->ScheduleInvoke(this, name, delaySeconds, -1);
}

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> method) {
  RegisterInvoke(name, std::move(method));
  Invoke(name, delaySeconds);
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds) {
  if (!invokables_.count(name)) {
    Log::Error("InvokeRepeating: no method named " + name);
    return;
  }
  if (auto* w = World::Current()) w->ScheduleInvoke(this, name, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(const std::string& name) {
  if (auto* w = World::Current()) w->CancelInvokes(this, &name);
}

void Component::CancelInvoke() {
  if (auto* w = World::Current()) w->CancelInvokes(this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const {
  auto* w = World::Current();
  return w && w->HasInvoke(this, &name);
}

bool Component::IsInvoking() const {
  auto* w = World::Current();
  return w && w->HasInvoke(this, nullptr);
}

Component::RoutineId Component::StartCoroutine(Routine routine) {
  // Ids start at 1, so 0 can report that nothing was started.
  if (!routine.Valid()) return 0;
  if (destroyed_ || !view_ || !view_->ActiveInHierarchy()) {
    Log::Warning("StartCoroutine on an inactive component is ignored");
    return 0;
  }
  if (World* w = view_->world_) w->NoteRoutine();
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = ++nextRoutine_;
  slot->routine = std::move(routine);
  RoutineSlot* raw = slot.get();
  routines_.push_back(std::move(slot));
  // Protects the slot if the routine stops itself before its first wait. The raw pointer stays
  // good when routines_ grows, because the slots are allocated separately.
  raw->running = true;
  raw->routine.Begin();
  raw->running = false;
  // Copied out first, since the slot may be freed two lines on.
  const RoutineId id = raw->id;
  if (raw->routine.Done()) raw->stopped = true;
  if (steppingRoutines_ == 0) DropStoppedRoutines();
  return id;
}

void Component::StopCoroutine(RoutineId id) {
  for (auto& slot : routines_)
    if (slot->id == id) slot->stopped = true;
  // During StepRoutines the slot is only marked; erasing it would shift the indexes of that loop.
  if (steppingRoutines_ == 0) DropStoppedRoutines();
}

void Component::StopAllCoroutines() {
  for (auto& slot : routines_) slot->stopped = true;
  if (steppingRoutines_ == 0) DropStoppedRoutines();
}

std::size_t Component::RunningCoroutines() const {
  std::size_t n = 0;
  for (auto& slot : routines_)
    if (!slot->stopped) ++n;
  return n;
}

void Component::StepRoutines() {
  if (routines_.empty()) return;
  ++steppingRoutines_;
  // Routines started during this pass wait for the next frame.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
    RoutineSlot* slot = routines_[i].get();
    if (slot->stopped || slot->running) continue;
    slot->running = true;
    bool alive = slot->routine.Step();
    slot->running = false;
    if (!alive) slot->stopped = true;
    // A routine may destroy its own component; the remaining ones must then not run.
    if (destroyed_) break;
  }
  --steppingRoutines_;
  if (steppingRoutines_ == 0) DropStoppedRoutines();
}

void Component::DropStoppedRoutines() {
  // A routine that is running right now (it stopped itself) is dropped after it suspends.
  std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& s) { return s->stopped && !s->running; });
}

}  // namespace engine
