// Hints on the real grid: the position-major order, the price check, the half price, the saved
// pieces and what a restore skips, the star letters, the last-word pulse, the tutorial cells and
// the whole-word reveal of the test mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/store/PreferenceStore.h"
#include "game/play/GameLetterGridCell.h"
#include "game/play/HintPieces.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/MatchedWordHandler.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::GameData;
using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

// Counts plays in the silent audio log whose full path equals "AudioClip/" plus the given name, so
// callers pass the bare clip name. The log runs from the last Clear(), which StartOn calls once
// the screen is open.
int Played(const std::string& clip) {
  int n = 0;
  for (const auto& p : engine::SilentAudio::Played()) n += p.clip == "AudioClip/" + clip ? 1 : 0;
  return n;
}

float Coins() { return GameData::Instance()->CoinBalance(); }

class HintTest : public ::testing::Test {
 protected:
  // Puts level and coins in place before the screen starts, because the grid is laid out from them
  // as it opens. The sound log is cleared last, so sounds played while opening do not reach the
  // counts of Played.
  void StartOn(int level, float coins, int unlock = -1) {
    t.SetLevel(level, unlock);
    t.SetCoins(coins);
    t.Start(SceneType::GamePlay);
    engine::SilentAudio::Clear();
  }
  // Asks the grid for one hint, then runs 0.05 s so the uncovered letter can be read in the row
  // text. Tests that need the state before any time passes call the grid directly instead.
  void Hint() {
    t.Grid().RandomRevealOneLetter();
    t.World().RunFor(0.05);
  }
  ScreenTestWorld t{Packs::PlayLevels()};
};

// Ten hints uncover the ten letters of the level one at a time, and the whole grid is compared
// after each, so a letter shown too early fails as well as one shown too late.
TEST_F(HintTest, LettersAreUncoveredPositionMajorFromTheShortestWord) {
  StartOn(2, 2000);  // CAT, DOG, BIRD
  ASSERT_EQ(t.GridRows(), (std::vector<std::string>{"___", "___", "____"}));
  // The order goes down the first letters (C, D, B), then the second (A, O, I), then the third (T,
  // G, R). CAT and DOG have no fourth letter, so the tenth hint goes to the D of BIRD.
  const std::vector<std::vector<std::string>> after = {
      {"C__", "___", "____"}, {"C__", "D__", "____"}, {"C__", "D__", "B___"}, {"CA_", "D__", "B___"},
      {"CA_", "DO_", "B___"}, {"CA_", "DO_", "BI__"}, {"CAT", "DO_", "BI__"}, {"CAT", "DOG", "BI__"},
      {"CAT", "DOG", "BIR_"}, {"CAT", "DOG", "BIRD"},
  };
  auto& rec = t.Record();
  for (std::size_t i = 0; i < after.size(); ++i) {
    Hint();
    EXPECT_EQ(t.GridRows(), after[i]) << "hint " << i + 1;
  }
  EXPECT_EQ(rec.Count("onPlayerUseHint"), 10);
  EXPECT_EQ(Played("gamehint"), 10);
  // Ten hints at the full price of 100 leave 2000 - 1000 = 1000 coins; finding the three words on
  // the way pays nothing here.
  EXPECT_EQ(Coins(), 2000 - 10 * 100);
  EXPECT_EQ(GameData::Instance()->HintTimes(), 10);
  // A word is found the moment its last letter is uncovered.
  EXPECT_EQ(game::MatchedWordHandler::Instance()->matchedLevelWord,
            (std::vector<std::u16string>{u"CAT", u"DOG", u"BIRD"}));
}

TEST_F(HintTest, TooFewCoinsOnlyTellTheShop) {
  // One coin below the price of 100, the largest balance that must still be refused.
  StartOn(2, 99);
  auto& rec = t.Record();
  Hint();
  // The whole event list is compared, so any other recorded notice, such as a used hint, fails the
  // test too.
  EXPECT_EQ(rec.events, std::vector<std::string>{"OnFailToHint"});
  EXPECT_EQ(t.GridRows(), (std::vector<std::string>{"___", "___", "____"}));
  EXPECT_EQ(Coins(), 99);
  EXPECT_EQ(Played("gamehint"), 0);
  // A refused hint must not leave saved pieces behind; the key is absent, not merely empty.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameData::HintWordSaveKey));
  EXPECT_EQ(GameData::Instance()->HintTimes(), 0);
}

TEST_F(HintTest, ExactlyThePriceIsEnough) {
  // The balance equals the price, so a strict "more than" comparison would refuse this hint. It
  // leaves 0 coins, and the next hint is refused.
  StartOn(2, 100);
  Hint();
  EXPECT_EQ(t.RowText(0), "C__");
  EXPECT_EQ(Coins(), 0);
  // The recorder is taken after the paid hint, so the list holds just the failure of the second
  // one.
  auto& rec = t.Record();
  Hint();
  EXPECT_EQ(rec.events, std::vector<std::string>{"OnFailToHint"});
}

TEST_F(HintTest, HalfPriceNeedsAndSpendsHalf) {
  // 50 coins is half of 100: too little at the full price and exactly enough once the multiplier
  // is 0.5. The 600 s countdown is far longer than the test runs, so the half price cannot end in
  // between.
  StartOn(2, 50);
  GameData::Instance()->StartHalfPriceCountdown(600);
  ASSERT_EQ(GameData::Instance()->HintCostMultiply(), 0.5f);
  Hint();
  EXPECT_EQ(t.RowText(0), "C__");
  EXPECT_EQ(Coins(), 0);
}

TEST_F(HintTest, AHintAfterTheLevelIsCompleteDoesNothing) {
  StartOn(2, 5000);
  // Each call uncovers one whole word, so three calls complete this level of three answers.
  t.Grid().RandomRevealOneWord();
  t.Grid().RandomRevealOneWord();
  t.Grid().RandomRevealOneWord();
  ASSERT_TRUE(game::MatchedWordHandler::Instance()->levelCompleted());
  // Read after the completion, so coins that moved while the words were found do not affect the
  // comparison.
  const float coins = Coins();
  auto& rec = t.Record();
  Hint();
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(Coins(), coins);
}

TEST_F(HintTest, PiecesAreSavedForWordsNotYetFound) {
  StartOn(2, 2000);
  // Two strings run in parallel: words are joined by commas, their index groups by "|", and the
  // indices inside a group by commas. C and A are cells 0 and 1 of CAT, D is cell 0 of DOG and B
  // cell 0 of BIRD, which gives "0,1|0|0".
  for (int i = 0; i < 4; ++i) Hint();  // C, D, B, A
  EXPECT_EQ(engine::PlayerPrefs::GetString(GameData::HintWordSaveKey), "CAT,DOG,BIRD");
  EXPECT_EQ(engine::PlayerPrefs::GetString(GameData::HintWordIndexSaveKey), "0,1|0|0");
  // After seven hints CAT is complete and leaves both strings together, which keeps the remaining
  // groups lined up with their words.
  for (int i = 0; i < 3; ++i) Hint();  // O, I, T: CAT is found
  EXPECT_EQ(engine::PlayerPrefs::GetString(GameData::HintWordSaveKey), "DOG,BIRD");
  EXPECT_EQ(engine::PlayerPrefs::GetString(GameData::HintWordIndexSaveKey), "0,1|0,1");
}

TEST(HintPiecesTest, TheTextFormRoundTripsAndSkipsWhatIsNoCellIndex) {
  // TEA and TEAM share a beginning, so the round trip also shows that a word is kept apart from a
  // longer one starting with it.
  const std::vector<game::HintPiece> pieces{{u"TEA", {0}}, {u"TEAM", {0, 2}}};
  const auto [words, indices] = game::HintPieces::Format(pieces);
  EXPECT_EQ(words, "TEA,TEAM");
  EXPECT_EQ(indices, "0|0,2");
  EXPECT_EQ(game::HintPieces::Parse(words, indices), pieces);
  struct Case {
    const char* words;
    const char* indices;
    std::vector<game::HintPiece> expected;
    // Number of index entries dropped as unreadable. In "x,-1,,2" these are the letter, the
    // negative number and the empty entry, so 3 are counted and 2 is kept. A surplus group, as in
    // "1|2" for one word, is ignored without being counted.
    int skipped;
  } cases[] = {
      {"CAT", "1", {{u"CAT", {1}}}, 0},                         // no separators: one word, one group
      {"CAT,DOG", "0,2", {{u"CAT", {0, 2}}, {u"DOG", {}}}, 0},  // fewer groups than words
      {"CAT", "x,-1,,2", {{u"CAT", {2}}}, 3},                   // not indices
      {"CAT", "1|2", {{u"CAT", {1}}}, 0},                       // a group without a word
      {"", "", {{u"", {}}}, 1},
  };
  for (const auto& c : cases) {
    // Starts at a value no count can have, so a Parse that leaves it unwritten fails.
    int skipped = -1;
    EXPECT_EQ(game::HintPieces::Parse(c.words, c.indices, &skipped), c.expected) << c.words << " / " << c.indices;
    EXPECT_EQ(skipped, c.skipped) << c.words << " / " << c.indices;
  }
}

TEST_F(HintTest, SavedPiecesNamingWhatTheLevelHasNotAreSkipped) {
  // Each group belongs to the word at the same place. CAT gets 1 (its A) while 9 lies beyond its
  // three letters; FOX is no answer, so its 0 is dropped; BIRD loses "x" and gets 3 (its D); DOG
  // has an empty group. The grid therefore shows _A_, ___ and ___D.
  t.SetPref(GameData::HintWordSaveKey, "CAT,FOX,BIRD,DOG");
  t.SetPref(GameData::HintWordIndexSaveKey, "1,9|0|x,3|");
  // Capturing begins before the screen opens, because the saved pieces are restored, and the
  // warning is logged, during the opening.
  engine::Log::StartCapture();
  StartOn(2, 100);
  const auto lines = engine::Log::StopCapture();
  EXPECT_EQ(t.GridRows(), (std::vector<std::string>{"_A_", "___", "___D"}));
  bool warned = false;
  for (const auto& l : lines) warned = warned || l.text.find("saved hint pieces") != std::string::npos;
  EXPECT_TRUE(warned);
  EXPECT_EQ(Coins(), 100);  // restoring pays nothing and costs nothing
}

TEST_F(HintTest, AnUpperCaseSpecialWordStarsEveryLetterOfItsAnswer) {
  StartOn(1, 100);  // ATE, EAT, TEA; special word TEA
  // The row is looked up by word, so the test does not depend on the order of three answers of
  // equal length.
  const int tea = t.RowOf("TEA");
  for (int row = 0; row < 3; ++row)
    for (int j = 0; j < 3; ++j) {
      // Comparing with row == tea checks both directions: TEA's cells have the star and the cells
      // of the other two answers do not.
      EXPECT_EQ(t.Cell(row, j)->isStarWord, row == tea) << row << "," << j;
      EXPECT_EQ(t.Cell(row, j)->StarShown(), row == tea) << row << "," << j;
    }
}

// The case of the special word selects how many cells are starred: "TEA" marks three, "star" marks
// one.
TEST_F(HintTest, ALowerCaseSpecialWordStarsOnlyTheFirstLetter) {
  StartOn(3, 100);  // ARTS, RATS, STAR; special word "star"
  const int star = t.RowOf("STAR");
  for (int j = 0; j < 4; ++j) EXPECT_EQ(t.Cell(star, j)->isStarWord, j == 0);
}

TEST_F(HintTest, ReplayedLevelsHaveNoStars) {
  // The same level gives TEA its stars when it is first played; here level 2 is already unlocked,
  // so level 1 counts as a replay.
  StartOn(1, 100, /*unlock=*/2);
  for (int row = 0; row < 3; ++row)
    for (int j = 0; j < 3; ++j) EXPECT_FALSE(t.Cell(row, j)->isStarWord);
}

TEST_F(HintTest, AStarUncoveredByAHintPaysAtOnceAndIsNotPaidAgain) {
  StartOn(1, 1000);
  const int tea = t.RowOf("TEA");
  // First letters of ATE, EAT, then TEA: the T carries a star.
  Hint();
  // The first two hints uncover the A of ATE and the E of EAT, which have no star, so only the
  // price of 200 leaves the balance.
  Hint();
  EXPECT_EQ(Coins(), 1000 - 200);
  Hint();
  EXPECT_EQ(t.RowText(tea), "T__");
  // The third hint costs 100 and its star pays 5 at once: 1000 - 300 + 5 = 705.
  EXPECT_EQ(Coins(), 1000 - 300 + 5);
  // The star is still animating when the coins have already been paid; 0.7 s later it is gone from
  // the cell.
  EXPECT_TRUE(t.Cell(tea, 0)->starDurateAnimation);
  t.World().RunFor(0.7);
  EXPECT_FALSE(t.Cell(tea, 0)->StarShown());
  // Swiping the word pays only for its two stars still hidden.
  ASSERT_TRUE(t.SwipeWord("TEA"));
  // The E and the A still have their stars, 5 coins each, so the balance goes from 705 to 715.
  // Paying for the T again would give 720.
  EXPECT_EQ(Coins(), 1000 - 300 + 5 + 10);
  t.World().RunFor(1.0);
  EXPECT_EQ(t.RowText(tea), "TEA");
}

TEST_F(HintTest, TheLastWordPulsesCellByCell) {
  // Two of the three answers are stored as found before the start, which leaves BIRD as the last
  // word.
  t.SetPref(GameData::matchLevelWordKey, "CAT,DOG");
  StartOn(2, 100);
  const int bird = t.RowOf("BIRD");
  t.Grid().HintLastWord();
  // The frames start one after another: a single step frames the first cell, 0.1 s more reaches
  // the second but not the fourth, and a further 0.25 s reaches all four.
  t.World().Step();
  EXPECT_TRUE(t.Cell(bird, 0)->FrameShown());
  EXPECT_FALSE(t.Cell(bird, 1)->FrameShown());
  t.World().RunFor(0.1);
  EXPECT_TRUE(t.Cell(bird, 1)->FrameShown());
  EXPECT_FALSE(t.Cell(bird, 3)->FrameShown());
  t.World().RunFor(0.25);
  for (int j = 0; j < 4; ++j) EXPECT_TRUE(t.Cell(bird, j)->FrameShown());
  // Found rows are never framed.
  for (int j = 0; j < 3; ++j) EXPECT_FALSE(t.Cell(t.RowOf("CAT"), j)->FrameShown());
}

TEST_F(HintTest, TheLastWordPulsesAboutThreeSecondsAfterTheScreenShows) {
  t.SetPref(GameData::matchLevelWordKey, "CAT,DOG");
  t.SetLevel(2);
  // Without the settling time the clock is read just as the screen opens; otherwise part of the
  // three seconds would pass before the measurement begins.
  t.Start(SceneType::GamePlay, /*settle=*/false);
  const double shown = t.Now();
  const int bird = t.RowOf("BIRD");
  // Steps until the first cell of BIRD is framed and gives up after 5 s, so a pulse that does not
  // come fails here instead of hanging.
  ASSERT_TRUE(t.World().RunUntil([&] { return t.Cell(bird, 0)->FrameShown(); }, 5));
  EXPECT_NEAR(t.Now() - shown, 3.0, 0.1);
}

TEST_F(HintTest, TutorialGuidesRaiseTheirWordsCells) {
  StartOn(1, 100);
  // Counts the cells of a word that have an enabled Canvas of their own. A cell may have no
  // Canvas, or keep a disabled one after a guide is dismissed, so both cases count as not raised.
  // Three columns are enough because the answers of level 1 have three letters.
  auto raised = [&](const std::string& word) {
    const int row = t.RowOf(word);
    int n = 0;
    for (int j = 0; j < 3; ++j)
      if (auto* layer = t.Cell(row, j)->GetView()->GetComponent<engine::Canvas>(); layer && layer->enabled()) ++n;
    return n;
  };
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame1");  // first_word: EAT
  EXPECT_EQ(raised("EAT"), 3);
  EXPECT_EQ(raised("TEA"), 0);
  game::GUIEventHandler::Instance()->GuideViewDismiss("FirstEnterGame1");
  EXPECT_EQ(raised("EAT"), 0);

  game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame2");  // second_word: TEA, a moment later
  // The second guide raises its cells after a delay: none right after the notice, all three within
  // 0.12 s.
  EXPECT_EQ(raised("TEA"), 0);
  t.World().RunFor(0.12);
  EXPECT_EQ(raised("TEA"), 3);
  game::GUIEventHandler::Instance()->GuideViewDismiss("FirstEnterGame2");
  EXPECT_EQ(raised("TEA"), 0);

  // This guide takes the special word of the level, TEA, and raises it at once, unlike the second
  // guide.
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstMeetStarWord");  // the starred answer
  EXPECT_EQ(raised("TEA"), 3);
  game::GUIEventHandler::Instance()->GuideViewDismiss("FirstMeetStarWord");
  EXPECT_EQ(raised("TEA"), 0);

  // A guide that concerns no grid word and an empty guide name must leave the cells of all three
  // answers down.
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstFoundBonusWord");
  game::GUIEventHandler::Instance()->GuideViewPresent("");
  EXPECT_EQ(raised("EAT") + raised("TEA") + raised("ATE"), 0);
}

TEST_F(HintTest, RevealingAWholeWordChargesNothing) {
  // With no coins at all, a price check on this path would show up as OnFailToHint.
  StartOn(2, 0);
  auto& rec = t.Record();
  t.Grid().RandomRevealOneWord();
  int full = 0;
  // A row without "_" is completely uncovered. Exactly one must be, whichever word was chosen.
  for (const auto& row : t.GridRows()) full += row.find('_') == std::string::npos ? 1 : 0;
  EXPECT_EQ(full, 1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(rec.Has("OnFailToHint"));
  EXPECT_EQ(rec.Count("onWordReveal"), 1);
  EXPECT_EQ(game::MatchedWordHandler::Instance()->matchedLevelWord.size(), 1u);
}

TEST_F(HintTest, AHintSkipsTheCellsOfAWordStillFlyingIn) {
  StartOn(2, 1000);
  // No time runs between the swipe and the hint, so the row of CAT still reads "___" although its
  // cells are already taken. Choosing by the visible text alone would sell the player a letter
  // that is about to land.
  ASSERT_TRUE(t.SwipeWord("CAT"));
  // The letters of CAT are in the air: the hint goes to DOG.
  t.Grid().RandomRevealOneLetter();
  EXPECT_EQ(t.RowText(t.RowOf("DOG")), "D__");
  EXPECT_EQ(t.RowText(t.RowOf("CAT")), "___");
  // After 0.6 s the letters have landed and CAT is shown, unharmed by the hint given in the
  // meantime.
  t.World().RunFor(0.6);
  EXPECT_EQ(t.RowText(t.RowOf("CAT")), "CAT");
}

TEST_F(HintTest, AHintWithNothingLeftToRevealChargesNothing) {
  StartOn(2, 1000);
  int used = 0;
  auto keep = game::GameEventController::Instance()->onPlayerUseHint.Add([&] { ++used; });
  // Two answers are found in the normal way, and a second passes after each so their letters land;
  // CAT is the one left open.
  for (const char* word : {"DOG", "BIRD"}) {
    ASSERT_TRUE(t.SwipeWord(word));
    t.World().RunFor(1.0);
  }
  // The last answer's cells are all on their way to showing, the answer not yet counted (the other
  // guards keep this state from the toolbar today): there is no letter left to sell.
  for (auto* cell : *t.Grid().CellsOf(u"CAT")) cell->isAboutToReveal = true;
  // Sounds of the two swipes are dropped from the log and the balance is read afterwards, so the
  // checks below concern the hint alone.
  engine::SilentAudio::Clear();
  const float before = Coins();
  t.Grid().RandomRevealOneLetter();
  EXPECT_FLOAT_EQ(Coins(), before);
  EXPECT_EQ(used, 0);
  EXPECT_EQ(Played("gamehint"), 0);
}

}  // namespace
