/*
 * Drives a paged drag from press to snap. OnPointerDown records where the pointer and content
 * started, Update moves the content by the difference while the button is held, and release tweens
 * it to the nearest page.
 */
#include "game/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"

namespace game {

int UIScrollView::CurrentPage() const {
  if (!content || cellWidth <= 0) return 0;
  // Content moves left as pages advance, hence the abs: at x = -1700 with cells of 1080 the
  // quotient is 1.57, which rounds to page 2.
  int page = static_cast<int>(std::lround(std::abs(content->AnchoredPosition().x / cellWidth)));
  return std::clamp(page, 0, std::max(0, pageCount - 1));
}

void UIScrollView::OnPointerDown(const engine::PointerEventData& data) {
  if (!content) return;
  // A snap still running would fight the drag over the same position.
  moveTween.Kill(false);
  dragging = true;
  downX = data.position.x;
  startX = content->AnchoredPosition().x;
}

void UIScrollView::Update() {
  if (!dragging || !content) return;
  const float scale = GetView()->LossyScale().x;
  // Pointer movement is in screen units, so it is divided by the view's overall scale.
  const float dx = (engine::Input::mousePosition().x - downX) / (scale != 0 ? scale : 1);
  // Scrolling as usual: stay within the pages, with a little give at the ends.
  const float minX = -cellWidth * static_cast<float>(std::max(0, pageCount - 1)) - cellWidth * 0.2f;
  // Three pages of 1080 allow x from -2376 to 216.
  const float x = std::clamp(startX + dx, minX, cellWidth * 0.2f);
  content->SetAnchoredPosition({x, content->AnchoredPosition().y});
  if (engine::Input::GetMouseButtonUp(0) || !engine::Input::GetMouseButton(0)) {
    dragging = false;
    const int page = CurrentPage();
    onScrollViewEndDragInPosition.Raise(page);
    MoveToIndex(page);
  } else {
    onScrollViewDragInPosition.Raise(CurrentPage());
  }
}

void UIScrollView::MoveToIndex(int i) {
  if (!content) return;
  moveTween.Kill(false);
  moveTween = engine::Tweens::AnchorPosX(content, -cellWidth * static_cast<float>(i), 0.5f);
}

}  // namespace game
