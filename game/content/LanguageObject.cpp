/*
 * Moves the interface texts held in GameData's static fields onto a screen's labels. OnEnable
 * fills the labels straight away when the dictionary and the configuration are ready; otherwise it
 * starts a routine that waits for both and then fills them. Both paths end in FillLabels, and
 * filled_ and waiting_ keep later activations from filling again or starting a second wait.
 */
#include "game/content/LanguageObject.h"

#include <string>
#include <utility>

#include "engine/draw/Drawables.h"
#include "engine/text/TextShaper.h"
#include "game/content/BackgroundControl.h"
#include "game/content/NumberFormat.h"
#include "game/content/WordDictionary.h"
#include "game/services/GameConfig.h"
#include "game/state/GameData.h"

namespace game {
namespace {

void Put(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}
// Shape runs before Put looks at the label, so a text is shaped even when its label is null.
void PutShaped(engine::Text* label, const std::string& text) { Put(label, engine::TextShaper::Shape(text)); }

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, since an empty one matches at every position and
// the loop would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// A dictionary or configuration that does not exist counts as ready, so a screen without them is
// filled at once instead of waiting forever.
bool TextsReady() {
  auto* dictionary = WordDictionary::Instance();
  auto* config = GameConfig::Instance();
  return (!dictionary || dictionary->TablesPublished()) && (!config || config->Ready());
}

}  // namespace

void LanguageObject::OnEnable() {
  if (filled_ || waiting_) return;
  if (TextsReady()) {
    FillLabels();
    return;
  }
  // Set before the routine starts, so that the routine's own reset comes last even if it gets to
  // run at once.
  waiting_ = true;
  StartCoroutine(FillWhenReady());
}

// Routines stop with the view; the next activation waits afresh.
void LanguageObject::OnDisable() { waiting_ = false; }

engine::Routine LanguageObject::FillWhenReady() {
  engine::WaitUntil ready{[] {
    // Publishing happens on the main thread; asking for a table does it once the parse is over.
    if (auto* dictionary = WordDictionary::Instance()) dictionary->AllLevelSpecialWord();
    return TextsReady();
  }};
  co_await std::move(ready);
  waiting_ = false;
  FillLabels();
}

// Setting filled_ here means that a direct call also stops later OnEnable calls from filling.
// Calling it again rewrites the labels from the current texts.
void LanguageObject::FillLabels() {
  filled_ = true;
  PutShaped(obj_daily_reward, GameData::language_daily_reward);
  PutShaped(obj_pick_your_gift, GameData::language_pick_your_gift);
  PutShaped(obj_collect, GameData::language_collect);
  PutShaped(obj_brilliance_home, GameData::language_brilliance);
  PutShaped(obj_brilliance_complete, GameData::language_brilliance);
  PutShaped(obj_settings, GameData::language_settings);
  PutShaped(obj_music, GameData::language_music);
  PutShaped(obj_sound, GameData::language_sound);
  PutShaped(obj_notifications, GameData::language_notifications);
  PutShaped(obj_privacy_policy, GameData::language_privacy_policy);
  PutShaped(obj_contact_us, GameData::language_contact_us);
  PutShaped(obj_shop, GameData::language_shop);
  PutShaped(obj_remove_ads_shop, GameData::language_remove_ads);
  PutShaped(obj_remove_ads_shop_sale, GameData::language_remove_ads);
  PutShaped(obj_remove_ads_sale, GameData::language_remove_ads);
  // Each language writes the whole label ("{0}% more", Turkish "%{0} fazla"); Arabic is shaped, so
  // its number goes beside the text.
  const std::pair<engine::Text*, const char*> mores[] = {{obj_more_20, "20"}, {obj_more_30, "30"}, {obj_more_50, "50"}};
  // With "20", the Arabic branch gives "20% " followed by the shaped text, while "{0}% more"
  // becomes "20% more".
  for (const auto& [label, percent] : mores) {
    if (BackgroundControl::is_ar_language)
      Put(label, std::string(percent) + "% " + engine::TextShaper::Shape(GameData::language_more));
    else
      Put(label, ReplaceAll(GameData::language_more, "{0}", percent));
  }
  PutShaped(obj_hot, GameData::language_hot);
  PutShaped(obj_best, GameData::language_best);
  PutShaped(obj_next, GameData::language_next);
  PutShaped(obj_chapter_complete, GameData::language_chapter_complete);
  // Without a configuration the reward falls back to 0 and the label is still written.
  const float reward = GameConfig::Instance() ? GameConfig::Instance()->ChapterRewardCoins : 0.f;
  const std::string coins = ShortestNumber(reward);
  // Arabic text is shaped first and the number joined after a blank, since shaping would reorder
  // a number formatted into the text.
  if (BackgroundControl::is_ar_language)
    Put(obj_collect_x, engine::TextShaper::Shape(GameData::language_collect_x) + " " + coins);
  else
    Put(obj_collect_x, ReplaceAll(GameData::language_collect_x, "{0}", coins));
  PutShaped(obj_bonus_words_title, GameData::language_bonus_words_title);
  PutShaped(obj_bonus_words_content, GameData::language_bonus_words_content);
  PutShaped(obj_rate_content, GameData::language_rate_content);
  PutShaped(obj_rate_us, GameData::language_rate_us);
  Put(obj_sale_on_sale, GameData::language_sale);
  Put(obj_sale_on_shop, GameData::language_sale);
  PutShaped(obj_need_more_coins, GameData::language_need_more_coins);
}

}  // namespace game
