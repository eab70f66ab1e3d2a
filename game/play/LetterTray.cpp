/*
 * Puts the current level's letters on a circle of pooled views and swaps their places on request.
 * When the play screen appears, the layout empties the wheel into the pool and fills two vectors
 * in step: the slots and the views standing on them. A shuffle reorders only the views, then
 * animates each one that is out of place to the slot of its new index. Guide events raise the
 * letters above an overlay and lower them again.
 */
#include "game/play/LetterTray.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/BackgroundControl.h"
#include "game/content/ColorConfig.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/play/WordGestureReceiver.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/shell/GuideTypes.h"
#include "game/ui/ArrayTool.h"
#include "game/ui/GUIBezierPathTool.h"
#include "game/ui/GUINode.h"
#include "game/ui/ObjectPoolSimple.h"
#include "game/ui/RoundPositionCalculator.h"
namespace game {

engine::View* LetterTray::self() {
  if (!_self) _self = GetView();
  return _self;
}

void LetterTray::Awake() {
  if (!letterTransform) letterTransform = GetView();
  if (!objectPool) {
    auto* poolView = engine::View::Create("LetterPool", GetView());
    poolView->SetActive(false);
    objectPool = poolView->AddComponent<ObjectPoolSimple>();
    objectPool->viewTemplate = kLetterTemplate;
  }
}

void LetterTray::Start() {
  if (auto* hub = GameEventController::Instance()) {
    ForLife(hub->onPlayViewWillAppear.Add(this, &LetterTray::OnPlayViewWillAppear));
    ForLife(hub->onPlayViewWillDisappear.Add(this, &LetterTray::OnPlayViewWillDisappear));
    ForLife(hub->onShuffle.Add(this, &LetterTray::RearrangeLetter));
  }
  if (auto* relay = GUIEventHandler::Instance()) {
    ForLife(relay->onGuideViewPresent.Add(this, &LetterTray::onGuideViewPresent));
    ForLife(relay->onGuideViewDismiss.Add(this, &LetterTray::onGuideViewDismiss));
  }
}

void LetterTray::OnDestroy() { StopShuffle(); }

void LetterTray::OnPlayViewWillAppear() {
  LayoutLetterAtTray();
  UpdateTrayColor();
  // Both effects go off before one comes on: they play on activation, so one still active from the
  // last visit would not start again.
  GUINode::SafeSetActive(appear, false);
  GUINode::SafeSetActive(disappear, false);
  GUINode::SafeSetActive(appear, true);
}

void LetterTray::OnPlayViewWillDisappear() {
  GUINode::SafeSetActive(appear, false);
  GUINode::SafeSetActive(disappear, false);
  GUINode::SafeSetActive(disappear, true);
}

// Half of the height left after 176 units: a tray 676 high gives 250.
float LetterTray::Radius() { return (self()->Size().y - 176) * 0.5f; }

void LetterTray::ReturnAllCell() {
  // Running moves are stopped first, or they would go on shifting views already handed back to the
  // pool.
  StopShuffle();
  if (!objectPool || !letterTransform) return;
  // The receiver marks a letter view. When letterTransform is the tray's own view, the LetterPool
  // child made in Awake is among these children and has to stay.
  for (engine::View* child : letterTransform->Children())
    if (child->GetComponent<WordGestureReceiver>()) objectPool->Return(child);
  letterObjectRectTransforms.clear();
  letterAnchorPositions.clear();
}

engine::View* LetterTray::getCellObject() { return objectPool ? objectPool->New() : nullptr; }

void LetterTray::LayoutLetterAtTray() {
  // Emptying comes before the level check, so without a level no letters of the previous one
  // remain.
  ReturnAllCell();
  auto* info = GameInfoHolder::Instance();
  const WordLevel* level = info ? info->currentLevel() : nullptr;
  if (!level) {
    engine::Log::Warning("LetterTray: no current level; the wheel stays empty");
    return;
  }
  const std::u16string& letters = level->words;
  const int n = static_cast<int>(letters.size());
  const auto directions = RoundPositionCalculator::positionForItemCount(n);
  const float r = Radius();
  const engine::Color series =
      ColorConfig::Instance() ? ColorConfig::Instance()->currentSeriesColor() : engine::Color::White();
  const bool black = BackgroundControl::useBlackColor();
  const float scale = n >= 8 ? 0.85f : 1.f;
  for (int i = 0; i < n; ++i) {
    engine::View* view = getCellObject();
    auto* receiver = view ? view->GetComponent<WordGestureReceiver>() : nullptr;
    if (!receiver) {
      engine::Log::Error("LetterTray: no letter view from the pool (template " + kLetterTemplate + ")");
      // A view without a receiver goes back and the layout ends here. The letters placed so far
      // stay, with both vectors still equally long.
      if (view) objectPool->Return(view);
      return;
    }
    view->SetParent(letterTransform, false);
    view->SetLocalScale({scale, scale, scale});
    // Clears any offset, depth included, left from the view's last use; the anchored position set
    // next has only x and y.
    view->SetLocalPosition({0, 0, 0});
    view->SetAnchoredPosition(directions[static_cast<std::size_t>(i)] * r);
    if (receiver->wordBackground) {
      receiver->wordBackground->SetColor(series);
      GUINode::SafeSetActive(receiver->wordBackground->GetView(), false);
    }
    receiver->character = letters[static_cast<std::size_t>(i)];
    receiver->didAddToList = false;
    if (receiver->letterText) {
      // Only the shown text is upper-cased; character keeps the level's own code unit, since
      // answers are compared unit by unit.
      receiver->letterText->SetText(ToUtf8(std::u16string(1, ToUpperUnit(receiver->character))));
      receiver->letterText->SetColor(black ? engine::Color::Black() : engine::Color::White());
    }
    receiver->textColorIsBlack = black;
    // Slot and view are pushed in the same pass, so index i means the same place in both vectors.
    letterAnchorPositions.push_back(view->AnchoredPosition());
    letterObjectRectTransforms.push_back(view);
  }
}

void LetterTray::UpdateTrayColor() {
  if (trayImage) trayImage->SetPicture(trayImageSprites[BackgroundControl::useBlackColor() ? 1 : 0]);
}

// Compares view pointers, not letters: swapping two views that both show E counts as a new order.
bool LetterTray::arrayEquals(const std::vector<engine::View*>& arr1, const std::vector<engine::View*>& arr2) {
  return arr1 == arr2;
}

void LetterTray::StopShuffle() {
  // Where they are: the next shuffle moves them on from there.
  for (auto& t : tweenList) t.Kill(false);
  tweenList.clear();
}

void LetterTray::RearrangeLetter() {
  StopShuffle();
  // One letter has nowhere to go, and no order of it would ever differ.
  if (letterObjectRectTransforms.size() < 2) return;
  const auto before = letterObjectRectTransforms;
  // Repeats until the order differs from before; with two views only the swap is accepted.
  do {
    ArrayTool::Shuffle(letterObjectRectTransforms);
  } while (arrayEquals(before, letterObjectRectTransforms));

  for (std::size_t i = 0; i < letterObjectRectTransforms.size(); ++i) {
    engine::View* v = letterObjectRectTransforms[i];
    // The start is where the view stands now, which may be midway along a stopped move, so even a
    // view that keeps its slot can have a way to go.
    const engine::Vec3 S{v->AnchoredPosition().x, v->AnchoredPosition().y, 0};
    const engine::Vec3 E{letterAnchorPositions[i].x, letterAnchorPositions[i].y, 0};
    if (S == E) continue;
    // Bent towards one of the two corners of the box the move spans.
    const int k = engine::Random::Range(0, 100);
    const engine::Vec3 C = k > 50 ? engine::Vec3{std::min(S.x, E.x), std::max(S.y, E.y), 0}
                                  : engine::Vec3{std::max(S.x, E.x), std::min(S.y, E.y), 0};
    // The control point lies halfway between the corner and the middle of the move. From (0,0) to
    // (100,100) with corner (0,100), the middle is (50,50) and K is (25,75).
    const engine::Vec3 K = (C + (S + E) / 2) / 2;
    const auto path = GUIBezierPathTool::bezierPathForPoints({S, K, E}, kShuffleSteps);
    if (path.empty()) continue;
    // Each move takes kShuffleSeconds whatever its distance: 20 points give 0.015 s apiece. The
    // empty check above also keeps this division valid.
    const float step = kShuffleSeconds / static_cast<float>(path.size());
    auto sequence = engine::Tweens::Sequence();
    for (const auto& p : path) sequence.Append(engine::Tweens::AnchorPos(v, p.xy(), step));
    sequence.SetLink(v);
    tweenList.push_back(sequence);
  }
}

void LetterTray::onGuideViewPresent(const std::string& type) {
  if (type != GuideType::FirstEnterGame1) return;
  // Above the guide overlay, and above the trace line raised with them. Pointer targets need no
  // layer of their own in this engine: the letters keep taking the finger.
  for (engine::View* v : letterObjectRectTransforms) {
    auto* canvas = v->GetComponent<engine::Canvas>();
    // The canvas is added once and only switched off on dismissal, so a later guide can reuse it.
    if (!canvas) canvas = v->AddComponent<engine::Canvas>();
    canvas->SetEnabled(true);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kGuideLetterOrder);
  }
}

void LetterTray::onGuideViewDismiss(const std::string& type) {
  if (!GuideType::FirstPlayGuide(type)) return;
  for (engine::View* v : letterObjectRectTransforms)
    if (auto* canvas = v->GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
}

}  // namespace game
