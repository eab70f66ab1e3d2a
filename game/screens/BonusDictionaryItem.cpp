/*
 * Keeps a bonus word in its raw form, shows it as localized text, and passes the raw form, not the
 * label's, to the list when tapped.
 */
#include "game/screens/BonusDictionaryItem.h"

#include "engine/draw/Drawables.h"
#include "game/content/Utf16.h"
#include "game/screens/BonusDictionaryViewController.h"
#include "game/screens/ScreenTexts.h"

namespace game {

void BonusDictionaryItem::SetWord(const std::u16string& str) {
  Word = str;
  if (WordText) WordText->SetText(ScreenTexts::Localized(ToUtf8(str)));
}

void BonusDictionaryItem::checkDetail() {
  if (vc) vc->CheckDetailForWord(Word);
}

}  // namespace game
