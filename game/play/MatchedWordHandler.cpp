/*
 * Splits the answers of the level in play into found and still to find, and reports progress to
 * the event hub. Showing the screen rebuilds the lists from storage and checks them shortly after;
 * a new find goes through AddWord, which moves the word across, saves and then announces. The
 * pulse of the last word takes a round trip: oneWordToGo raises a hub event, and lastWord,
 * subscribed to it, asks the grid.
 */
#include "game/play/MatchedWordHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/Utf16.h"
#include "game/play/LetterGridLayout.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"

namespace game {
namespace {

bool Contains(const std::vector<std::u16string>& list, const std::u16string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

void MatchedWordHandler::Awake() {
  // The hub may start after this handler is created; subscribe a moment later.
  Invoke("SubscribeLastWord", 0.2f, [this] { SubscribeLastWord(); });
}

void MatchedWordHandler::SubscribeLastWord() {
  if (auto* hub = GameEventController::Instance()) {
    ForLife(hub->onOneWordToGo.Add(this, &MatchedWordHandler::lastWord));
    ForLife(hub->onLevelCompleted.Add(this, &MatchedWordHandler::OnLevelCompleted));
  } else
    engine::Log::Warning("MatchedWordHandler: no event hub; the last word will not pulse");
}

void MatchedWordHandler::OnEnable() {
  LoadLevelWords();
  Invoke("CheckOnEnable", kEnableCheckDelay, [this] { CheckOnEnable(); });
}

void MatchedWordHandler::OnDisable() {
  // Every pending check of this screen; the one-time subscription is not a check and stays.
  CancelInvoke("CheckOnEnable");
  CancelInvoke("oneWordToGo");
  CancelInvoke("CheckIfAlreadyFinishLevelLastTime");
}

// Clearing first means that without a level levelCompleted stays false, as it needs at least one
// answer. Without GameData all answers count as still to find.
void MatchedWordHandler::LoadLevelWords() {
  levelWord.clear();
  unMatchedLevelWord.clear();
  wordLengthList.clear();
  matchedLevelWord.clear();
  completionAnnounced = false;
  auto* info = GameInfoHolder::Instance();
  const WordLevel* level = info ? info->currentLevel() : nullptr;
  if (!level) {
    engine::Log::Warning("MatchedWordHandler: no current level");
    return;
  }
  for (const auto& item : level->puzzleItems) {
    levelWord.push_back(item.puzzle);
    const auto length = static_cast<std::int32_t>(item.puzzle.size());
    // TEA, TEAM and EAT give the lengths 3 and 4, counted in UTF-16 units.
    if (std::find(wordLengthList.begin(), wordLengthList.end(), length) == wordLengthList.end())
      wordLengthList.push_back(length);
  }
  unMatchedLevelWord = levelWord;

  auto* data = GameData::Instance();
  if (!data) {
    engine::Log::Error("MatchedWordHandler: no GameData; found answers cannot be restored");
    return;
  }
  // Only answers of this level, each once: a stored list from elsewhere must not complete the level.
  bool dropped = false;
  for (auto& word : GameData::stringToList16(ToUtf16(data->MatchLevelWordString()))) {
    if (!Contains(levelWord, word) || Contains(matchedLevelWord, word)) {
      dropped = true;
      continue;
    }
    // The checks above guarantee that the word is still in this list, so erase gets a valid
    // position. It has to run before the next line moves the word's contents away. With answers
    // TEA, TEAM, EAT and stored TEAM, CAT, TEAM, the found list becomes TEAM, and TEA and EAT
    // remain.
    unMatchedLevelWord.erase(std::find(unMatchedLevelWord.begin(), unMatchedLevelWord.end(), word));
    matchedLevelWord.push_back(std::move(word));
  }
  if (dropped)
    engine::Log::Warning("MatchedWordHandler: stored found words that are not answers of the level were skipped");
  // The words still to find are stored from the start, not only after the first find, so that the
  // come-back reminders can name one of a level the player has just opened.
  data->SetUnMatchLevelWordString(GameData::arrayToString(unMatchedLevelWord));
}

// A level already complete when the screen shows is announced again, and the controller is asked
// to check it a moment later; AddWord makes no such request.
void MatchedWordHandler::CheckOnEnable() {
  if (unMatchedLevelWord.size() == 1) Invoke("oneWordToGo", kOneWordToGoOnEnableDelay, [this] { oneWordToGo(); });
  if (levelCompleted()) {
    if (auto* hub = GameEventController::Instance()) hub->WordCollectCompleted();
    Invoke("CheckIfAlreadyFinishLevelLastTime", kAlreadyFinishedDelay, [this] { CheckIfAlreadyFinishLevelLastTime(); });
  }
}

void MatchedWordHandler::CheckIfAlreadyFinishLevelLastTime() {
  if (auto* controller = GameController::Instance()) controller->checkCompletedWord();
}

void MatchedWordHandler::AddWord(const std::u16string& word) {
  // Paying or announcing a word twice would corrupt the level's progress.
  if (!Contains(levelWord, word) || Contains(matchedLevelWord, word)) {
    engine::Log::Warning("MatchedWordHandler: " + ToUtf8(word) + " is not a new answer of the level");
    return;
  }
  matchedLevelWord.push_back(word);
  unMatchedLevelWord.erase(std::find(unMatchedLevelWord.begin(), unMatchedLevelWord.end(), word));
  // Saved before the events go out, so a listener that reads storage sees the new find.
  SaveLists();
  auto* hub = GameEventController::Instance();
  if (hub) hub->WordReveal();
  if (unMatchedLevelWord.size() == 1) Invoke("oneWordToGo", kOneWordToGoDelay, [this] { oneWordToGo(); });
  if (levelCompleted()) {
    // Finding the last word within the 3 s wait drops the pulse queued by the find before it.
    CancelInvoke("oneWordToGo");
    if (hub) hub->WordCollectCompleted();
  }
}

void MatchedWordHandler::SaveLists() {
  auto* data = GameData::Instance();
  if (!data) {
    engine::Log::Error("MatchedWordHandler: no GameData; found answers are not saved");
    return;
  }
  data->SetMatchLevelWordString(GameData::arrayToString(matchedLevelWord));
  data->SetUnMatchLevelWordString(GameData::arrayToString(unMatchedLevelWord));
}

void MatchedWordHandler::oneWordToGo() {
  // The lists may have changed during the delay, so the count is checked again.
  if (unMatchedLevelWord.size() != 1) return;
  if (auto* hub = GameEventController::Instance()) hub->OneWordToGo();
}

void MatchedWordHandler::lastWord() {
  if (auto* grid = LetterGridLayout::Instance()) grid->HintLastWord();
}

bool MatchedWordHandler::isWordLengthWrong(int length) const {
  return std::find(wordLengthList.begin(), wordLengthList.end(), length) == wordLengthList.end();
}

bool MatchedWordHandler::Match(const std::u16string& word) const { return Contains(levelWord, word); }

// Also true for a word that is no answer at all, so it means a new find only together with Match.
bool MatchedWordHandler::isNewMatchWord(const std::u16string& word) const { return !Contains(matchedLevelWord, word); }

}  // namespace game
