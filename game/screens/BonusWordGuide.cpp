/*
 * Sets the note's shaped texts once and places its box, raised over a shown banner by the banner's
 * height less the overlap: a height of 100 gives 100 + 88.3 - 32.5 = 155.8.
 */
#include "game/screens/BonusWordGuide.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/text/TextShaper.h"
#include "game/shell/ShellServices.h"
#include "game/state/GameData.h"

namespace game {

void BonusWordGuide::Start() {
  if (msgTxt) msgTxt->SetText(engine::TextShaper::Shape(GameData::language_bonus_found_guide));
  if (gotitText) gotitText->SetText(engine::TextShaper::Shape(GameData::language_got_it));
  if (!container) return;
  if (ShellServices::BannerShown())
    container->SetAnchoredPosition({0, ShellServices::BannerHeight() + kTop - kBannerOverlap});
  else
    container->SetAnchoredPosition({0, kTop});
}

}  // namespace game
