/*
 * Implements the nodes of the scene tree: ownership, activity, rect layout, coordinate conversion
 * and teardown. A parent, or the world for a root, holds a view by shared_ptr while parent_ is a
 * plain back pointer, so moving a view means carrying its shared_ptr from one list to another.
 * Activity flows down through RefreshActive, which fires the component callbacks. Sizes and
 * positions are not stored but worked out on request from anchors, pivot and sizeDelta, up the
 * parent chain to the screen size. Destroy queues the view, and the world runs DestroyNow later.
 */
#include "engine/scene/View.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

void MarkWorldDirty() {
  if (auto* w = World::Current()) w->MarkDirty();
}

View* View::Create(const std::string& name, View* parent) {
  std::shared_ptr<View> view(new View());
  view->name_ = name;
  view->world_ = World::Current();
  // A child starts with its parent's activity, so components attached under a hidden parent are
  // not woken until it is shown.
  if (parent) {
    view->parent_ = parent;
    view->world_ = parent->world_;
    view->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(view);
    MarkWorldDirty();
    return view.get();
  }
  if (!view->world_) {
    Log::Error("View::Create without a world");
    return nullptr;
  }
  World* world = view->world_;
  return world->AdoptRoot(std::move(view));
}

View::~View() = default;

std::vector<View*> View::Children() const {
  std::vector<View*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

void View::SetParent(View* parent, bool worldPositionStays) {
  // Moving a view under itself or a descendant would make a cycle and cut the subtree off from the
  // roots, so it is refused.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // Read before detaching, because both values depend on the old parent chain.
  const Vec3 worldPos = Position();
  const Vec3 worldScale = LossyScale();
  // Keeps the view alive while it is in neither list; without it the erase could free the object
  // this method runs on.
  std::shared_ptr<View> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    if (it != siblings.end()) {
      self = *it;
      siblings.erase(it);
    }
  } else if (world_) {
    self = world_->ReleaseRoot(this);
  }
  if (!self) return;
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(self);
  } else if (world_) {
    world_->AdoptRoot(self);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    // Divides the new parent's scale out: a world scale of 3 under a parent scaled by 2 gives a
    // local scale of 1.5. An axis where the parent's scale is 0 gets 1.
    Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
    localScale_ = {parentScale.x ? worldScale.x / parentScale.x : 1, parentScale.y ? worldScale.y / parentScale.y : 1,
                   parentScale.z ? worldScale.z / parentScale.z : 1};
  }
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
  MarkWorldDirty();
}

int View::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The index is the position after the view has been taken out: moving A of A, B, C, D to 2 leaves
// B, C, D and then gives B, C, A, D. Out-of-range values are clamped, and for a root the call does
// nothing.
void View::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int from = SiblingIndex();
  if (from < 0) return;
  auto self = s[static_cast<std::size_t>(from)];
  s.erase(s.begin() + from);
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, self);
  MarkWorldDirty();
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the end of the list.
void View::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void View::SetAsFirstSibling() { SetSiblingIndex(0); }

// Empty parts are skipped, so "A//B" equals "A/B", and an empty path gives this view. The first
// matching child is taken without going back: with two children named A, "A/B" fails if B is only
// under the second.
View* View::Find(std::string_view path) const {
  const View* current = this;
  while (!path.empty() && current) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const View* next = nullptr;
    for (auto& c : current->children_)
      if (!c->IsDestroyed() && c->name_ == part) {
        next = c.get();
        break;
      }
    current = next;
  }
  return const_cast<View*>(current);
}

View* View::FindDeep(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (auto* v = c->FindDeep(name)) return v;
  return nullptr;
}

View* View::Root() {
  View* v = this;
  while (v->parent_) v = v->parent_;
  return v;
}

bool View::IsChildOf(const View* ancestor) const {
  for (const View* v = parent_; v; v = v->parent_)
    if (v == ancestor) return true;
  return false;
}

std::string View::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void View::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
  MarkWorldDirty();
}

// Recomputes the effective state and passes it down. The child list is copied because callbacks
// may add, move or remove children during the loop, and the copied shared_ptrs keep those children
// alive.
void View::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroyed_;
  if (now == activeInHierarchy_) {
    // Children may still differ when this view was re-parented.
    for (auto& c : std::vector<std::shared_ptr<View>>(children_)) c->RefreshActive(now);
    return;
  }
  activeInHierarchy_ = now;
  // Parents get their callbacks before their children, in both directions.
  if (now) {
    ActivateComponents();
  } else {
    DeactivateComponents();
  }
  for (auto& c : std::vector<std::shared_ptr<View>>(children_)) c->RefreshActive(now);
}

void View::ActivateComponents() {
  if (world_) world_->NoteStartable();
  // Walks by index, since Awake or OnEnable may add components and reallocate the vector. The
  // conditions are tested again after Awake because it may hide the view or disable the component.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_ || !activeInHierarchy_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && !c->on_ && activeInHierarchy_ && !c->destroyed_) {
      c->on_ = true;
      c->OnEnable();
    }
  }
}

void View::DeactivateComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    c->StopAllCoroutines();
    if (c->on_) {
      // Cleared before the callback, so a nested deactivation does not run OnDisable again.
      c->on_ = false;
      c->RunOnDisable();
    }
  }
}

// The component is linked to its view and registered before Awake, so Awake can already use both.
// Under an inactive view the wake-up is left to ActivateComponents.
void View::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->view_ = this;
  components_.push_back(std::move(component));
  if (world_) world_->RegisterComponent(c);
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && activeInHierarchy_ && !c->destroyed_) {
      c->on_ = true;
      c->OnEnable();
    }
  }
  MarkWorldDirty();
}

// --- rect transform ---

Vec2 View::ParentSize() const {
  if (parent_) return parent_->Size();
  return world_ ? world_->ScreenSize() : Vec2{1080, 1920};
}

// The anchors span a share of the parent and sizeDelta is added to it: anchors 0 to 1 in a parent
// 1080 wide with a sizeDelta of -40 give 1040. With equal anchors the size is sizeDelta itself.
Vec2 View::Size() const {
  Vec2 ps = ParentSize();
  return {sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * ps.x, sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * ps.y};
}

void View::SetSize(Vec2 size) {
  Vec2 ps = ParentSize();
  SetSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * ps.x, size.y - (anchorMax_.y - anchorMin_.y) * ps.y});
}

Rect View::LocalRect() const {
  Vec2 s = Size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 View::AnchorReference() const {
  // Where anchoredPosition is measured from, in the parent's local space (around its pivot).
  Vec2 ps = ParentSize();
  // A root measures from the screen's lower-left corner: centre anchors on a width of 1080 give x
  // = 540, while under a parent with a centred pivot they give 0.
  Vec2 parentPivot = parent_ ? parent_->pivot_ : Vec2{0, 0};
  float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {(ax - parentPivot.x) * ps.x, (ay - parentPivot.y) * ps.y};
}

void View::SetAnchorMin(Vec2 v) {
  if (anchorMin_ == v) return;
  anchorMin_ = v;
  MarkWorldDirty();
}
void View::SetAnchorMax(Vec2 v) {
  if (anchorMax_ == v) return;
  anchorMax_ = v;
  MarkWorldDirty();
}
void View::SetPivot(Vec2 v) {
  if (pivot_ == v) return;
  pivot_ = v;
  MarkWorldDirty();
}
void View::SetSizeDelta(Vec2 v) {
  if (sizeDelta_ == v) return;
  sizeDelta_ = v;
  MarkWorldDirty();
}
void View::SetAnchoredPosition(Vec2 v) {
  if (anchoredPosition_ == v) return;
  anchoredPosition_ = v;
  MarkWorldDirty();
}

Vec2 View::OffsetMin() const { return anchoredPosition_ - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
Vec2 View::OffsetMax() const {
  return anchoredPosition_ + Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}
void View::SetOffsetMin(Vec2 v) {
  Vec2 off = v - OffsetMin();
  sizeDelta_ = sizeDelta_ - off;
  anchoredPosition_ = anchoredPosition_ + Vec2{off.x * (1 - pivot_.x), off.y * (1 - pivot_.y)};
  MarkWorldDirty();
}
void View::SetOffsetMax(Vec2 v) {
  Vec2 off = v - OffsetMax();
  sizeDelta_ = sizeDelta_ + off;
  anchoredPosition_ = anchoredPosition_ + Vec2{off.x * pivot_.x, off.y * pivot_.y};
  MarkWorldDirty();
}

// The insets on the right and top are negated because offsets grow to the right and upwards: left
// 10 and right 30 give a sizeDelta.x of -40.
void View::Stretch(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

Vec3 View::LocalPosition() const {
  Vec2 p = AnchorReference() + anchoredPosition_;
  return {p.x, p.y, localZ_};
}

void View::SetLocalPosition(Vec3 p) {
  const Vec2 anchored = p.xy() - AnchorReference();
  if (anchored == anchoredPosition_ && localZ_ == p.z) return;
  anchoredPosition_ = anchored;
  localZ_ = p.z;
  MarkWorldDirty();
}

void View::SetLocalScale(Vec3 s) {
  if (localScale_ == s) return;
  localScale_ = s;
  MarkWorldDirty();
}

void View::SetLocalRotation(float degrees) {
  if (localRotation_ == degrees) return;
  localRotation_ = degrees;
  MarkWorldDirty();
}

Vec2 View::LocalToWorld(Vec2 local) const {
  // Scale, rotate, translate into the parent's space, then up the chain.
  const float rad = localRotation_ * 3.14159265358979f / 180.f;
  const float c = std::cos(rad), s = std::sin(rad);
  Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  Vec2 rotated{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c};
  Vec3 lp = LocalPosition();
  Vec2 inParent = rotated + lp.xy();
  return parent_ ? parent_->LocalToWorld(inParent) : inParent;
}

// Undoes LocalToWorld in reverse order: the parent chain first, then translation, rotation and
// scale. A scale of 0 can't be inverted, so that axis gives 0.
Vec2 View::WorldToLocal(Vec2 world) const {
  Vec2 inParent = parent_ ? parent_->WorldToLocal(world) : world;
  Vec2 d = inParent - LocalPosition().xy();
  const float rad = -localRotation_ * 3.14159265358979f / 180.f;
  const float c = std::cos(rad), s = std::sin(rad);
  Vec2 rotated{d.x * c - d.y * s, d.x * s + d.y * c};
  return {localScale_.x ? rotated.x / localScale_.x : 0, localScale_.y ? rotated.y / localScale_.y : 0};
}

Vec3 View::Position() const {
  Vec2 p = LocalToWorld({0, 0});
  // Depth is a plain sum up the chain, untouched by scale or rotation; SetPosition subtracts the
  // same sum.
  float z = localZ_;
  for (const View* v = parent_; v; v = v->parent_) z += v->localZ_;
  return {p.x, p.y, z};
}

void View::SetPosition(Vec3 p) {
  Vec2 inParent = parent_ ? parent_->WorldToLocal(p.xy()) : p.xy();
  float parentZ = 0;
  for (const View* v = parent_; v; v = v->parent_) parentZ += v->localZ_;
  SetLocalPosition({inParent.x, inParent.y, p.z - parentZ});
}

Vec3 View::LossyScale() const {
  Vec3 s = localScale_;
  for (const View* v = parent_; v; v = v->parent_)
    s = {s.x * v->localScale_.x, s.y * v->localScale_.y, s.z * v->localScale_.z};
  return s;
}

void View::WorldCorners(Vec2 out[4]) const {
  Rect r = LocalRect();
  out[0] = LocalToWorld({r.xMin(), r.yMin()});
  out[1] = LocalToWorld({r.xMin(), r.yMax()});
  out[2] = LocalToWorld({r.xMax(), r.yMax()});
  out[3] = LocalToWorld({r.xMax(), r.yMin()});
}

// --- destruction ---

void View::Destroy() {
  // The pending flag makes IsDestroyed true at once, so Find skips the view for the rest of the
  // frame and a second call queues nothing.
  if (IsDestroyed()) return;
  pendingDestroy_ = true;
  if (world_) world_->QueueDestroy(this);
}

// Marks the root, because scene loading looks at the flag on roots alone.
void View::DontDestroyOnLoad() { Root()->persistent_ = true; }

void View::DestroyNow() {
  if (destroyed_) return;
  // Deactivate first so every enabled component gets OnDisable, then OnDestroy, children first.
  if (activeInHierarchy_) {
    activeSelf_ = false;
    RefreshActive(false);
  }
  for (auto& c : std::vector<std::shared_ptr<View>>(children_)) c->DestroyNow();
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    // Set before OnDestroy, so a nested pass over the components skips this one.
    c->destroyed_ = true;
    c->StopAllCoroutines();
    c->RunOnDestroy();
    if (world_) world_->CancelInvokes(c.get(), nullptr);
  }
  destroyed_ = true;
}

}  // namespace engine
