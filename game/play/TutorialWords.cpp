/*
 * Chooses the words the guides ask for by matching the interface texts against the answers of the
 * current level. Nothing is cached except the last log line, so each call follows the level set at
 * that moment. Second first works out First and passes it on as taken, which keeps the two guides
 * from asking for the same word.
 */
#include "game/play/TutorialWords.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/state/GameData.h"

namespace game {
namespace {

// Upper-cased like the wanted word, so the comparison ignores case. The order is that of the
// puzzle items, which decides the fallback.
std::vector<std::u16string> LevelAnswers() {
  std::vector<std::u16string> answers;
  auto* info = GameInfoHolder::Instance();
  const WordLevel* level = info ? info->currentLevel() : nullptr;
  if (!level) return answers;
  for (const auto& item : level->puzzleItems) answers.push_back(ToUpper(item.puzzle));
  return answers;
}

bool Contains(const std::vector<std::u16string>& answers, const std::u16string& word) {
  for (const auto& a : answers)
    if (a == word) return true;
  return false;
}

// The text's word when it is an answer other than taken; else the first answer other than taken.
std::u16string Pick(const std::string& text, const char* key, const std::u16string& taken) {
  // With the answers CAT and ACT, the text "dog" gives CAT for the first guide. A second text
  // "cat" is then already taken and gives ACT.
  const auto answers = LevelAnswers();
  if (answers.empty()) return {};
  std::u16string wanted = ToUpper(ToUtf16(text));
  if (!wanted.empty() && wanted != taken && Contains(answers, wanted)) return wanted;
  for (const auto& a : answers) {
    if (a == taken) continue;
    // Once per content fault, not at every look-up.
    static std::string lastLogged;
    const std::string line = std::string(key) + "=" + text + "->" + ToUtf8(a);
    if (line == lastLogged) return a;
    lastLogged = line;
    engine::Log::Warning("Tutorial: the word \"" + text + "\" (" + key + ") is not an answer of this level; \"" +
                         ToUtf8(a) + "\" is asked for instead");
    return a;
  }
  // Reached when every answer equals the taken one, as on a level with a single answer: the second
  // guide then gets an empty word.
  return {};
}

}  // namespace

std::u16string TutorialWords::First() { return Pick(GameData::language_first_word, "first_word", {}); }

std::u16string TutorialWords::Second() { return Pick(GameData::language_second_word, "second_word", First()); }

}  // namespace game
