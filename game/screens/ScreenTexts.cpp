/*
 * Turns language texts into display strings: Arabic text goes through TextShaper, other text
 * passes unchanged. LevelCaption builds on WithNumber, which either joins number and shaped text
 * or fills the placeholder through ReplaceAll. Ready reports whether the dictionary's tables are
 * published and prompts that step itself.
 */
#include "game/screens/ScreenTexts.h"

#include "engine/text/TextShaper.h"
#include "game/content/BackgroundControl.h"
#include "game/content/WordDictionary.h"
#include "game/state/GameData.h"

namespace game {

bool ScreenTexts::Ready() {
  auto* dictionary = WordDictionary::Instance();
  if (!dictionary) return true;
  // Publishing happens on the main thread; asking for a table does it once the parse is over.
  if (!dictionary->TablesPublished()) dictionary->AllLevelSpecialWord();
  return dictionary->TablesPublished();
}

std::string ScreenTexts::Localized(const std::string& text) {
  return BackgroundControl::is_ar_language ? engine::TextShaper::Shape(text) : text;
}

std::string ScreenTexts::LocalizedOr(const std::string& text, const std::string& english) {
  return text.empty() ? english : Localized(text);
}

std::string ScreenTexts::WithNumber(const std::string& format, const std::string& value) {
  if (BackgroundControl::is_ar_language) return value + " " + engine::TextShaper::Shape(format);
  // A format without the placeholder gets the value appended: "Level" and "12" give "Level 12",
  // and an empty format gives "12" alone.
  if (format.find("{0}") == std::string::npos) return format.empty() ? value : format + " " + value;
  return ReplaceAll(format, "{0}", value);
}

std::string ScreenTexts::LevelCaption(int level) {
  return WithNumber(GameData::language_level_x, std::to_string(level));
}

std::string ScreenTexts::ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace game
