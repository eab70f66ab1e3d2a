#include "game/play/FlyBonusWordController.h"

#include <algorithm>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/play/FlightPath.h"
#include "game/shell/GameEventController.h"
#include "game/ui/GUIBezierPathTool.h"

namespace game {

void FlyBonusWordController::Awake() {
  if (!bonusWordRect && bonusWordText) bonusWordRect = bonusWordText->GetView();
  RegisterInvoke("OnWordStopFlying", [this] { OnWordStopFlying(); });
}

void FlyBonusWordController::OnWordStopFlying() {
  if (!inAir_) return;
  inAir_ = false;
  if (auto* hub = GameEventController::Instance()) hub->WordStopFlying();
}

void FlyBonusWordController::OnDisable() {
  // A hidden label flies no more: its flight no longer holds the screen.
  CancelInvoke("OnWordStopFlying");
  OnWordStopFlying();
}

void FlyBonusWordController::OnFoundNewBonusWord(const std::u16string& word, engine::View* target,
                                                 std::function<void()> callback) {
  if (!bonusWordRect || !target) {
    if (callback) callback();
    return;
  }
  // A word found while the last one still flies: that one arrives at once, then this one leaves.
  if (flight_.IsActive()) flight_.Complete();
  shrink_.Kill();

  // One flight in the air for the scene flow, however many words follow each other.
  if (!inAir_) {
    inAir_ = true;
    if (auto* hub = GameEventController::Instance()) hub->WordFlying();
  }
  if (bonusWordText) bonusWordText->SetText(ToUtf8(ToUpper(word)));

  const engine::Vec3 s = bonusWordRect->Position();
  const engine::Vec3 e = target->Position();
  const engine::Vec3 bend{(std::min(s.x, e.x) + (s.x + e.x) / 2) / 2, (std::max(s.y, e.y) + (s.y + e.y) / 2) / 2, 0};
  const auto points = GUIBezierPathTool::bezierPathForPoints({s, bend, e}, kPathSteps);
  const float total = eachDuration * static_cast<float>(points.size());

  CancelInvoke("OnWordStopFlying");
  Invoke("OnWordStopFlying", total);

  engine::View* label = bonusWordRect;
  label->SetLocalScale(engine::Vec3::One() * kStartScale);
  shrink_ = engine::Tweens::Sequence();
  shrink_.AppendInterval(kShrinkDelay)
      .Append(engine::Tweens::Scale(label, kEndScale, std::max(0.f, total - kShrinkDelay)))
      .AppendCallback([label] { label->SetLocalScale(engine::Vec3::One() * kStartScale); })
      .SetLink(label);

  engine::Text* text = bonusWordText;
  flight_ = FlightPath::MoveAlong(label, points, eachDuration);
  flight_.OnComplete([label, text, callback = std::move(callback)] {
    if (callback) callback();
    if (text) text->SetText("");
    label->SetAnchoredPosition({0, 0});
  });
}

}  // namespace game
