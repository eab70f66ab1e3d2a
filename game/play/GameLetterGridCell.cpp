/*
 * Drives the look and the reveal state of one grid cell. SetViewToOrigin loads the letter, colour
 * and star flag and hides the letter, ViewWillAppear scales the cell in, SetViewToFillLetter
 * reveals it, and ViewWillDisappear drops and fades it out. Animations of the same view replace
 * each other, so the running tweens are killed before new start values are set. The star's flight
 * has its own tweens, and starDurateAnimation decides whether the reveal or the landing hides the
 * star.
 */
#include "game/play/GameLetterGridCell.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/BackgroundControl.h"
#include "game/content/Utf16.h"
#include "game/play/FlightPath.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/PlaySounds.h"
#include "game/services/GameConfig.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "game/ui/GUIBezierPathTool.h"
#include "game/ui/GUINode.h"

namespace game {

engine::Color GameLetterGridCell::HiddenColor() {
  const float a = GameConfig::grid_alpha;
  return BackgroundControl::useBlackColor() ? engine::Color{1, 1, 1, a} : engine::Color{0, 0, 0, a};
}

void GameLetterGridCell::Awake() {
  // Read once, before any flight moves the star; each flight's end or stop returns it here.
  if (StarBonusImage) starRest_ = StarBonusImage->GetView()->AnchoredPosition();
  if (btn) ForLife(btn->onClick.Add(this, &GameLetterGridCell::OnTap));
  // Every cell leaves with the play screen, pooled ones too (they are hidden anyway).
  if (auto* hub = GameEventController::Instance())
    ForLife(hub->onPlayViewWillDisappear.Add(this, &GameLetterGridCell::ViewWillDisappear));
}

void GameLetterGridCell::OnDisable() {
  GUINode::SafeSetActive(shakeAnimationObject, false);
  StopStarFlight();
  // StopStarFlight leaves this flag alone; left set, it would make a later SetViewToFillLetter
  // keep the star shown, waiting for a landing.
  starDurateAnimation = false;
}

void GameLetterGridCell::SetShown(engine::Image* image, bool shown) {
  if (image) GUINode::SafeSetActive(image->GetView(), shown);
}

void GameLetterGridCell::SetLetterShown(bool shown) {
  if (LetterText) GUINode::SafeSetActive(LetterText->GetView(), shown);
}

void GameLetterGridCell::SetButtonEnabled(bool enabled) {
  if (!btn) return;
  btn->SetInteractable(enabled);
  // A hidden cell takes no pointer, so a swipe may start over it.
  if (auto* hit = btn->GetView()->GetComponent<engine::HitShape>()) hit->SetEnabled(enabled);
}

bool GameLetterGridCell::LetterShown() const { return LetterText && LetterText->GetView()->ActiveSelf(); }
bool GameLetterGridCell::FrameShown() const { return TipsFrameImage && TipsFrameImage->GetView()->ActiveSelf(); }
bool GameLetterGridCell::StarShown() const { return StarBonusImage && StarBonusImage->GetView()->ActiveSelf(); }
bool GameLetterGridCell::ButtonEnabled() const { return btn && btn->interactable(); }

// The star's flight and its dimming are not included; StopStarFlight ends those.
void GameLetterGridCell::KillAnimations() {
  scaleTween_.Kill(false);
  moveTween_.Kill(false);
  fadeTween_.Kill(false);
  starFadeTween_.Kill(false);
}

void GameLetterGridCell::Reset() {
  KillAnimations();
  if (viewRect) {
    // At zero width and height the cell cannot be seen until ViewWillAppear or SetViewToAttention
    // gives it a size again.
    viewRect->SetLocalScale({0, 0, 1});
    viewRect->SetAnchoredPosition({0, 0});
  }
  if (viewCanvas) viewCanvas->SetAlpha(1);
}

void GameLetterGridCell::SetViewToOrigin(const std::u16string& letter, engine::Color fillColor, bool isBonus) {
  if (GridImage) GridImage->SetColor(originColor);
  filledColor = fillColor;
  isStarWord = isBonus;
  Letter = letter;
  SetShown(TipsFrameImage, false);
  // Must come before the star is shown below, because stopping a running flight hides the star.
  StopStarFlight();
  // Also undoes the fade of ViewWillDisappear, which leaves the star at opacity 0.
  if (StarBonusImage) StarBonusImage->SetColor(engine::Color::White());
  SetShown(StarBonusImage, isBonus);
  if (LetterText) {
    LetterText->SetText(ToUtf8(letter));
    LetterText->SetColor(engine::Color::White());
  }
  SetLetterShown(false);
  SetButtonEnabled(false);
  isReveal = false;
  isAboutToReveal = false;
  GUINode::SafeSetActive(shakeAnimationObject, false);
}

// Depends only on isReveal and the current theme, so it can be repeated to bring back the normal
// colours, as after a guide. A cell that is about to reveal is still coloured as hidden.
void GameLetterGridCell::ColorByState() {
  if (isReveal) {
    if (GridImage) GridImage->SetColor(filledColor);
    return;
  }
  if (GridImage) GridImage->SetColor(HiddenColor());
  if (TipsFrameImage)
    TipsFrameImage->SetColor(BackgroundControl::ColorByLevel(GameData::TryGetLastPlayingLevelOrder()));
}

void GameLetterGridCell::ViewWillAppear() {
  ColorByState();
  if (viewCanvas) viewCanvas->SetAlpha(1);
  if (!viewRect) return;
  KillAnimations();
  viewRect->SetAnchoredPosition({0, 0});
  viewRect->SetLocalScale({0, 0, 1});
  scaleTween_ = engine::Tweens::Sequence();
  // The random delay makes the cells pop in unevenly: each reaches full size between 0.25 s and
  // 0.55 s after the call.
  scaleTween_.Append(engine::Tweens::Scale(viewRect, 1.f, 0.25f)).SetDelay(engine::Random::Range(0.f, 0.3f));
}

void GameLetterGridCell::ViewWillDisappear() {
  // Switched off before the null test, so a cell without viewRect stops taking taps too.
  SetButtonEnabled(false);
  if (!viewRect) return;
  KillAnimations();
  // Down from the rest position (a restart mid-way starts over), and back when the move ends.
  engine::View* inner = viewRect;
  moveTween_ = engine::Tweens::AnchorPos(inner, {0, -200}, 0.3f).OnComplete([inner] {
    inner->SetAnchoredPosition({0, 0});
  });
  // Neither fade is undone here: ViewWillAppear restores the group opacity and SetViewToOrigin the
  // star's colour.
  if (viewCanvas) fadeTween_ = engine::Tweens::Fade(viewCanvas, 0, 0.3f);
  if (StarBonusImage) starFadeTween_ = engine::Tweens::Fade(StarBonusImage, 0, 0.3f);
}

// Changes no view; the flag lasts until SetViewToFillLetter or SetViewToOrigin clears it.
void GameLetterGridCell::MarkAsRevealBeforeAnimationComplete() { isAboutToReveal = true; }

// Called both by a landing letter and by Hint, so a cell that one of them has revealed is left as
// it is by the other.
void GameLetterGridCell::SetViewToFillLetter() {
  if (isReveal) return;
  SetShown(TipsFrameImage, false);
  if (GridImage) GridImage->SetColor(filledColor);
  isReveal = true;
  isAboutToReveal = false;
  SetLetterShown(true);
  SetButtonEnabled(true);
  // A star still flying is hidden by its flight when it lands.
  if (!starDurateAnimation) SetShown(StarBonusImage, false);
}

void GameLetterGridCell::SetIsStarWord() {
  isStarWord = true;
  SetShown(StarBonusImage, true);
}

void GameLetterGridCell::SetViewToAttention() {
  if (!isReveal) SetShown(TipsFrameImage, true);
  if (!viewRect) return;
  scaleTween_.Kill(false);
  // The pulse starts from full size even if it cuts short an earlier pulse or the entry animation,
  // then goes to 1.35 and back to 1 in 0.4 s.
  viewRect->SetLocalScale(engine::Vec3::One());
  scaleTween_ = engine::Tweens::Sequence();
  scaleTween_.Append(engine::Tweens::Scale(viewRect, 1.35f, 0.25f)).Append(engine::Tweens::Scale(viewRect, 1.f, 0.15f));
}

void GameLetterGridCell::shakeAnimation() {
  if (!shakeAnimationObject) return;
  // Switched off first, so that switching it on is a real change even when the object is already
  // active.
  shakeAnimationObject->SetActive(false);
  shakeAnimationObject->SetActive(true);
}

void GameLetterGridCell::PlayHintAnimation() {
  if (auto* grid = LetterGridLayout::Instance()) grid->HintOnCell(viewRect);
}

void GameLetterGridCell::Hint() {
  PlayHintAnimation();
  SetViewToFillLetter();
}

void GameLetterGridCell::StopStarFlight() {
  // Without this test, OnDisable would hide a star that is merely at rest.
  if (!starFlight_.IsActive() && !starDimTween_.IsActive()) return;
  starFlight_.Kill(false);
  starDimTween_.Kill(false);
  if (StarBonusImage) {
    StarBonusImage->GetView()->SetAnchoredPosition(starRest_);
    StarBonusImage->SetAlpha(1);
    SetShown(StarBonusImage, false);
  }
}

void GameLetterGridCell::AnimateStar(float delay) {
  if (!StarBonusImage) return;
  engine::View* star = StarBonusImage->GetView();
  // Puts a star in flight back at rest before its position is read as the start of the new path,
  // and hides it, so showing it must follow.
  StopStarFlight();
  starDurateAnimation = true;
  SetShown(StarBonusImage, true);
  auto* grid = LetterGridLayout::Instance();
  engine::View* target = grid ? grid->coinTarget : nullptr;
  const engine::Vec3 P = star->Position();
  // Without a coin target the path ends where it began.
  const engine::Vec3 C = target ? target->Position() : P;
  // Out to the left of the straight line, then round into the coin counter.
  const engine::Vec3 m = (P + C) / 2;
  const float xl = std::min(P.x, C.x) - FlightPath::ReferenceToWorld(star, kStarBend);
  const float yl = std::min(P.y, C.y);
  // With P (500, 300), C (100, 900) and a bend of 57.6 world units, m is (300, 600), xl 42.4 and
  // yl 300. The anchors are then (500, 300), (42.4, 450), (42.4, 600), about (132.6, 405) and
  // (100, 900).
  const std::vector<engine::Vec3> anchors{
      P, {xl, (P.y + m.y) / 2, P.z}, {xl, m.y, P.z}, engine::Vec3::Lerp({xl, yl, P.z}, m, 0.35f), C,
  };
  const auto path = GUIBezierPathTool::bezierPathForPoints(anchors, static_cast<int>(kStarFlightSteps));
  // Dividing by the point count keeps the whole flight at animateDuration: 20 points at 0.65 s
  // give 0.0325 s each. An empty path must not divide by zero.
  const float step = path.empty() ? animateDuration : animateDuration / static_cast<float>(path.size());
  starFlight_ = FlightPath::MoveAlong(star, path, step);
  starFlight_.SetDelay(delay).OnComplete([this, star] {
    starDimTween_.Kill(false);  // it ends with the flight; the star is back at full opacity
    star->SetAnchoredPosition(starRest_);
    StarBonusImage->SetAlpha(1);
    SetShown(StarBonusImage, false);
    starDurateAnimation = false;
    playsounds::CoinDone(0);
  });
  playsounds::Coin(delay);
  // Dimming starts 0.585 s into the flight and takes 0.065 s, so it ends at 0.65 s, together with
  // a flight of the default animateDuration. These numbers do not follow a changed duration.
  starDimTween_ = engine::Tweens::Fade(StarBonusImage, 0.3f, 0.065f).SetDelay(delay + 0.585f);
}

// The canvas is added at the first call and found again later; overriding the sorting lets the
// star be ordered apart from its cell.
void GameLetterGridCell::SetStarOrder(int order) {
  if (!StarBonusImage) return;
  engine::View* star = StarBonusImage->GetView();
  auto* canvas = star->GetComponent<engine::Canvas>();
  if (!canvas) canvas = star->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
}

void GameLetterGridCell::SetViewForGuideAppear() {
  // A hidden cell turns translucent white here whatever the theme; ColorByState brings the theme's
  // colour back on dismissal.
  if (GridImage) GridImage->SetColor(isReveal ? filledColor : engine::Color{1, 1, 1, GameConfig::grid_alpha});
  if (StarShown()) SetStarOrder(kGuideStarOrder);
  // Created once and kept; dismissal only disables it, so the next guide reuses it.
  if (!guideLayer_) guideLayer_ = GetView()->AddComponent<engine::Canvas>();
  guideLayer_->SetEnabled(true);
  guideLayer_->SetOverrideSorting(true);
  guideLayer_->SetSortingOrder(kGuideCellOrder);
}

void GameLetterGridCell::SetViewForGuideDismiss() {
  ColorByState();
  SetStarOrder(kStarRestOrder);
  if (guideLayer_) guideLayer_->SetEnabled(false);
}

void GameLetterGridCell::OnTap() {
  // A found letter answers a tap with a small bounce; it carries no game action.
  auto* grid = LetterGridLayout::Instance();
  if (!isReveal || !viewRect || (grid && !grid->buttonCanResponse)) return;
  // A tap during the entry, a pulse or an earlier bounce is ignored, so the running scale
  // animation finishes undisturbed.
  if (scaleTween_.IsActive()) return;
  scaleTween_ = engine::Tweens::Sequence();
  scaleTween_.Append(engine::Tweens::Scale(viewRect, 1.12f, 0.08f)).Append(engine::Tweens::Scale(viewRect, 1.f, 0.12f));
}

}  // namespace game
