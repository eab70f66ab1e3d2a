/*
 * Slides a notice bar in with a shaped message, lets it rest and slides it out. Events from
 * PickupedLetterHandler choose the text and call Show, and moving_ stays set from the first slide
 * to the end of the second, so one cycle runs at a time. Park ends a cycle early and is used on
 * both enable and disable.
 */
#include "game/play/GameNofitication.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/text/TextShaper.h"
#include "engine/tween/Tweens.h"
#include "game/content/ColorConfig.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/state/GameData.h"

namespace game {

void GameNofitication::Start() {
  if (auto* handler = PickupedLetterHandler::Instance()) {
    ForLife(handler->onWordLengthWrong.Add(this, &GameNofitication::OnWordLengthWrong));
    ForLife(handler->onPickupExistedDictionaryWord.Add(this, &GameNofitication::OnBonusWordAgain));
  }
}

// The bar's height plus 10, so a bar 90 high waits at y = 100 and shows at y = 0.
float GameNofitication::ParkedY() const { return rt ? rt->Size().y + 10 : 0; }

void GameNofitication::Park() {
  moveTween.Kill();
  // Left set after a slide is cut short, this would keep Show from starting another.
  moving_ = false;
  if (rt) rt->SetAnchoredPosition({rt->AnchoredPosition().x, ParkedY()});
}

void GameNofitication::OnEnable() {
  if (auto* colors = ColorConfig::Instance()) {
    if (img) img->SetColor(colors->currentSeriesColor());
    if (content) content->SetColor(colors->currentSeriesTextColor());
  }
  Park();
}

void GameNofitication::OnDisable() { Park(); }

void GameNofitication::OnWordLengthWrong() { Show(engine::TextShaper::Shape(GameData::language_wrong_word_length)); }

void GameNofitication::OnBonusWordAgain(const std::u16string&) {
  Show(engine::TextShaper::Shape(GameData::language_bonus_word_already_found));
}

void GameNofitication::Show(const std::string& message) {
  if (content) content->SetText(message);
  if (moving_ || !rt) return;
  moving_ = true;
  moveTween = engine::Tweens::AnchorPosY(rt, 0, kSlideSeconds).OnComplete([this] {
    moveTween = engine::Tweens::AnchorPosY(rt, ParkedY(), kSlideSeconds).SetDelay(kRestSeconds).OnComplete([this] {
      moving_ = false;
    });
  });
}

}  // namespace game
