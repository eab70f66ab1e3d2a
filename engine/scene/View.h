#pragma once
// A view: one node of the scene tree, with a rect transform and components.
//
// Coordinates follow the UI engine the game was written for: y grows upwards, a view's position is
// its pivot, anchoredPosition is the pivot's offset from the anchor reference point in the parent's
// rect, and world positions are screen pixels of the canvas (see World::ScreenSize).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

class View : public std::enable_shared_from_this<View> {
 public:
  // Makes a view under parent, or a root of the current world's scene when parent is null.
  static View* Create(const std::string& name, View* parent = nullptr);
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Hierarchy.
  View* Parent() const { return parent_; }
  void SetParent(View* parent, bool worldPositionStays = false);
  std::size_t ChildCount() const { return children_.size(); }
  View* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  std::vector<View*> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // "A/B/C" below this view (inactive views included); nullptr when absent.
  View* Find(std::string_view path) const;
  // Depth-first search of the subtree (this view included) for a name.
  View* FindDeep(std::string_view name);
  View* Root();
  bool IsChildOf(const View* ancestor) const;
  std::string Path() const;
  std::weak_ptr<View> Weak() { return weak_from_this(); }

  // Activity.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Rect transform.
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max) { SetAnchorMin(min), SetAnchorMax(max); }
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  // Stretch helpers: the distance of the lower-left / upper-right corners from their anchors.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Fills the parent with the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Size from sizeDelta and the anchors in the parent's rect.
  Vec2 Size() const;
  // Sets sizeDelta so that Size() becomes size (for point anchors: the same).
  void SetSize(Vec2 size);
  // The local rect around the pivot: x = -pivot.x * width.
  Rect LocalRect() const;

  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  float LocalRotation() const { return localRotation_; }  // degrees about z, counter-clockwise
  void SetLocalRotation(float degrees);

  // World space: canvas pixels.
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Vec3 LossyScale() const;
  Vec2 LocalToWorld(Vec2 local) const;
  Vec2 WorldToLocal(Vec2 world) const;
  // The four world corners: lower-left, upper-left, upper-right, lower-right.
  void WorldCorners(Vec2 out[4]) const;

  // Components.
  template <typename T, typename... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const View* v = this; v; v = v->parent_)
      if (auto* t = v->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Destruction happens at the end of the frame; the view and its subtree are gone after that.
  void Destroy();
  bool IsDestroyed() const { return destroyed_ || pendingDestroy_; }
  // Roots marked so survive the loading of another scene.
  void DontDestroyOnLoad();
  bool Persistent() const { return persistent_; }

 private:
  friend class World;
  friend class Component;
  View() = default;

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  void ActivateComponents();
  void DeactivateComponents();
  Vec2 AnchorReference() const;
  Vec2 ParentSize() const;
  void DestroyNow();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 5;
  View* parent_ = nullptr;
  World* world_ = nullptr;
  std::vector<std::shared_ptr<View>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  bool persistent_ = false;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchoredPosition_{};
  float localZ_ = 0;
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
};

}  // namespace engine
