/*
 * Has the word dictionary fetch the recorded bonus words on every enable, or logs a warning if
 * none exists.
 */
#include "game/content/AccessWordDictionary.h"

#include "engine/core/Log.h"
#include "game/content/WordDictionary.h"

namespace game {

void AccessWordDictionary::OnEnable() {
  if (auto* dictionary = WordDictionary::Instance())
    dictionary->FetchLastRecordBonusWord();
  else
    engine::Log::Warning("AccessWordDictionary: no word dictionary to load the found bonus words into");
}

}  // namespace game
