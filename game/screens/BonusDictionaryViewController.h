#pragma once
// The list of bonus words found in the current level, a pop-up page over the play screen. Each
// opening lays the words out afresh in the order they were found, fades the dimming layer in and
// puts the page on the pop-up stack; closing plays the exit, fades the layer out and hides the page.
// The page takes only its own entries off the stack, wherever they are, so a page opened over it
// (a guide, the shop) stays where it is.
//
// Scene data: backgroundShadow, wordItemTransform (the items' container; the page arranges the
// items in columns that fill it), itemTemplate (prefab path of one item, with a BonusDictionaryItem),
// the entrance and exit animation views, and closeButton.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Image;
class View;
}  // namespace engine

namespace game {

class BonusDictionaryItem;

class BonusDictionaryViewController : public engine::Component, public IPopupView {
 public:
  static constexpr float ShadowAlpha = 0.7f;
  static constexpr float ShowSeconds = 0.5f;
  static constexpr float HideSeconds = 0.3f;
  static constexpr float ItemHeight = 112;
  static constexpr float ItemGap = 16;

  engine::Image* backgroundShadow = nullptr;
  engine::View* wordItemTransform = nullptr;
  std::string itemTemplate;
  engine::View* showAnimationObj = nullptr;
  engine::View* hideAnimationObj = nullptr;
  engine::View* detailObject = nullptr;  // reserved for a word's detail

  void OnEnable() override;
  void OnDisable() override;
  void CloseView() override;
  // The close button: the page closes itself through the stack, whatever lies above it.
  void CloseByButton();
  // Tapping a word has no effect: words have no detail page.
  void CheckDetailForWord(const std::u16string& /*word*/) {}
  bool Closing() const { return closing_; }
  // The items of this opening, in found order.
  const std::vector<BonusDictionaryItem*>& Items() const { return items_; }

 private:
  void LayoutWords();
  void Arrange();
  void Finish();
  void HideAnimations();

  std::vector<BonusDictionaryItem*> items_;
  engine::Tween fade_;
  bool closing_ = false;
};

}  // namespace game
