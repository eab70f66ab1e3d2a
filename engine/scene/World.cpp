/*
 * Owns the root views and drives the program frame by frame. Frame reads the clock, lets in
 * outside events, then runs starts, updates, invokes, routines, tweens and late updates, and
 * leaves removals and scene changes to EndOfFrame, so objects are not freed by a queued destroy
 * while callbacks still use them. The component list does not own its entries: ForgetComponent
 * blanks them, which is why loops test for null and go by index, and the blanks are squeezed out
 * later. Time, input and tweens are shared global state that a new world resets.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Threading.h"
#include "engine/device/Analytics.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/net/Http.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
World*& CurrentWorld() {
  static World* w = nullptr;
  return w;
}
constexpr double kEpsilon = 1e-6;
}  // namespace

// Without a clock the world makes a simulated one that moves when Step advances it. A clock passed
// in is not owned and must outlive the world.
World::World(Clock* clock) {
  if (!clock) {
    ownClock_ = std::make_unique<SimulatedClock>();
    clock = ownClock_.get();
  }
  clock_ = clock;
  lastNow_ = clock_->Now();
  // Worlds nest: the former current world is remembered and put back by the destructor, so they
  // have to be destroyed in reverse order of creation.
  previous_ = CurrentWorld();
  CurrentWorld() = this;
  Time::Reset();
  Input::Reset();
  PointerEvents::Reset();
  TweenManager::KillAll();
}

World::~World() {
  DestroyAll();
  // Runs after the views are gone, so tweens started by their teardown callbacks are dropped too.
  TweenManager::KillAll();
  PointerEvents::Reset();
  CurrentWorld() = previous_;
}

World* World::Current() { return CurrentWorld(); }

void World::DestroyAll() {
  // Views last created go first, as a scene teardown would.
  while (!roots_.empty()) {
    auto root = roots_.back();
    root->DestroyNow();
    roots_.pop_back();
  }
  invokes_.clear();
  components_.clear();
}

View* World::CreateRoot(const std::string& name) { return View::Create(name, nullptr); }

View* World::AdoptRoot(std::shared_ptr<View> view) {
  view->world_ = this;
  view->parent_ = nullptr;
  View* raw = view.get();
  roots_.push_back(std::move(view));
  MarkDirty();
  return raw;
}

// Hands ownership to the caller, who must keep the result while using the view. Gives null when
// the view is not a root.
std::shared_ptr<View> World::ReleaseRoot(View* view) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [view](auto& r) { return r.get() == view; });
  if (it == roots_.end()) return nullptr;
  auto out = *it;
  roots_.erase(it);
  return out;
}

std::vector<View*> World::Roots() const {
  std::vector<View*> out;
  for (auto& r : roots_)
    if (!r->destroyed_) out.push_back(r.get());
  return out;
}

// Splits off the first name and leaves the rest to View::Find: "/Canvas/Panel/Title" looks for a
// root Canvas and then "Panel/Title" below it. If several roots share the name, the next is tried
// when the rest is not found.
View* World::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->IsDestroyed() || r->Name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    if (View* v = r->Find(path.substr(slash + 1))) return v;
  }
  return nullptr;
}

namespace {
void CollectTag(View* v, std::string_view tag, std::vector<View*>& out) {
  // A view awaiting destruction hides its whole subtree from tag searches.
  if (v->IsDestroyed()) return;
  if (v->Tag() == tag && v->ActiveInHierarchy()) out.push_back(v);
  for (std::size_t i = 0; i < v->ChildCount(); ++i) CollectTag(v->Child(i), tag, out);
}
}  // namespace

View* World::FindWithTag(std::string_view tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<View*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<View*> out;
  for (auto& r : roots_) CollectTag(r.get(), tag, out);
  return out;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }
bool World::HasScene(const std::string& name) const { return scenes_.count(name) > 0; }

void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  // Only noted here and carried out at the end of the frame, so the caller's own view is not torn
  // down under it. A later call in the same frame replaces the name.
  pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  // Everything not marked to survive goes, newest first.
  for (auto i = roots_.size(); i-- > 0;) {
    if (roots_[i]->persistent_) continue;
    auto root = roots_[i];
    root->DestroyNow();
  }
  // Done after the loop, so erasing does not shift the indexes it walks.
  std::erase_if(roots_, [](auto& r) { return r->destroyed_; });
  std::erase(components_, nullptr);
  // Set before the builder runs, so code called by the builder already sees the new scene's name.
  activeScene_ = name;
  it->second(*this);
  MarkDirty();
  if (onSceneLoaded) onSceneLoaded(name);
}

void World::SetScreenSize(Vec2 size) {
  screenSize_ = size;
  MarkDirty();
}

void World::RegisterComponent(Component* c) {
  components_.push_back(c);
  startsPending_ = true;
}

// Blanks the entry instead of erasing it, because a loop over the list may be running and erasing
// would make it skip a component.
void World::ForgetComponent(Component* c) {
  for (auto& p : components_)
    if (p == c) p = nullptr;
  std::erase(componentDestroyQueue_, c);
}

// Due times count in scaled game time, and a negative delay counts as 0. The sequence number
// identifies the call and settles the order of calls due at the same moment.
void World::ScheduleInvoke(Component* owner, const std::string& name, double delay, double repeat) {
  invokes_.push_back({owner, name, Time::time() + std::max(0.0, delay), repeat, ++invokeSeq_});
}

// Marks entries without erasing them, leaving removal to the end of RunInvokes. A null name
// matches all calls of the owner.
void World::CancelInvokes(Component* owner, const std::string* name) {
  for (auto& inv : invokes_)
    if (inv.owner == owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool World::HasInvoke(const Component* owner, const std::string* name) const {
  for (auto& inv : invokes_)
    if (!inv.cancelled && inv.owner == owner && (!name || inv.name == *name)) return true;
  return false;
}

// A weak reference, so a view that is freed before the end of the frame is simply skipped.
void World::QueueDestroy(View* view) { destroyQueue_.push_back(view->Weak()); }
void World::QueueDestroy(Component* c) {
  if (c->pendingDestroy_ || c->destroyed_) return;
  c->pendingDestroy_ = true;
  componentDestroyQueue_.push_back(c);
}

void World::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (auto* c = components_[i]; c && !c->destroyed_ && c->awoken_) c->OnApplicationPause(paused);
}

void World::SetFocused(bool focused) {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (auto* c = components_[i]; c && !c->destroyed_ && c->awoken_) c->OnApplicationFocus(focused);
}

void World::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (auto* c = components_[i]; c && !c->destroyed_ && c->awoken_) c->OnApplicationQuit();
}

bool World::IsAnimating() const { return TweenManager::ActiveCount() > 0; }

// An overdue call gives 0 and a component with routines gives at most one frame of 1/60 s, as
// their conditions need polling. With nothing waiting the result is the largest double.
double World::SecondsUntilNextWake() const {
  double next = std::numeric_limits<double>::max();
  for (auto& inv : invokes_)
    if (!inv.cancelled) next = std::min(next, inv.due - Time::time());
  if (routinesPending_)
    for (auto* c : components_)
      if (c && !c->routines_.empty()) next = std::min(next, 1.0 / 60.0);
  return std::max(0.0, next);
}

double World::SecondsUntilNextChange() const { return std::min(TweenManager::QuietSeconds(), SecondsUntilNextWake()); }

void World::Step(double dt) {
  if (ownClock_) ownClock_->Advance(dt);
  Frame();
}

void World::RunFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void World::RunFor(double seconds, double dt) {
  // Rounded because the quotient may fall just below a whole number, and truncating would then
  // lose a frame.
  const int frames = static_cast<int>(std::lround(seconds / dt));
  RunFrames(frames, dt);
}

bool World::RunUntil(const std::function<bool()>& pred, double maxSeconds, double dt) {
  double elapsed = 0;
  while (!pred()) {
    // The margin absorbs rounding in the sum: ten steps of 0.1 add up to slightly less than 1,
    // which would otherwise cost an extra frame.
    if (elapsed >= maxSeconds - kEpsilon) return pred();
    Step(dt);
    elapsed += dt;
  }
  return true;
}

void World::Frame() {
  CurrentWorld() = this;
  const double now = clock_->Now();
  auto& t = Time::State();
  // A clock that runs backwards counts as no time passed.
  double unscaled = std::max(0.0, now - lastNow_);
  // A long stall (a debugger, a suspended laptop) must not fling every animation to its end.
  if (!ownClock_) unscaled = std::min(unscaled, 1.0 / 3.0);
  // Takes the real time even when the step was capped, so the rest of a stall is dropped: after 5
  // s the frame advances by 1/3 s and the next one starts afresh.
  lastNow_ = now;
  t.frameCount += 1;
  t.unscaledDeltaTime = static_cast<float>(unscaled);
  t.deltaTime = static_cast<float>(unscaled * t.timeScale);
  t.unscaledTime += unscaled;
  t.time += unscaled * t.timeScale;
  Time::PublishFrameTime();

  // Outside events come before RunStarts, so components they create can get Start and Update in
  // this same frame.
  MainThreadQueue::Drain();
  Http::Poll();
  Analytics::Poll();
  PointerEvents::Process(*this);
  RunStarts();
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (auto* c = components_[i]; c && c->ownUpdate_ && c->started_ && c->isActiveAndEnabled()) c->Update();
  RunInvokes();
  RunRoutines();
  // Runs between Update and LateUpdate: tweens begun in Update move in this frame, and LateUpdate
  // sees the moved values.
  TweenManager::Update(t.deltaTime, t.unscaledDeltaTime);
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (auto* c = components_[i]; c && c->ownLateUpdate_ && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  EndOfFrame();
  Input::EndFrame();
}

void World::RunStarts() {
  if (!startsPending_) return;
  // Cleared first: a component made ready by a Start in this pass and left behind it is seen in
  // the next frame's pass, as before.
  startsPending_ = false;
  // Components that become active during a Start get theirs in the same pass.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    auto* c = components_[i];
    if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
      // Set before the call, so Start is not run twice if it leads back here.
      c->started_ = true;
      c->Start();
    }
  }
}

void World::RunInvokes() {
  const double now = Time::time();
  // Due calls in order of due time, then of request; calls scheduled while running wait.
  std::vector<std::pair<double, std::uint64_t>> due;
  // Collects sequence numbers, not iterators, because the calls may add entries and reallocate the
  // list.
  for (auto& inv : invokes_)
    if (!inv.cancelled && inv.due <= now + kEpsilon) due.emplace_back(inv.due, inv.seq);
  std::sort(due.begin(), due.end());
  for (auto& [when, seq] : due) {
    auto it = std::find_if(invokes_.begin(), invokes_.end(), [seq = seq](auto& p) { return p.seq == seq; });
    // An earlier call in this pass may have cancelled it or destroyed its owner.
    if (it == invokes_.end() || it->cancelled || !it->owner || it->owner->destroyed_) continue;
    Component* owner = it->owner;
    const std::string name = it->name;
    // Settled before the call, which may itself schedule or cancel. A repeating call runs at most
    // once per pass: due at 1.0 with repeat 0.5, at time 1.7 it runs once and its next due time of
    // 1.5 is met in the following frame.
    if (it->repeat > 0)
      it->due += it->repeat;
    else
      it->cancelled = true;
    auto fn = owner->invokables_.find(name);
    if (fn != owner->invokables_.end()) {
      // Copied so that the callable survives if the call changes the owner's table.
      auto call = fn->second;
      call();
    }
  }
  std::erase_if(invokes_, [](const PendingInvoke& p) { return p.cancelled; });
}

void World::RunRoutines() {
  if (!routinesPending_) return;
  routinesPending_ = false;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    auto* c = components_[i];
    if (c && !c->destroyed_ && c->view_ && c->view_->ActiveInHierarchy()) c->StepRoutines();
    // Routines paused on hidden views are still there: keep looking.
    if (c && !c->routines_.empty()) routinesPending_ = true;
  }
}

void World::EndOfFrame() {
  if (!componentDestroyQueue_.empty()) {
    // Taken out first, so components queued by these callbacks wait for the next frame. Views
    // queued by them are still handled below, in this frame.
    auto queue = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : queue) {
      View* v = c->view_;
      if (!v || c->destroyed_) continue;
      if (c->on_) {
        c->on_ = false;
        c->RunOnDisable();
      }
      c->destroyed_ = true;
      c->StopAllCoroutines();
      c->RunOnDestroy();
      CancelInvokes(c, nullptr);
      std::erase_if(v->components_, [c](auto& p) { return p.get() == c; });
    }
  }
  if (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& w : queue) {
      // The lock keeps the view alive through DestroyNow and its removal from the owning list. A
      // view already destroyed along with its parent is passed over.
      auto v = w.lock();
      if (!v || v->destroyed_) continue;
      v->DestroyNow();
      if (View* parent = v->parent_) {
        std::erase_if(parent->children_, [&](auto& c) { return c == v; });
      } else {
        ReleaseRoot(v.get());
      }
    }
    MarkDirty();
  }
  std::erase(components_, nullptr);
  if (!pendingScene_.empty()) {
    // The name is cleared before loading, so a LoadScene call made during the load is kept for the
    // next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(name);
  }
}

}  // namespace engine
