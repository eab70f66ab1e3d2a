/*
 * Builds a level's answer grid from pooled cells and shows found words in it. SetSubviewLayout
 * returns the old cells, lays out a row per answer, then restores stars, found words and saved
 * hints; after that, events from the word judge, the hub and the guide relay drive the changes.
 * The same cells are reachable by coordinate, by word and through a flat list, and ReturnAllCell
 * must empty all three together, or they would point at cells the pool may hand out again.
 */
#include "game/play/LetterGridLayout.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/View.h"
#include "game/content/ColorConfig.h"
#include "game/content/Utf16.h"
#include "game/play/CellsizeCalctor.h"
#include "game/play/FlyWordController.h"
#include "game/play/GameLetterGridCell.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/play/PlayerCoinManager.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "game/ui/GUINode.h"
#include "game/ui/ObjectPoolSimple.h"

namespace game {
namespace {

// With no matched-word handler each answer counts as still open.
bool Found(const std::u16string& word) {
  auto* matched = MatchedWordHandler::Instance();
  return matched && !matched->isNewMatchWord(word);
}

engine::Color SeriesColor() {
  if (auto* colors = ColorConfig::Instance()) return colors->currentSeriesColor();
  return engine::Color::White();
}

}  // namespace

// Supplies what the scene lacks, a size calculator, a container and a cell pool, because the
// layout uses the first two without a null check.
void LetterGridLayout::Awake() {
  if (!CellsizeCalctor::Instance()) GetView()->AddComponent<CellsizeCalctor>();
  if (!containerTransform) {
    containerTransform = engine::View::Create("Container", GetView());
    engine::Log::Warning("LetterGridLayout: no cell container in the scene; one was made");
  }
  if (!objectPool) {
    auto* poolView = engine::View::Create("CellPool", GetView());
    // Switched off, so that views kept beneath it aren't drawn.
    poolView->SetActive(false);
    objectPool = poolView->AddComponent<ObjectPoolSimple>();
    objectPool->viewTemplate = kCellTemplate;
  }
  RegisterInvoke("HideHintObject", [this] { HideHintObject(); });
}

void LetterGridLayout::Start() {
  if (auto* hub = GameEventController::Instance())
    ForLife(hub->onWordCollectCompleted.Add(this, &LetterGridLayout::disableButtonOnGameComplete));
  else
    engine::Log::Warning("LetterGridLayout: no event hub; grid taps stay on after the last word");
  if (auto* relay = GUIEventHandler::Instance()) {
    ForLife(relay->onGuideViewPresent.Add(this, &LetterGridLayout::OnGuideViewPresent));
    ForLife(relay->onGuideViewDismiss.Add(this, &LetterGridLayout::OnGuideViewDismiss));
  }
  SubscribeToJudgement();
}

// An effect cut off by leaving the screen would otherwise still be showing on the return.
void LetterGridLayout::OnDisable() { HideHintObject(); }

// --- layout ---

void LetterGridLayout::SetSubviewLayout(const WordLevel& level) {
  const engine::Vec2 area = GetView()->Size();
  maxGridLayoutWidth = area.x;
  // One gap is kept free at the top and one at the bottom: a height of 600 with gaps of 10 leaves
  // 580.
  maxGridLayoutHeight = area.y - 2 * CellSpaceY;
  // Set before the steps at the end, since the newest-level test, the star lookup and the hint
  // warning read the level's order from here.
  LevelData = level;

  std::vector<std::int32_t> lengths;
  for (const auto& item : level.puzzleItems) lengths.push_back(static_cast<std::int32_t>(item.puzzle.size()));

  // The container gets its size before it is handed to the calculator.
  containerTransform->SetSize({maxGridLayoutWidth, maxGridLayoutHeight});
  auto* calc = CellsizeCalctor::Instance();
  calc->calculateLayoutData(lengths, containerTransform);
  layoutrows_ = calc->layoutrows;
  // The old cells go back before new ones are taken, so the pool can reuse them for this level.
  ReturnAllCell();

  const engine::Color fill = SeriesColor();
  // Cells are drawn at design size and scaled: a calculated size of half the design size gives
  // 0.5.
  const float scale = calc->cellSize / GameLetterGridCell::kDesignSize;
  for (std::size_t i = 0; i < level.puzzleItems.size(); ++i) {
    const std::u16string& word = level.puzzleItems[i].puzzle;
    WordCells entry{word, {}};
    for (std::size_t j = 0; j < word.size(); ++j) {
      engine::View* view = objectPool ? objectPool->New() : nullptr;
      auto* cell = view ? view->GetComponent<GameLetterGridCell>() : nullptr;
      if (!cell) {
        engine::Log::Error("LetterGridLayout: no cell view from the pool (template " + kCellTemplate + ")");
        if (view) objectPool->Return(view);
        continue;
      }
      levelCellDic[Coordinate2D{static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)}] = cell;
      allCells_.push_back(cell);
      view->SetParent(containerTransform, false);
      view->SetLocalScale({scale, scale, 1});
      view->SetAnchoredPosition(calc->positions[i][j]);
      // A pooled cell may have served another level, so it is reset before it gets its new letter.
      cell->Reset();
      entry.cells.push_back(cell);
      cell->SetViewToOrigin(word.substr(j, 1), fill, false);
    }
    // The second row stays visible and is still returned to the pool, as its cells are in
    // allCells_, but lookups by word reach just the first row.
    if (CellsOf(word)) {
      // A level file has no duplicate answers; the first row keeps the word.
      engine::Log::Error("LetterGridLayout: the answer " + ToUtf8(word) + " stands twice in level " +
                         std::to_string(level.order));
      continue;
    }
    LevelPuzzle_CellDictionary.push_back(std::move(entry));
  }

  buttonCanResponse = true;
  // These steps need the finished dictionary, since they find their cells by word. Stars are set
  // on the newest level alone; RandomRevealOneLetter pays for a star cell without asking which
  // level it is on, so this condition is what keeps replayed levels from paying star coins through
  // bought letters.
  if (LevelIsNewest()) DetectiveStarWord();
  revealLastMatchedWord();
  FetchSavedHintWord();
}

void LetterGridLayout::ShowLetterGridWithAnimation() {
  for (auto* cell : allCells_) cell->ViewWillAppear();
}

void LetterGridLayout::HideLetterGridWithAnimation() {
  if (!GetView()->ActiveInHierarchy()) return;
  // A second request restarts the sequence from the bottom row instead of running two side by
  // side.
  if (hideRoutine_) StopCoroutine(hideRoutine_);
  hideRoutine_ = StartCoroutine(HideRowByRow());
}

engine::Routine LetterGridLayout::HideRowByRow() {
  // The bottom rows leave first; row i of every column at once.
  const std::int32_t rows = layoutrows_;
  for (std::int32_t i = rows - 1; i >= 0; --i) {
    // The coordinate's x is the answer's index, and the answers fill columns of this many rows.
    // With 4 rows, answers 1 and 5 both give remainder 1 and leave together.
    for (const auto& [coordinate, cell] : levelCellDic)
      if (coordinate.x % rows == i) cell->ViewWillDisappear();
    co_await engine::WaitForSeconds{kRowLeaveSeconds};
  }
  hideRoutine_ = 0;
}

// Empties the grid. The delayed calls are cancelled first, as they would act on cells that no
// longer belong to this level. Forgetting the raised guide words means that a later dismissal
// doesn't touch the new level's cells.
void LetterGridLayout::ReturnAllCell() {
  CancelInvoke("LastWordAttention");
  attentionQueue_.clear();
  CancelInvoke("GuideSecondWordAppear");
  for (auto* cell : allCells_)
    if (objectPool) objectPool->Return(cell->GetView());
  allCells_.clear();
  levelCellDic.clear();
  LevelPuzzle_CellDictionary.clear();
  raisedGuideWords_.clear();
}

// Shows the hint effect over the given cell. Turning the view off and on again starts it afresh
// even if it is still showing for an earlier cell.
void LetterGridLayout::HintOnCell(engine::View* t) {
  if (!hintObjectRect || !t) return;
  GUINode::SafeSetActive(hintObjectRect, false);
  hintObjectRect->SetPosition(t->Position());
  // The effect is drawn for a cell of design size; it follows the level's cell size.
  if (auto* calc = CellsizeCalctor::Instance(); calc && calc->cellSize > 0) {
    const float s = calc->cellSize / GameLetterGridCell::kDesignSize;
    hintObjectRect->SetLocalScale({s, s, 1});
  }
  hintObjectRect->SetAsLastSibling();
  GUINode::SafeSetActive(hintObjectRect, true);
  // The hide set for an earlier hint would cut this one short.
  CancelInvoke("HideHintObject");
  Invoke("HideHintObject", kHintEffectSeconds);
}

void LetterGridLayout::HideHintObject() { GUINode::SafeSetActive(hintObjectRect, false); }

void LetterGridLayout::disableButtonOnGameComplete() { buttonCanResponse = false; }

// Null when the level has no such answer. The pointer leads into the dictionary, so it must not be
// kept across a new layout or ReturnAllCell.
const std::vector<GameLetterGridCell*>* LetterGridLayout::CellsOf(const std::u16string& word) const {
  for (const auto& entry : LevelPuzzle_CellDictionary)
    if (entry.word == word) return &entry.cells;
  return nullptr;
}

GameLetterGridCell* LetterGridLayout::CellAt(Coordinate2D c) const {
  auto it = levelCellDic.find(c);
  return it == levelCellDic.end() ? nullptr : it->second;
}

// Without game data no level counts as the newest, so no stars are set or paid by the layout.
bool LetterGridLayout::LevelIsNewest() const {
  auto* data = GameData::Instance();
  return data && LevelData.order == data->UnlockLevel();
}

bool LetterGridLayout::LevelComplete() const {
  auto* matched = MatchedWordHandler::Instance();
  return matched && matched->levelCompleted();
}

// --- evaluation ---

void LetterGridLayout::OnNewAnswerMatch(const std::u16string& word) {
  // The judge reports a newly found answer here. Its cells are marked, then flown into, and on the
  // newest level their stars are paid.
  const auto* found = CellsOf(word);
  if (!found) {
    engine::Log::Warning("LetterGridLayout: " + ToUtf8(word) + " has no row in the grid");
    return;
  }
  // A copy, so the list stays usable even if the dictionary changes during the calls below.
  const std::vector<GameLetterGridCell*> cells = *found;
  // Marked before anything else happens: NextHintCell then doesn't sell these letters, and
  // CheckNewMatchAfterHint leaves the completion to the landing.
  for (auto* cell : cells) cell->MarkAsRevealBeforeAnimationComplete();
  CheckUnexpectedMatchWord();
  FlyWordIntoCells(cells);
  if (!LevelIsNewest()) return;
  // Stars still hidden fly to the coin counter together; hinted ones were paid already.
  int stars = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i]->isReveal || !cells[i]->isStarWord) continue;
    // The stars start 0.1 s apart by letter position, so one on the third letter waits 0.2 s.
    cells[i]->AnimateStar(static_cast<float>(i) * 0.1f);
    ++stars;
  }
  if (stars > 0) {
    if (auto* coins = PlayerCoinManager::Instance())
      coins->PlayerRevealStarWord(stars);
    else
      engine::Log::Error("LetterGridLayout: no coin manager; star coins are not paid");
  }
}

// Adds answers whose cells are all shown or about to be, yet which aren't among the found words.
// They are collected first and asked about again just before being added.
void LetterGridLayout::CheckUnexpectedMatchWord() {
  std::vector<std::u16string> complete;
  for (const auto& entry : LevelPuzzle_CellDictionary) {
    if (Found(entry.word)) continue;
    const bool all = std::all_of(entry.cells.begin(), entry.cells.end(),
                                 [](const GameLetterGridCell* c) { return c->isReveal || c->isAboutToReveal; });
    if (all && !entry.cells.empty()) complete.push_back(entry.word);
  }
  auto* matched = MatchedWordHandler::Instance();
  for (const auto& word : complete)
    if (matched && matched->isNewMatchWord(word)) matched->AddWord(word);
}

void LetterGridLayout::OnMatchedWordMatchAgain(const std::u16string& word) {
  if (const auto* cells = CellsOf(word))
    for (auto* cell : *cells) cell->shakeAnimation();
}

// Shows the words found earlier in this level directly as filled letters, with no flight and no
// star payment.
void LetterGridLayout::revealLastMatchedWord() {
  auto* matched = MatchedWordHandler::Instance();
  if (!matched) return;
  for (const auto& word : matched->matchedLevelWord)
    if (const auto* cells = CellsOf(word))
      for (auto* cell : *cells) cell->SetViewToFillLetter();
}

}  // namespace game

namespace game {

void LetterGridLayout::FlyWordIntoCells(const std::vector<GameLetterGridCell*>& cells) {
  if (auto* fly = FlyWordController::Instance()) {
    fly->AnimationWordToCell(cells);
    return;
  }
  // Without the fly slots the word lands at once, and completion is checked as after a flight.
  engine::Log::Warning("LetterGridLayout: no flying-word controller; the word is shown at once");
  for (auto* cell : cells) cell->SetViewToFillLetter();
  // The hub must still hear of a landing, because CheckNewMatchAfterHint stays silent about
  // completion while a word is in flight.
  if (auto* hub = GameEventController::Instance()) hub->OnAddWordAnimationComplete(0.5f);
}

// Connects the grid to the judge's two outcomes: a new answer is flown in, a repeated one shakes
// its row.
void LetterGridLayout::SubscribeToJudgement() {
  auto* judge = PickupedLetterHandler::Instance();
  if (!judge) {
    engine::Log::Warning("LetterGridLayout: no word judge; found words will not show in the grid");
    return;
  }
  ForLife(judge->onPickupNewLevelWord.Add(this, &LetterGridLayout::OnNewAnswerMatch));
  ForLife(judge->onPickupExistedLevelWord.Add(this, &LetterGridLayout::OnMatchedWordMatchAgain));
}

}  // namespace game
