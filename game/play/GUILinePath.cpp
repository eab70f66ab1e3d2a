/*
 * Keeps the points of the swipe's trace and passes them to the line renderers after each change.
 * Hub events add, move, remove or clear points in anchorPointsList, and Redraw then spreads them
 * as pairs over LineSegment or gives the whole list to lineRenderer, depending on useLineSegment.
 * The colour is taken from ColorConfig at Start and again when the play view is about to appear,
 * while guide events change the drawing order of the pieces.
 */
#include "game/play/GUILinePath.h"

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/ColorConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/shell/GuideTypes.h"

namespace game {
void GUILinePath::Start() {
  // In segment mode lineRenderer may stay null, so its users test it first.
  if (!lineRenderer && !useLineSegment) lineRenderer = GetView()->AddComponent<engine::LineRenderer>();
  if (lineRenderer) lineRenderer->SetSortingOrder(layerOrder);
  SetLineColor();
  if (auto* hub = GameEventController::Instance()) {
    ForLife(hub->onAddAnchorPoint.Add(this, &GUILinePath::addAnchorPoint));
    ForLife(hub->onUpdateLastAnchorPoint.Add(this, &GUILinePath::updateLastAnchorPoint));
    ForLife(hub->onRemoveAnchorPoint.Add(this, &GUILinePath::removeAnchorPoint));
    ForLife(hub->onCleanAllSelectWord.Add(this, &GUILinePath::cleanAllAnchorPoints));
  } else {
    engine::Log::Warning("GUILinePath: no event hub; the trace line will not follow the finger");
  }
  if (auto* hub = GameEventController::Instance())
    ForLife(hub->onPlayViewWillAppear.Add(this, &GUILinePath::SetLineColor));
  if (auto* relay = GUIEventHandler::Instance()) {
    ForLife(relay->onGuideViewPresent.Add(this, &GUILinePath::OnGuideViewPresent));
    ForLife(relay->onGuideViewDismiss.Add(this, &GUILinePath::OnGuideViewDismiss));
  }
  Redraw();
}

void GUILinePath::OnEnable() {
  if (auto* hub = GameEventController::Instance())
    WhileEnabled(hub->onPopupViewOnScreen.Add(this, &GUILinePath::Reset));
  if (auto* relay = GUIEventHandler::Instance())
    WhileEnabled(relay->onGuideViewPresent.Add(this, &GUILinePath::ResetOnGuide));
}

// A letter point goes in just before the finger point: adding B to [A, finger] gives [A, B,
// finger]. Into an empty list either kind is simply appended.
void GUILinePath::addAnchorPoint(engine::Vec3 point, bool isMousePosition) {
  // The finger point stays last.
  if (isMousePosition || anchorPointsList.empty())
    anchorPointsList.push_back(point);
  else
    anchorPointsList.insert(anchorPointsList.end() - 1, point);
  Redraw();
}

void GUILinePath::updateLastAnchorPoint(engine::Vec3 point) {
  if (anchorPointsList.empty()) return;
  anchorPointsList.back() = point;
  Redraw();
}

// With atLastIndex the finger point is dropped, otherwise the last letter point: [A, B, finger]
// has size 3, so index 1, B, goes and [A, finger] remains. A lone point is dropped in both cases.
void GUILinePath::removeAnchorPoint(bool atLastIndex) {
  if (anchorPointsList.empty()) return;
  if (anchorPointsList.size() == 1) {
    anchorPointsList.clear();
  } else if (!atLastIndex) {
    // The last picked letter goes first from the picked list, then from the trace.
    const auto index = static_cast<std::int32_t>(anchorPointsList.size()) - 2;
    if (auto* hub = GameEventController::Instance()) hub->RemoveAnchorPointAtIndex(index);
    // Tested after the hub call against the size at that moment, so a list changed during the call
    // cannot put the erase out of range.
    if (index >= 0 && index < static_cast<std::int32_t>(anchorPointsList.size()))
      anchorPointsList.erase(anchorPointsList.begin() + index);
  } else {
    anchorPointsList.pop_back();
  }
  Redraw();
}

void GUILinePath::cleanAllAnchorPoints() {
  anchorPointsList.clear();
  Redraw();
}

void GUILinePath::Reset() {
  anchorPointsList.clear();
  Redraw();
}

void GUILinePath::ResetOnGuide(const std::string& type) {
  if (!GuideType::FirstPlayGuide(type)) Reset();
}

void GUILinePath::Redraw() {
  const std::size_t count = anchorPointsList.size();
  if (useLineSegment) {
    // Piece i joins points i and i + 1, so four points fill pieces 0 to 2 and the remaining pieces
    // are emptied. Points beyond the last piece are not drawn.
    for (std::size_t i = 0; i < LineSegment.size(); ++i) {
      engine::LineRenderer* piece = LineSegment[i];
      if (!piece) continue;
      if (count >= 2 && i + 1 < count)
        piece->SetPositions({anchorPointsList[i], anchorPointsList[i + 1]});
      else if (piece->positionCount() != 0)
        piece->SetPositions({});
    }
    return;
  }
  if (!lineRenderer) return;
  // One point makes no line, so the renderer is emptied rather than left showing the previous
  // trace.
  if (count < 2)
    lineRenderer->SetPositions({});
  else
    lineRenderer->SetPositions(anchorPointsList);
}

// Falls back to white when there is no ColorConfig.
void GUILinePath::SetLineColor() {
  const engine::Color color =
      ColorConfig::Instance() ? ColorConfig::Instance()->currentSeriesColor() : engine::Color::White();
  if (lineRenderer) lineRenderer->SetColor(color);
  for (auto* piece : LineSegment)
    if (piece) piece->SetColor(color);
}

void GUILinePath::SetPieceOrder(int order) {
  for (auto* piece : LineSegment)
    if (piece) piece->SetSortingOrder(order);
}

// Only one guide type raises the pieces, while the dismissal of any first-play guide sets the rest
// order; setting it twice changes nothing. The single lineRenderer keeps layerOrder throughout.
void GUILinePath::OnGuideViewPresent(const std::string& type) {
  if (type == GuideType::FirstEnterGame1) SetPieceOrder(kGuideOrder);
}

void GUILinePath::OnGuideViewDismiss(const std::string& type) {
  if (GuideType::FirstPlayGuide(type)) SetPieceOrder(kRestOrder);
}

}  // namespace game
