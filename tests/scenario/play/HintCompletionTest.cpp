// Playing levels with hints on the headless play screen: completing a level by a hint (no flight,
// the switch after 0.5 s, or 1.0 s when a star word was completed), hinted letters surviving a
// restart without being paid again, and a hint that completes the level while the last swiped
// word is still flying in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/GameInfoHolder.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/MatchedWordHandler.h"
#include "game/state/GameData.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::GameData;
using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

float Coins() { return GameData::Instance()->CoinBalance(); }

void HintUntilComplete(ScreenTestWorld& t, int maxHints = 20) {
  for (int i = 0; i < maxHints && !game::MatchedWordHandler::Instance()->levelCompleted(); ++i) {
    t.Grid().RandomRevealOneLetter();
    t.World().RunFor(0.05);
  }
  ASSERT_TRUE(game::MatchedWordHandler::Instance()->levelCompleted());
}

TEST(HintCompletionTest, AHintThatFinishesTheLevelSwitchesHalfASecondLaterWithoutAFlight) {
  ScreenTestWorld t{Packs::PlayLevels()};
  t.SetLevel(2);  // CAT, DOG, BIRD: no star word
  t.SetCoins(5000);
  t.Start(SceneType::GamePlay);
  // All but the last letter first.
  for (int i = 0; i < 9; ++i) {
    t.Grid().RandomRevealOneLetter();
    t.World().RunFor(0.05);
  }
  ASSERT_EQ(t.RowText(2), "BIR_");
  auto& rec = t.Record();
  const double at = t.Now();
  t.Grid().RandomRevealOneLetter();
  EXPECT_EQ(rec.WithoutUpdates(), (std::vector<std::string>{"onPlayerUseHint", "onWordReveal", "onWordCollectCompleted",
                                                            "onLevelCompleted"}));
  ASSERT_EQ(rec.switches.size(), 1u);
  EXPECT_FLOAT_EQ(rec.switches[0].second, 0.5f);
  EXPECT_DOUBLE_EQ(rec.switches[0].first, at);
  t.World().RunFor(1.0);
  EXPECT_FALSE(rec.Has("afterAddWordAnimation"));
  EXPECT_EQ(rec.Count("onLevelCompleted"), 1);
  // The completion is recorded once: the next level is the one to play.
  EXPECT_EQ(GameData::Instance()->LastPlayingLevelOrder(), 3);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameData::HintWordSaveKey));
}

TEST(HintCompletionTest, CompletingTheStarWordByHintWaitsASecond) {
  ScreenTestWorld t{Packs::PlayLevels()};
  t.SetLevel(1);  // ATE, EAT, TEA; every letter of TEA starred
  t.SetCoins(5000);
  t.Start(SceneType::GamePlay);
  auto& rec = t.Record();
  HintUntilComplete(t);
  ASSERT_EQ(rec.switches.size(), 1u);
  EXPECT_FLOAT_EQ(rec.switches[0].second, 1.0f);
  // Three star letters were paid as each was uncovered.
  EXPECT_EQ(Coins(), 5000 - 9 * 100 + 3 * 5);
}

TEST(HintCompletionTest, HintedLettersComeBackAfterARestartWithoutPayingAgain) {
  ScreenTestWorld t{Packs::PlayLevels()};
  t.SetLevel(2);
  t.SetCoins(1000);
  t.Start(SceneType::GamePlay);
  t.Grid().RandomRevealOneLetter();
  t.Grid().RandomRevealOneLetter();
  ASSERT_TRUE(t.SwipeWord("DOG"));
  t.World().RunFor(1.0);
  const auto rows = t.GridRows();
  ASSERT_EQ(rows, (std::vector<std::string>{"C__", "DOG", "____"}));
  t.Restart(SceneType::GamePlay);
  EXPECT_EQ(t.GridRows(), rows);
  EXPECT_EQ(Coins(), 800);
  EXPECT_EQ(GameData::Instance()->HintTimes(), 2);
  // The next hint goes on where the last one stopped.
  t.Grid().RandomRevealOneLetter();
  EXPECT_EQ(t.GridRows(), (std::vector<std::string>{"C__", "DOG", "B___"}));
}

TEST(HintCompletionTest, HintsFinishingTheLevelWhileASwipedWordFliesCompleteItOnce) {
  ScreenTestWorld t{Packs::PlayLevels()};
  t.SetLevel(2);
  t.SetCoins(5000);
  t.Start(SceneType::GamePlay);
  ASSERT_TRUE(t.SwipeWord("CAT"));
  t.World().RunFor(1.0);
  auto& rec = t.Record();
  ASSERT_TRUE(t.SwipeWord("DOG"));
  // While DOG flies in, four hints uncover B, I, R and D: every answer is found.
  for (int i = 0; i < 4; ++i) t.Grid().RandomRevealOneLetter();
  EXPECT_EQ(t.RowText(2), "BIRD");
  EXPECT_TRUE(game::MatchedWordHandler::Instance()->levelCompleted());
  EXPECT_EQ(rec.Count("onWordCollectCompleted"), 1);
  EXPECT_EQ(rec.Count("onLevelCompleted"), 0) << "the landing of DOG completes the level";
  t.World().RunFor(1.0);
  EXPECT_EQ(t.RowText(1), "DOG");
  EXPECT_EQ(rec.Count("afterAddWordAnimation"), 1);
  EXPECT_EQ(rec.Count("onLevelCompleted"), 1);
  ASSERT_EQ(rec.switches.size(), 1u);
  EXPECT_FLOAT_EQ(rec.switches[0].second, 0.5f);
  EXPECT_EQ(GameData::Instance()->LastPlayingLevelOrder(), 3);
  EXPECT_EQ(Coins(), 5000 - 400);
}

}  // namespace
