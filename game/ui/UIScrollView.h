#pragma once
// A horizontal paged scroll area: dragging scrolls the content, letting go snaps to the nearest page.

#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/View.h"
#include "engine/tween/Tween.h"

namespace game {

class UIScrollView : public engine::Component, public engine::IPointerDownHandler {
 public:
  engine::Signal<UIScrollView, int> onScrollViewEndDragInPosition;
  engine::Signal<UIScrollView, int> onScrollViewDragInPosition;
  engine::View* content = nullptr;  // the moving grid of equal cells
  float cellWidth = 1080;           // the grid's cell width (one page)
  int pageCount = 1;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void Update() override;
  void MoveToIndex(int i);
  void SetNewPosition(int i) { MoveToIndex(i); }
  int CurrentPage() const;

 private:
  bool dragging = false;
  float downX = 0, startX = 0;
  engine::Tween moveTween;
};

}  // namespace game
