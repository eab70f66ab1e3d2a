/*
 * Declares a purely static helper: no object holds a view, and its state sits in two class-wide
 * maps, restScales and subviews, that every caller shares. The public present functions differ in
 * how the caller names the parent (a string or a view pointer) and the template (one path, or
 * folder and name). The private Present takes both in one form, with the parent as a pointer plus
 * the key to remember the view under. AddSubview, ContainView, Subview and CleanSubviews work by
 * that kind of key.
 */
#pragma once
// Pop-over views made from view templates, shown under a parent and remembered by key so that a
// view is reused rather than made twice.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
// A forward declaration is enough because this header uses View just through pointers and
// weak_ptr; code that calls into a View must include its full header.
class View;
}

namespace game {

// NOLINTNEXTLINE(readability-identifier-naming): the names are the design's
enum class presentType { animation = 0, directly = 1 };

class GUIView {
 public:
  static engine::View* PresentPopoverViewFormPath(const std::string& targetTransformParent,
                                                  const std::string& objectPath, engine::Vec3 localScale,
                                                  engine::Vec3 targetLocalPos, presentType type = presentType::directly,
                                                  float duration = 0.5f, engine::Ease ease = engine::Ease::Linear,
                                                  bool ignoreTimeScale = true, bool addToSubviews = false);
  // Takes the parent as a pointer instead of a string, and has no addToSubviews parameter, so a
  // caller cannot ask for registration here.
  static engine::View* PresentPopoverViewFormNode(engine::View* targetObject, const std::string& objectPath,
                                                  engine::Vec3 localScale, engine::Vec3 targetLocalPos,
                                                  presentType type = presentType::directly, float duration = 0.5f,
                                                  engine::Ease ease = engine::Ease::Linear,
                                                  bool ignoreTimeScale = true);
  // A "bundle" is a prefab folder: the template is bundle + "/" + objectName.
  static engine::View* PresentPopoverViewFormAssetBundle(const std::string& targetTransformParent,
                                                         const std::string& bundle, const std::string& objectName,
                                                         engine::Vec3 localScale, engine::Vec3 targetLocalPos,
                                                         presentType type = presentType::directly,
                                                         float duration = 0.5f,
                                                         engine::Ease ease = engine::Ease::Linear,
                                                         bool ignoreTimeScale = true, bool addToSubviews = false);

  static void ScaleViewToZero(engine::View* viewToShow, float duration, bool deactiveAfterComplete = false,
                              bool directlyDisplay = false, bool destroyAfterComplete = false);
  static void HideTargetView(engine::View* view);
  static void DestroyTargetObject(engine::View* view);
  static void AddSubview(const std::string& key, engine::View* view);
  static bool ContainView(const std::string& key);
  static engine::View* Subview(const std::string& key);
  static void CleanSubviews();

 private:
  // Has no default arguments, unlike the public functions, so each call must spell out the
  // animation settings and the registration flag.
  static engine::View* Present(engine::View* parent, const std::string& templatePath, const std::string& key,
                               engine::Vec3 localScale, engine::Vec3 targetLocalPos, presentType type, float duration,
                               engine::Ease ease, bool ignoreTimeScale, bool addToSubviews);
  static void GrowIn(engine::View* view, engine::Vec3 scale, float duration, engine::Ease ease, bool ignoreTimeScale);
  // The scale each registered view was first presented with.
  static inline std::map<std::string, engine::Vec3> restScales;
  // Weak pointers do not keep a view alive, so a key can outlast its view: lock the entry and test
  // the result before use. The optional starts out holding an empty map, and "no map" is a
  // separate state from "empty map", so test it before dereferencing.
  static inline std::optional<std::map<std::string, std::weak_ptr<engine::View>>> subviews =
      std::map<std::string, std::weak_ptr<engine::View>>{};
};

}  // namespace game
