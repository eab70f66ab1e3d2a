// The answer grid's hints, star letters, saved reveals, last-word pulse and tutorial cells.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/content/WordDictionary.h"
#include "game/play/GameLetterGridCell.h"
#include "game/play/HintPieces.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/PlaySounds.h"
#include "game/play/PlayerCoinManager.h"
#include "game/play/TutorialWords.h"
#include "game/shell/GameEventController.h"
#include "game/shell/GuideTypes.h"
#include "game/state/GameData.h"

namespace game {
namespace {

// Without a matched-word handler no word counts as found.
bool Found(const std::u16string& word) {
  auto* matched = MatchedWordHandler::Instance();
  return matched && !matched->isNewMatchWord(word);
}

}  // namespace

// With TEA and TEAM in the grid and both T's shown, pass 0 finds nothing and pass 1 returns the E
// of TEA. The passes follow the dictionary's own order and don't sort it, so shortest-first holds
// as long as the level lists its answers that way. Null means that no cell is left to offer.
GameLetterGridCell* LetterGridLayout::NextHintCell() const {
  std::size_t longest = 0;
  for (const auto& entry : LevelPuzzle_CellDictionary) longest = std::max(longest, entry.cells.size());
  // All first letters before any second letter, each pass from the shortest answer to the longest.
  // A cell whose found word is still flying into it is no hint either.
  for (std::size_t p = 0; p < longest; ++p)
    for (const auto& entry : LevelPuzzle_CellDictionary)
      if (p < entry.cells.size() && !entry.cells[p]->isReveal && !entry.cells[p]->isAboutToReveal)
        return entry.cells[p];
  return nullptr;
}

// Sells one letter. The checks for a finished level, the balance and a free cell all come before
// the first change, so a refused hint costs nothing and reveals nothing. The cell follows from
// NextHintCell's fixed order, not from chance.
void LetterGridLayout::RandomRevealOneLetter() {
  if (LevelComplete()) return;
  auto* data = GameData::Instance();
  auto* hub = GameEventController::Instance();
  if (!data) {
    engine::Log::Error("LetterGridLayout: no GameData; no hint can be bought");
    return;
  }
  // A hint of 100 coins at multiplier 0.5 costs 50, and a balance of exactly 50 is enough.
  const float price = GameData::priceForHint() * data->HintCostMultiply();
  if (data->CoinBalance() < price) {
    if (hub) hub->FailToHint();
    return;
  }
  // Every cell shown or about to be (a found word still flying in): nothing to sell.
  GameLetterGridCell* cell = NextHintCell();
  if (!cell) {
    engine::Log::Warning("LetterGridLayout: no letter left to reveal; the hint is not charged");
    return;
  }
  if (hub) hub->PlayerUseHint();
  playsounds::Effect("gamehint");

  // The price, the letter shown, its star's coins and a word it completes are kept together.
  engine::PlayerPrefs::WriteGroup together;
  cell->Hint();
  // The star is paid here because OnNewAnswerMatch later skips star cells that are already
  // revealed.
  if (cell->isStarWord) {
    cell->AnimateStar(0);
    if (auto* coins = PlayerCoinManager::Instance()) coins->PlayerRevealStarWord(1);
  }
  if (auto* coins = PlayerCoinManager::Instance())
    coins->PlayerUseAHint();
  else
    engine::Log::Error("LetterGridLayout: no coin manager; the hint is not paid");
  // The match check runs before the save: a word completed by this letter is then already found,
  // and SaveHintWordPiece leaves it out.
  CheckNewMatchAfterHint();
  SaveHintWordPiece();
}

// Adds answers that hints have fully uncovered to the matched words, then announces the level's
// end if that was the last of them. Cells that are merely about to be revealed don't count, since
// their word is still in flight.
void LetterGridLayout::CheckNewMatchAfterHint() {
  std::vector<const WordCells*> uncovered;
  for (const auto& entry : LevelPuzzle_CellDictionary) {
    // all_of is true for an empty row, hence the separate test for cells.
    const bool all = !entry.cells.empty() && std::all_of(entry.cells.begin(), entry.cells.end(),
                                                         [](const GameLetterGridCell* c) { return c->isReveal; });
    if (all) uncovered.push_back(&entry);
  }
  const bool newest = LevelIsNewest();
  bool starWord = false;
  auto* matched = MatchedWordHandler::Instance();
  for (const WordCells* entry : uncovered) {
    if (!matched || !matched->isNewMatchWord(entry->word)) continue;
    matched->AddWord(entry->word);
    // One newly matched answer with a star on its first cell is enough to choose the star delay,
    // and just on the newest level.
    if (newest && !starWord) starWord = entry->cells.front()->isStarWord;
  }
  // Asked after the AddWord calls, so that words added just now count towards completion.
  if (!LevelComplete()) return;
  // A found word still flying into its row completes the level when it lands; announcing it here
  // as well would record the level twice.
  const bool flying = std::any_of(allCells_.begin(), allCells_.end(),
                                  [](const GameLetterGridCell* c) { return c->isAboutToReveal && !c->isReveal; });
  if (flying) return;
  if (auto* hub = GameEventController::Instance()) {
    hub->LevelCompleted();
    hub->SwitchToCompleteGameScene(starWord ? kSwitchDelayAfterStar : kSwitchDelay);
  }
}

// Stores the partly uncovered answers. With TEA found and the T and A of TEAM shown, the texts are
// "TEAM" and "0,2". Found words are left out because revealLastMatchedWord fills them from the
// matched list.
void LetterGridLayout::SaveHintWordPiece() {
  std::vector<HintPiece> pieces;
  for (const auto& entry : LevelPuzzle_CellDictionary) {
    if (Found(entry.word)) continue;
    HintPiece piece{entry.word, {}};
    for (std::size_t i = 0; i < entry.cells.size(); ++i)
      if (entry.cells[i]->isReveal) piece.indices.push_back(static_cast<int>(i));
    if (!piece.indices.empty()) pieces.push_back(std::move(piece));
  }
  if (pieces.empty()) return;
  const auto [words, indices] = HintPieces::Format(pieces);
  engine::PlayerPrefs::SetString(GameData::HintWordSaveKey, words);
  engine::PlayerPrefs::SetString(GameData::HintWordIndexSaveKey, indices);
}

// Fills the saved letters into the present grid, so the rows must already be built. The words key
// alone decides whether there is anything to restore.
void LetterGridLayout::FetchSavedHintWord() {
  if (!engine::PlayerPrefs::HasKey(GameData::HintWordSaveKey)) return;
  int badIndices = 0;
  const auto pieces = HintPieces::Parse(engine::PlayerPrefs::GetString(GameData::HintWordSaveKey),
                                        engine::PlayerPrefs::GetString(GameData::HintWordIndexSaveKey), &badIndices);
  // Starts from the indices Parse rejected, so one unreadable index and one unknown word are
  // reported together as 2.
  int skipped = badIndices;
  for (const auto& piece : pieces) {
    const auto* cells = CellsOf(piece.word);
    if (!cells) {
      ++skipped;
      continue;
    }
    for (int index : piece.indices) {
      // The upper bound is enough here, as Parse has already dropped negative numbers.
      if (index >= static_cast<int>(cells->size())) {
        ++skipped;
        continue;
      }
      (*cells)[static_cast<std::size_t>(index)]->SetViewToFillLetter();
    }
  }
  // Only changed keys can name what the level does not have; the rest is restored.
  if (skipped > 0)
    engine::Log::Warning("LetterGridLayout: " + std::to_string(skipped) +
                         " saved hint pieces name a word or cell level " + std::to_string(LevelData.order) +
                         " does not have; they were skipped");
}

// Marks the star cells of the level's special word. Rows are compared with its upper-cased form,
// while the stored spelling decides how many cells are starred: "Tea" stars the T of TEA, "TEA"
// stars all three letters.
void LetterGridLayout::DetectiveStarWord() {
  auto* dictionary = WordDictionary::Instance();
  if (!dictionary) return;
  const auto special = dictionary->SpecialWordOf(LevelData.order);
  if (!special || special->empty()) return;
  const std::u16string upper = ToUpper(*special);
  for (const auto& entry : LevelPuzzle_CellDictionary) {
    if (entry.word != upper || entry.cells.empty()) continue;
    // A special word stored in upper case stars the whole answer; otherwise only its first letter.
    if (entry.word == *special)
      for (auto* cell : entry.cells) cell->SetIsStarWord();
    else
      entry.cells.front()->SetIsStarWord();
  }
}

// Pulses the cells of the one answer still open, one after another. A named call carries no cell,
// so the cells wait in attentionQueue_ and each call takes the front one. Four cells give four
// calls, at 0, 1, 2 and 3 steps.
void LetterGridLayout::HintLastWord() {
  auto* matched = MatchedWordHandler::Instance();
  if (!matched || matched->unMatchedLevelWord.size() != 1) return;
  const auto* cells = CellsOf(matched->unMatchedLevelWord.front());
  if (!cells) return;
  // Calls left from an earlier pulse would otherwise eat into the new queue and break its rhythm.
  CancelInvoke("LastWordAttention");
  attentionQueue_ = *cells;
  RegisterInvoke("LastWordAttention", [this] { NextAttention(); });
  for (std::size_t i = 0; i < cells->size(); ++i)
    Invoke("LastWordAttention", static_cast<float>(i) * kLastWordCellStep);
}

void LetterGridLayout::NextAttention() {
  if (attentionQueue_.empty()) return;
  GameLetterGridCell* cell = attentionQueue_.front();
  attentionQueue_.erase(attentionQueue_.begin());
  cell->SetViewToAttention();
}

// An empty result means that there is nothing to raise. For the star guide the first cell is
// enough to test, because DetectiveStarWord stars it in both of its cases.
std::u16string LetterGridLayout::GuideWordFor(const std::string& type) const {
  if (type == GuideType::FirstEnterGame1) return TutorialWords::First();
  if (type == GuideType::FirstEnterGame2) return TutorialWords::Second();
  if (type == GuideType::FirstMeetStarWord)
    for (const auto& entry : LevelPuzzle_CellDictionary)
      if (!entry.cells.empty() && entry.cells.front()->isStarWord) return entry.word;
  return {};
}

void LetterGridLayout::RaiseGuideCells(const std::u16string& word) {
  if (const auto* cells = CellsOf(word))
    for (auto* cell : *cells) cell->SetViewForGuideAppear();
}

void LetterGridLayout::LowerGuideCells(const std::u16string& word) {
  if (const auto* cells = CellsOf(word))
    for (auto* cell : *cells) cell->SetViewForGuideDismiss();
}

// Looks the word up when the delay is over instead of carrying it along, so a guide dismissed or a
// grid cleared in the meantime raises nothing.
void LetterGridLayout::RaiseSecondWord() {
  for (const auto& [type, word] : raisedGuideWords_)
    if (type == GuideType::FirstEnterGame2) RaiseGuideCells(word);
}

void LetterGridLayout::OnGuideViewPresent(const std::string& type) {
  if (!GuideType::FirstPlayGuide(type) && type != GuideType::FirstMeetStarWord) return;
  const std::u16string word = GuideWordFor(type);
  // An entry of the same type is replaced, because the dismissal lowers and removes just one.
  if (word.empty()) return;
  // Remembered, so that the dismissal lowers the very cells that were raised.
  std::erase_if(raisedGuideWords_, [&](const auto& p) { return p.first == type; });
  raisedGuideWords_.emplace_back(type, word);
  // The word is on record before the delayed call is set, as RaiseSecondWord reads it from there.
  if (type == GuideType::FirstEnterGame2)
    Invoke("GuideSecondWordAppear", 0.1f, [this] { RaiseSecondWord(); });
  else
    RaiseGuideCells(word);
}

void LetterGridLayout::OnGuideViewDismiss(const std::string& type) {
  if (type.empty()) return;
  // A dismissal within the 0.1 s delay must also stop the raise, or the cells would come up after
  // their guide has gone.
  if (type == GuideType::FirstEnterGame2) CancelInvoke("GuideSecondWordAppear");
  for (auto it = raisedGuideWords_.begin(); it != raisedGuideWords_.end(); ++it) {
    if (it->first != type) continue;
    LowerGuideCells(it->second);
    // The erase invalidates the iterator, so the loop is left at once.
    raisedGuideWords_.erase(it);
    return;
  }
}

// Uncovers a whole answer that is not yet found, chosen by chance. No coins are taken here, and
// the match check and save follow in the same order as for a single letter.
void LetterGridLayout::RandomRevealOneWord() {
  if (LevelComplete()) return;
  std::vector<std::u16string> open;
  for (const auto& entry : LevelPuzzle_CellDictionary)
    if (!Found(entry.word)) open.push_back(entry.word);
  if (open.empty()) return;
  // A shuffle from the back: with three words, k runs 3, then 2, and each step swaps the last open
  // place with one at or before it. The word that ends up in front is taken.
  for (std::size_t k = open.size(); k >= 2; --k) {
    const auto j = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(k)));
    std::swap(open[k - 1], open[j]);
  }
  if (const auto* cells = CellsOf(open.front()))
    for (auto* cell : *cells) cell->Hint();
  CheckNewMatchAfterHint();
  SaveHintWordPiece();
}

}  // namespace game
