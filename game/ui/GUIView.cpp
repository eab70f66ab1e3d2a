/*
 * Creates pop-up views from templates, shows them again and puts them away. The PresentPopover
 * functions work out a parent, a template path and a key, and hand over to Present, which reuses a
 * live registered view or instantiates a new one. The registry, subviews with restScales beside
 * it, holds weak references, so it does not keep views alive and a destroyed view counts as
 * absent. Views shrunk by ScaleViewToZero but not destroyed stay registered and can be presented
 * again.
 */
#include "game/ui/GUIView.h"

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace game {

void GUIView::GrowIn(engine::View* view, engine::Vec3 scale, float duration, engine::Ease ease, bool ignoreTimeScale) {
  // Growth starts from zero, so whoever calls this must pass the final scale; reading it from the
  // view afterwards would give zero.
  view->SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(view, scale, duration).SetEase(ease).SetUpdate(ignoreTimeScale);
}

engine::View* GUIView::Present(engine::View* parent, const std::string& templatePath, const std::string& key,
                               engine::Vec3 localScale, engine::Vec3 targetLocalPos, presentType type, float duration,
                               engine::Ease ease, bool ignoreTimeScale, bool addToSubviews) {
  // On reuse the parent, template path and target position are ignored: the view stays where it
  // is.
  if (addToSubviews && ContainView(key)) {
    engine::View* existing = Subview(key);
    // A scale-to-zero still running (and its hide at the end) gives way, and the view comes back
    // at the scale it was first presented with rather than the zero it was shrunk to.
    engine::Tweens::Kill(existing);
    auto rest = restScales.find(key);
    // A view registered through AddSubview alone has no rest scale, so the caller's scale is used
    // for it.
    const engine::Vec3 scale = rest != restScales.end() ? rest->second : localScale;
    // Set even when GrowIn follows, because a direct presentation has no tween to bring the scale
    // back from zero.
    existing->SetLocalScale(scale);
    if (!existing->ActiveSelf()) existing->SetActive(true);
    if (type != presentType::directly) GrowIn(existing, scale, duration, ease, ignoreTimeScale);
    return existing;
  }
  // Checked only after the reuse branch, since a view that already exists needs no parent.
  if (!parent) {
    engine::Log::Error("targetTransformParent is null.");
    return nullptr;
  }
  engine::View* view = engine::Resources::Instantiate(templatePath, parent);
  if (!view) return nullptr;
  view->SetLocalScale(localScale);
  view->SetLocalPosition(targetLocalPos);
  if (addToSubviews) {
    AddSubview(key, view);
    // Overwrites the entry of an earlier view under this key, so a rebuilt view gets its own rest
    // scale.
    restScales[key] = localScale;
  }
  if (type != presentType::directly) GrowIn(view, localScale, duration, ease, ignoreTimeScale);
  return view;
}

engine::View* GUIView::PresentPopoverViewFormPath(const std::string& targetTransformParent,
                                                  const std::string& objectPath, engine::Vec3 localScale,
                                                  engine::Vec3 targetLocalPos, presentType type, float duration,
                                                  engine::Ease ease, bool ignoreTimeScale, bool addToSubviews) {
  engine::View* parent = nullptr;
  // The search by name is skipped when Present will reuse the view; the null parent is then never
  // looked at.
  if (!(addToSubviews && ContainView(objectPath)))
    if (auto* w = engine::World::Current()) parent = w->Find(targetTransformParent);
  return Present(parent, objectPath, objectPath, localScale, targetLocalPos, type, duration, ease, ignoreTimeScale,
                 addToSubviews);
}

engine::View* GUIView::PresentPopoverViewFormNode(engine::View* targetObject, const std::string& objectPath,
                                                  engine::Vec3 localScale, engine::Vec3 targetLocalPos,
                                                  presentType type, float duration, engine::Ease ease,
                                                  bool ignoreTimeScale) {
  // The final false keeps the view out of the registry: each call instantiates another one, and
  // Subview will not find it.
  return Present(targetObject, objectPath, objectPath, localScale, targetLocalPos, type, duration, ease,
                 ignoreTimeScale, false);
}

engine::View* GUIView::PresentPopoverViewFormAssetBundle(const std::string& targetTransformParent,
                                                         const std::string& bundle, const std::string& objectName,
                                                         engine::Vec3 localScale, engine::Vec3 targetLocalPos,
                                                         presentType type, float duration, engine::Ease ease,
                                                         bool ignoreTimeScale, bool addToSubviews) {
  // The suffix keeps these keys apart from plain template paths: object "Shop" in bundle "a" is
  // loaded from "a/Shop" and registered as "Shop_objAtBundle".
  const std::string key = objectName + "_objAtBundle";
  engine::View* parent = nullptr;
  if (!(addToSubviews && ContainView(key)))
    if (auto* w = engine::World::Current()) parent = w->Find(targetTransformParent);
  return Present(parent, bundle + "/" + objectName, key, localScale, targetLocalPos, type, duration, ease,
                 ignoreTimeScale, addToSubviews);
}

void GUIView::ScaleViewToZero(engine::View* view, float duration, bool deactiveAfterComplete, bool directlyDisplay,
                              bool destroyAfterComplete) {
  if (!view) {
    engine::Log::Error("gameobject cann't be null");
    return;
  }
  // Shared by the direct and the animated way. Destroying wins over deactivating; with both flags
  // false the view stays active at scale zero. The weak reference covers a view destroyed while it
  // shrinks.
  auto finish = [weak = view->Weak(), deactiveAfterComplete, destroyAfterComplete] {
    auto v = weak.lock();
    if (!v) return;
    if (destroyAfterComplete)
      v->Destroy();
    else if (deactiveAfterComplete)
      v->SetActive(false);
  };
  if (directlyDisplay) {
    view->SetLocalScale({0, 0, 0});
    finish();
    return;
  }
  engine::Tweens::Kill(view);  // an earlier scale-to-zero or grow would fight this one
  engine::Tweens::Scale(view, engine::Vec3{0, 0, 0}, duration).OnComplete(finish);
}

void GUIView::HideTargetView(engine::View* view) {
  if (!view) {
    engine::Log::Error("gameobject cann't be null");
    return;
  }
  view->SetActive(false);
}

void GUIView::DestroyTargetObject(engine::View* view) {
  if (!view) {
    engine::Log::Error("gameobject cann't be null");
    return;
  }
  view->Destroy();
}

void GUIView::AddSubview(const std::string& key, engine::View* view) {
  // The map is created on first use, and again after CleanSubviews has dropped it.
  if (!subviews) subviews.emplace();
  auto it = subviews->find(key);
  if (it != subviews->end()) {
    // An entry whose view has expired or been destroyed does not block the key; it falls through
    // and is replaced.
    auto existing = it->second.lock();
    if (existing && !existing->IsDestroyed()) return;  // the first view stays registered
  }
  (*subviews)[key] = view ? view->Weak() : std::weak_ptr<engine::View>{};
}

// Gives null for an unknown key as well as for a view that is gone, which is what makes Present
// build a fresh one.
engine::View* GUIView::Subview(const std::string& key) {
  if (!subviews) return nullptr;
  auto it = subviews->find(key);
  if (it == subviews->end()) return nullptr;
  auto v = it->second.lock();
  return v && !v->IsDestroyed() ? v.get() : nullptr;
}

bool GUIView::ContainView(const std::string& key) { return Subview(key) != nullptr; }

// Forgets the views without destroying or hiding them; presenting the same key afterwards creates
// a second view beside one still alive. Both maps go together, so no rest scale outlives its
// registration.
void GUIView::CleanSubviews() {
  subviews.reset();
  restScales.clear();
}

}  // namespace game
