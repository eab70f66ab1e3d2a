// Chapter and level selection: what the lists show, where taps lead, and replaying finished
// levels without losing the player's place.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/draw/Drawables.h"
#include "game/play/GameLetterGridCell.h"
#include "game/screens/ChapterCell.h"
#include "game/screens/ChapterInfo.h"
#include "game/screens/ChapterListView.h"
#include "game/screens/LevelCell.h"
#include "game/screens/LevelReplay.h"
#include "game/screens/LevelSelectView.h"
#include "game/screens/SelectChapterViewController.h"
#include "game/screens/VerticalScroller.h"
#include "game/state/KeptLevelProgress.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::ChapterInfo;
using game::SceneType;
using testsupport::ScreenTestWorld;
using State = game::ChapterInfo::State;

// Checks the chapter arithmetic first, then the chapter and level lists built on it, and last how
// replays of finished levels leave the player's own place alone. The screen tests set the
// progress, start the world, and reach the lists as a player would: home, play, the chapter
// button, a chapter card, a level cell. Results are read from the presented screen, the cells and
// the stored keys. Two levels matter throughout: the one being played, which a replay moves, and
// the unlock level, which a replay must leave where it was.
TEST(ChapterInfo, RangesOfTheChapters) {
  // The cases fit chapters of 5 levels for 0 and 1, 10 for 2 to 5, and 20 from 6 on. Chapter 70
  // thus starts at 51 + 64 * 20 = 1331. Indexes count from 0, levels from 1.
  const struct {
    int chapter, first, last;
  } cases[] = {{0, 1, 5}, {1, 6, 10}, {2, 11, 20}, {5, 41, 50}, {6, 51, 70}, {7, 71, 90}, {70, 1331, 1350}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChapterInfo::FirstLevel(c.chapter), c.first) << c.chapter;
    EXPECT_EQ(ChapterInfo::LastLevel(c.chapter), c.last) << c.chapter;
    EXPECT_EQ(ChapterInfo::ChapterOf(c.first), c.chapter);
    EXPECT_EQ(ChapterInfo::ChapterOf(c.last), c.chapter);
  }
  // The last three levels of a list are never played: 60 levels offer 1 to 57, seven chapters.
  EXPECT_EQ(ChapterInfo::ChapterCount(60), 7);
  // Chapter 6 runs from 51 to 70, but only 51 to 57 can be played in a list of 60, which leaves 7.
  EXPECT_EQ(ChapterInfo::PlayableLevelsIn(6, 60), 7);
  // 53 levels offer 1 to 50, which ends exactly with chapter 5, so no empty seventh chapter may
  // appear. Three levels offer none at all.
  EXPECT_EQ(ChapterInfo::ChapterCount(53), 6);
  EXPECT_EQ(ChapterInfo::ChapterCount(3), 0);
  // The second argument is the player's next level. At 11, chapter 1 (6 to 10) is behind the
  // player, chapter 2 starts at that very level, and chapter 3 is still ahead.
  EXPECT_EQ(ChapterInfo::StateOf(1, 11), State::Finished);
  EXPECT_EQ(ChapterInfo::StateOf(2, 11), State::Current);
  EXPECT_EQ(ChapterInfo::StateOf(3, 11), State::Locked);
  // The next level itself is not finished: at 14 only 11, 12 and 13 count.
  EXPECT_EQ(ChapterInfo::FinishedLevelsIn(2, 14), 3);
}

// Home, then the chapter list through the play screen's level button.
void OpenChapters(ScreenTestWorld& w) {
  // Needs home to be presented with a level that can be played, since the way to the list leads
  // through the play screen.
  w.PlayFromHome();
  w.Tap(w.playView.chapterButton);
  // A failed ASSERT in a helper only returns from the helper; the calling test goes on and fails
  // at its own checks.
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::ChapterSelect; }, 1.0));
  w.Settle();
}

TEST(ChapterSelect, CardsShowTheirRangeProgressAndState) {
  ScreenTestWorld w;
  w.SetProgress(14);
  w.Start();
  OpenChapters(w);
  auto* list = w.chapters.list;
  EXPECT_EQ(list->ChapterCount(), 7);
  EXPECT_EQ(w.chapters.headerText->text(), "Level 14");
  // The last case shows the end of the list: chapter 6 is cut to 51-57 and counts 7 levels, not
  // its full 20.
  const struct {
    int chapter;
    State state;
    const char* range;
    const char* progress;
  } cases[] = {{0, State::Finished, "Level 1-5", "5/5"},
               {2, State::Current, "Level 11-20", "3/10"},
               {3, State::Locked, "Level 21-30", "0/10"},
               {6, State::Locked, "Level 51-57", "0/7"}};
  for (const auto& c : cases) {
    // Cards are reused, so a chapter out of view has no cell; scrolling to it first is what makes
    // the lookup below succeed.
    list->ScrollToChapter(c.chapter);
    game::ChapterCell* cell = list->CellForChapter(c.chapter);
    ASSERT_NE(cell, nullptr) << c.chapter;
    EXPECT_EQ(cell->state, c.state) << c.chapter;
    EXPECT_EQ(cell->rangeText->text(), c.range);
    EXPECT_EQ(cell->progressText->text(), c.progress);
    // The card's number counts from 1 while the chapter index counts from 0.
    EXPECT_EQ(cell->numberText->text(), std::to_string(c.chapter + 1));
    EXPECT_EQ(cell->lockedIcon->ActiveSelf(), c.state == State::Locked);
    EXPECT_EQ(cell->finishedIcon->ActiveSelf(), c.state == State::Finished);
  }
}

TEST(ChapterSelect, LockedChapterStaysAndAnOpenOneShowsItsLevels) {
  ScreenTestWorld w;
  w.SetProgress(14);
  w.Start();
  OpenChapters(w);
  auto* list = w.chapters.list;
  // Chapter 3 starts at level 21, beyond the player's 14, so its card is locked and the tap must
  // leave the list on screen.
  list->ScrollToChapter(3);
  w.World().Step();
  w.Tap(list->CellForChapter(3)->GetView());
  w.Settle();
  EXPECT_EQ(w.Presented(), SceneType::ChapterSelect);

  list->ScrollToChapter(2);
  // One step after the scroll, so that the card is in its new place before the tap aims at its
  // middle.
  w.World().Step();
  w.Tap(list->CellForChapter(2)->GetView());
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::LevelSelect; }, 1.0));
  w.Settle();
  auto* levels = w.levels.view;
  EXPECT_EQ(levels->Chapter(), 2);
  EXPECT_EQ(levels->rangeText->text(), "Level 11-20");
  EXPECT_EQ(levels->progressText->text(), "3/10");
  EXPECT_EQ(w.levels.background->sprite(), "bg/bgi2");
  int shown = 0;
  // Counts the active cells. The view may own more cells than the chapter has levels; those left
  // over must be hidden, so chapter 2 shows exactly 10.
  for (auto* cell : levels->cells) shown += cell->GetView()->ActiveSelf();
  EXPECT_EQ(shown, 10);
  EXPECT_EQ(levels->CellForLevel(12)->state, State::Finished);
  EXPECT_TRUE(levels->CellForLevel(12)->checkBadge->ActiveSelf());
  EXPECT_EQ(levels->CellForLevel(14)->state, State::Current);
  EXPECT_TRUE(levels->CellForLevel(14)->ring->ActiveSelf());
  EXPECT_EQ(levels->CellForLevel(15)->state, State::Locked);
  // A locked level shows no number at all, not a greyed one.
  EXPECT_EQ(levels->CellForLevel(15)->numberText->text(), "");

  // Back goes to the chapter list, and back again home.
  w.shell.viewController->GoBack();
  w.Settle();
  EXPECT_EQ(w.Presented(), SceneType::ChapterSelect);
  w.shell.viewController->GoBack();
  w.Settle();
  EXPECT_EQ(w.Presented(), SceneType::Home);
}

// Level select for a chapter, opened through the chapter list.
void OpenLevels(ScreenTestWorld& w, int chapter) {
  // The chapter must not be locked: a tap on a locked card stays on the list, and the wait for the
  // level screen would fail.
  OpenChapters(w);
  w.chapters.list->ScrollToChapter(chapter);
  w.World().Step();
  w.Tap(w.chapters.list->CellForChapter(chapter)->GetView());
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::LevelSelect; }, 1.0));
  w.Settle();
}

TEST(LevelSelect, LockedLevelDoesNothingAndTheNextLevelPlaysAsUsual) {
  ScreenTestWorld w;
  w.SetProgress(14);
  w.Start();
  OpenLevels(w, 2);
  // Level 16 is past the player's 14, so the tap must neither switch screens nor start anything.
  w.Tap(w.levels.view->CellForLevel(16)->GetView());
  w.Settle();
  EXPECT_EQ(w.Presented(), SceneType::LevelSelect);
  w.Tap(w.levels.view->CellForLevel(14)->GetView());
  w.Settle();
  EXPECT_EQ(w.Presented(), SceneType::GamePlay);
  EXPECT_EQ(w.CurrentLevel(), 14);
  // Picking the unlock level itself is normal play; only a level before it counts as a replay.
  EXPECT_FALSE(game::LevelReplay::Replaying());
}

TEST(LevelSelect, ReplayingAFinishedLevelKeepsThePlayersPlace) {
  ScreenTestWorld w;
  w.SetProgress(14);
  w.Start();
  OpenLevels(w, 2);
  w.Tap(w.levels.view->CellForLevel(12)->GetView());
  w.Settle();
  ASSERT_EQ(w.Presented(), SceneType::GamePlay);
  EXPECT_EQ(w.CurrentLevel(), 12);
  // During a replay the two stored levels part: the level being played becomes 12 while the unlock
  // level stays at 14.
  EXPECT_EQ(w.PlayingLevel(), 12);
  EXPECT_EQ(w.UnlockLevel(), 14);
  EXPECT_TRUE(game::LevelReplay::Replaying());
  EXPECT_EQ(w.play.levelText->text(), "Level 12");

  // Replayed, it goes on to 13, also a replay; then 14 is the player's own level again.
  w.CompleteLevelWithHints();
  w.WaitForPart(3);
  // Completing 12 must not pull the unlock level back to 13.
  EXPECT_EQ(w.UnlockLevel(), 14);
  // Tapped as soon as it shows, still within the switch lock: the tap waits for the lock.
  w.Tap(w.complete.nextButton);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  w.Settle();
  EXPECT_EQ(w.CurrentLevel(), 13);
  w.CompleteLevelWithHints();
  w.WaitForPart(3);
  w.Tap(w.complete.nextButton);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  w.Settle();
  EXPECT_EQ(w.CurrentLevel(), 14);
  // The replay ends by itself when play reaches the unlock level, so completing 14 below advances
  // the player to 15 as usual.
  EXPECT_FALSE(game::LevelReplay::Replaying());
  w.CompleteLevelWithHints();
  w.WaitForPart(3);
  EXPECT_EQ(w.UnlockLevel(), 15);
  // The kept frontier is needed only while a replay runs; a key left behind could later be taken
  // for a replay still going on.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::LevelReplay::FrontierKey));
}

// Letters showing on the grid: found rows and hint letters paid for.
int ShownLetters(const ScreenTestWorld& w) {
  int shown = 0;
  // Needs a level on the grid. Rows can hold null cells, which are skipped.
  for (const auto& row : w.grid()->LevelPuzzle_CellDictionary)
    for (auto* cell : row.cells) shown += cell && cell->LetterShown() ? 1 : 0;
  return shown;
}

// The per-level keys of the store (absent keys stay absent).
std::map<std::string, std::string> SavedLevelProgress() {
  // Holds only keys that are present, so comparing two of these maps finds a changed value, a lost
  // key and an added key alike.
  std::map<std::string, std::string> out;
  for (const std::string& key : {game::GameData::matchLevelWordKey, game::GameData::HintWordSaveKey,
                                 game::GameData::HintWordIndexSaveKey, game::GameData::bonusDictionaryWordKey})
    if (engine::PlayerPrefs::HasKey(key)) out[key] = engine::PlayerPrefs::GetString(key);
  return out;
}

TEST(LevelSelect, AReplayKeepsTheNewestLevelsRowsHintsAndBonusWordsUntilThePlayerIsBack) {
  // Three ways from a replay back to level 14: choosing it in the list, finishing 13 and going on,
  // or restarting the game and pressing play on home.
  enum class Back { PickedInLevelSelect, ReplayOfTheLevelBeforeCompleted, HomesPlayAfterARestart };
  for (Back back : {Back::PickedInLevelSelect, Back::ReplayOfTheLevelBeforeCompleted, Back::HomesPlayAfterARestart}) {
    SCOPED_TRACE(static_cast<int>(back));
    ScreenTestWorld w;
    w.SetProgress(14);
    // Coins for the hint letter revealed below, which is paid for.
    w.SetCoins(500);
    w.Start();
    w.PlayFromHome();
    ASSERT_EQ(w.CurrentLevel(), 14);
    // One answer found, a bonus word, and a hint letter paid for.
    ASSERT_TRUE(w.SwipeWord(testsupport::Packs::Answers(14)[0]));
    w.World().RunFor(1.0);
    ASSERT_TRUE(w.SwipeWord(testsupport::Packs::BonusWord(14)));
    w.World().RunFor(1.0);
    w.grid()->RandomRevealOneLetter();
    w.World().RunFor(2.0);
    const int shown = ShownLetters(w);
    // Three letters of the answer found plus the one hint letter. The bonus word adds nothing to
    // the grid.
    ASSERT_EQ(shown, 4);
    const auto saved = SavedLevelProgress();
    ASSERT_EQ(saved.size(), 4u) << "rows, hint words, hint places and bonus words are saved";

    w.GoTo(SceneType::Home);
    // Level 13 is used where the replay gets completed, because the next button then leads
    // straight to 14. The other two ways leave the replay unfinished, so 12 does as well.
    const int replayed = back == Back::ReplayOfTheLevelBeforeCompleted ? 13 : 12;
    OpenLevels(w, 2);
    w.Tap(w.levels.view->CellForLevel(replayed)->GetView());
    ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
    w.Settle();
    ASSERT_EQ(w.CurrentLevel(), replayed);
    EXPECT_EQ(ShownLetters(w), 0) << "the replay starts clean";

    switch (back) {
      case Back::PickedInLevelSelect:
        w.GoTo(SceneType::Home);
        OpenLevels(w, 2);
        w.Tap(w.levels.view->CellForLevel(14)->GetView());
        break;
      case Back::ReplayOfTheLevelBeforeCompleted:
        w.CompleteLevelWithHints();
        w.WaitForPart(3);
        w.Tap(w.complete.nextButton);
        break;
      case Back::HomesPlayAfterARestart:
        // Restarts in the middle of the replay, so the progress of level 14 must have been kept in
        // the store; a copy in memory would be lost here.
        w.Restart();
        w.Tap(w.home.playButton);
        break;
    }
    ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
    w.Settle();
    ASSERT_EQ(w.CurrentLevel(), 14);
    // Compares the whole maps: the replay's own rows and hints must not have replaced or joined
    // what was saved for level 14.
    EXPECT_EQ(SavedLevelProgress(), saved);
    EXPECT_EQ(ShownLetters(w), shown);
    const auto& bonus = game::WordDictionary::Instance()->playerDiscoveredBonusWord;
    // The list in memory must be restored too, with the word in it exactly once.
    EXPECT_EQ(bonus, std::vector<std::u16string>{testsupport::Packs::BonusWord(14)});
    // Once the progress is handed back, the kept copy must be gone, or it could be put back a
    // second time over newer progress.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::KeptLevelProgress::LevelKey));
  }
}

TEST(LevelSelect, ReplayInterruptedByARestartStillKnowsTheFrontier) {
  ScreenTestWorld w;
  w.SetProgress(14);
  w.Start();
  OpenLevels(w, 2);
  w.Tap(w.levels.view->CellForLevel(11)->GetView());
  w.Settle();
  ASSERT_EQ(w.CurrentLevel(), 11);
  // Completing a replayed level moves both level keys to 12; the kept frontier puts 14 back.
  w.CompleteLevelWithHints();
  // Restarts from the level-complete screen, before the next button is pressed, so nothing but the
  // store can tell the new run where the player was.
  w.Restart();
  // The two levels still differ after the restart: 12 is the next level of the replay, 14 the
  // player's own, and home's label follows the second.
  EXPECT_EQ(w.PlayingLevel(), 12);
  EXPECT_EQ(w.UnlockLevel(), 14);
  EXPECT_EQ(w.home.levelText->text(), "Level 14");
  // Home's play button returns to the player's own level.
  w.PlayFromHome();
  EXPECT_EQ(w.CurrentLevel(), 14);
  EXPECT_FALSE(game::LevelReplay::Replaying());
}

TEST(ChapterSelect, ListScrollsUnderTheFingerAndReusesItsCards) {
  testsupport::Packs content = testsupport::Packs::Numbered();
  content = testsupport::Packs::Numbered(400);  // 24 chapters
  ScreenTestWorld w(content);
  w.SetProgress(3);
  w.Start();
  OpenChapters(w);
  auto* list = w.chapters.list;
  auto* scroller = w.chapters.scroller;
  ASSERT_EQ(list->ChapterCount(), 24);
  // 400 levels offer 1 to 397, which reach into chapter 23, the 24th. Fewer cells than chapters
  // means that cards are reused while scrolling.
  EXPECT_LT(list->Cells().size(), 24u);
  EXPECT_FLOAT_EQ(scroller->Offset(), 0.f);

  // A drag upwards over the cards.
  engine::Input::PointerDown({540, 500});
  w.World().Step();
  // Moves 40 units a step for 30 steps, from 500 to 1700. Small steps with a frame after each make
  // this a drag and not a jump.
  for (int i = 1; i <= 30; ++i) {
    engine::Input::PointerMove({540, 500.f + 40.f * static_cast<float>(i)});
    w.World().Step();
  }
  engine::Input::PointerUp({540, 1700});
  w.World().Step();
  // Time for the motion after the release to run out before the offset is read.
  w.World().RunFor(1.5);
  // No card took the drag as a tap; the list moved and shows later chapters.
  EXPECT_EQ(w.Presented(), SceneType::ChapterSelect);
  // The finger travelled 1200 units; asking for more than 1000 leaves some slack.
  EXPECT_GT(scroller->Offset(), 1000.f);
  EXPECT_LE(scroller->Offset(), scroller->MaxOffset());
  EXPECT_EQ(list->CellForChapter(0), nullptr);
  // The cast drops the fraction: an offset of 1190 gives (1190 - 40) / 230 = 5, and the next line
  // asks for chapter 6. Taking the one after keeps the check off a card at the very edge.
  const int firstShown = static_cast<int>((scroller->Offset() - 40) / 230);
  EXPECT_NE(list->CellForChapter(firstShown + 1), nullptr);

  // Flung past the end, it springs back.
  scroller->SetOffset(scroller->MaxOffset());
  engine::Input::PointerDown({540, 500});
  w.World().Step();
  for (int i = 1; i <= 10; ++i) {
    engine::Input::PointerMove({540, 500.f + 60.f * static_cast<float>(i)});
    w.World().Step();
  }
  // Read while the finger is still down: a held drag may pull the list past its end, and only the
  // release lets it spring back.
  EXPECT_GT(scroller->Offset(), scroller->MaxOffset());
  engine::Input::PointerUp({540, 1100});
  w.World().RunFor(1.5);
  // The spring must end exactly on the limit, where the last chapter, index 23, has its card.
  EXPECT_FLOAT_EQ(scroller->Offset(), scroller->MaxOffset());
  EXPECT_NE(list->CellForChapter(23), nullptr);
}

TEST(ChapterSelect, HeaderPlaysThePlayersOwnLevelEvenDuringAReplay) {
  ScreenTestWorld w;
  w.SetProgress(14);
  w.Start();
  // Starts the replay directly, without going through the lists. It has to come before the switch,
  // so that the play screen opens with level 12.
  ASSERT_TRUE(game::LevelReplay::StartLevel(12));
  w.manager()->SwitchToPlayGameScene();
  w.Settle();
  ASSERT_EQ(w.CurrentLevel(), 12);
  w.Tap(w.playView.chapterButton);
  w.Settle();
  ASSERT_EQ(w.Presented(), SceneType::ChapterSelect);
  // The header follows the unlock level, not the level being played, so it reads 14 while 12 is
  // open. Its button must lead to that same level and end the replay.
  EXPECT_EQ(w.chapters.headerText->text(), "Level 14");
  w.Tap(w.chapters.playNext);
  w.Settle();
  EXPECT_EQ(w.Presented(), SceneType::GamePlay);
  EXPECT_EQ(w.CurrentLevel(), 14);
  EXPECT_FALSE(game::LevelReplay::Replaying());
}

TEST(ChapterSelect, LayerIsPutAwayTwoSecondsAfterItIsMadeUnlessShowing) {
  ScreenTestWorld w;
  w.Start();
  // Made and shown at once: the layer stays.
  w.PlayFromHome();
  w.Tap(w.playView.chapterButton);
  // 2.5 s takes the clock past the two-second mark with the list on screen, so the layer must
  // still be active and its controller must still report it as showing.
  w.World().RunFor(2.5);
  EXPECT_EQ(w.Presented(), SceneType::ChapterSelect);
  EXPECT_TRUE(w.chapters.root->ActiveSelf());
  EXPECT_TRUE(w.chapters.controller->Showing());
}

}  // namespace
