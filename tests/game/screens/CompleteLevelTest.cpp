// The level-complete screen: what it banks and pays, the chapter progress it shows and where its
// button leads, for first completions, chapter ends and replays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/store/PreferenceStore.h"
#include "game/play/BonusWordBtn.h"
#include "game/screens/CompleteGameView.h"
#include "game/screens/CompleteLevelViewController.h"
#include "game/screens/CompletedLevelProgress.h"
#include "game/screens/LevelReplay.h"
#include "game/screens/NextBtn.h"
#include "game/shell/GUIEventHandler.h"
#include "game/state/PendingRewards.h"
#include "platform/sdl/ReferenceCanvas.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::SceneType;
using testsupport::ScreenTestWorld;

std::string ProgressText(const ScreenTestWorld& w) { return w.complete.progress->seriesNameProgressText->text(); }
float Fill(const ScreenTestWorld& w) { return w.complete.progress->progressFillImage->fillAmount(); }
bool BadgeShown(const ScreenTestWorld& w) { return w.complete.progress->seriesCompletedObject->ActiveInHierarchy(); }
bool NextLabel(const ScreenTestWorld& w) { return w.complete.nextBtn->nextTextObj->ActiveSelf(); }
bool CollectLabel(const ScreenTestWorld& w) { return w.complete.nextBtn->collectObj->ActiveSelf(); }

// Plays the level (from home) to the level-complete screen, until its progress part shows.
void CompleteFromHome(ScreenTestWorld& w) {
  w.PlayFromHome();
  w.CompleteLevelWithHints();
  w.WaitForPart(2);
}

// Finds every answer of level n by swiping, the last one completing the level.
void SwipeAnswers(ScreenTestWorld& w, int n) {
  for (const auto& word : testsupport::Packs::Answers(n)) {
    ASSERT_TRUE(w.SwipeWord(word));
    w.World().RunFor(1.0);
  }
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GameComplete; }, 3.0));
}

TEST(CompleteLevel, FirstCompletionInsideAChapterGrowsTheBarAndGoesOn) {
  ScreenTestWorld w;
  w.SetProgress(4);
  w.Start();
  int interstitialChecks = 0;
  game::ScreenServices::TryShowInterstitalAD = [&] { ++interstitialChecks; };
  CompleteFromHome(w);
  // The bar starts one step back as soon as the part shows...
  EXPECT_EQ(ProgressText(w), "3/5");
  EXPECT_FLOAT_EQ(Fill(w), 0.6f);
  w.WaitForPart(3);
  // ...and grows to the level's place.
  EXPECT_EQ(ProgressText(w), "4/5");
  EXPECT_FLOAT_EQ(Fill(w), 0.8f);
  EXPECT_FALSE(BadgeShown(w));
  EXPECT_TRUE(NextLabel(w));
  EXPECT_FALSE(CollectLabel(w));
  EXPECT_EQ(w.PlayingLevel(), 5);
  // The ad policy is asked once, half a second after the button's look is set.
  EXPECT_EQ(interstitialChecks, 0);
  w.World().RunFor(0.55);
  EXPECT_EQ(interstitialChecks, 1);

  w.Tap(w.complete.nextButton);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  EXPECT_EQ(w.CurrentLevel(), 5);
  EXPECT_EQ(w.UnlockLevel(), 5);
}

TEST(CompleteLevel, ChapterEndShowsTheBadgeAndPaysTheRewardOnce) {
  ScreenTestWorld w;
  w.SetProgress(5);
  w.SetCoins(300);
  w.Start();
  CompleteFromHome(w);
  const float before = w.data()->CoinBalance();
  EXPECT_EQ(ProgressText(w), "4/5");
  // The fill ends 0.25 s + 0.5 s after the part shows; the badge follows 0.25 s later.
  ASSERT_TRUE(w.World().RunUntil([&] { return ProgressText(w) == "5/5"; }, 2.0));
  EXPECT_FALSE(BadgeShown(w));
  w.World().RunFor(0.2);
  EXPECT_FALSE(BadgeShown(w));
  w.World().RunFor(0.1);
  EXPECT_TRUE(BadgeShown(w));
  EXPECT_FALSE(w.complete.progress->progressObject->ActiveSelf());

  auto* button = w.complete.nextButton->GetView();
  const std::size_t childrenBefore = button->ChildCount();
  w.WaitForPart(3);
  EXPECT_TRUE(CollectLabel(w));
  EXPECT_FALSE(NextLabel(w));
  w.Tap(w.complete.nextButton);
  // Five coins burst from the button; the reward is paid at once, and only once.
  EXPECT_EQ(button->ChildCount(), childrenBefore + game::NextBtn::kCoins);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), before + 50);
  EXPECT_FALSE(w.complete.nextBtn->btnImg->enabled());
  w.Tap(w.complete.nextButton);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), before + 50);
  EXPECT_EQ(w.Presented(), SceneType::GameComplete);
  // Level 6 follows after 0.55 s (the coins are gone by then).
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  EXPECT_EQ(w.CurrentLevel(), 6);
  w.World().RunFor(0.1);
  EXPECT_EQ(button->ChildCount(), childrenBefore);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), before + 50);
}

TEST(CompleteLevel, TheRewardCoinsScatterOverTheSamePartOfTheScreenInASmallerWindow) {
  ScreenTestWorld w;
  w.SetProgress(5);
  w.Start();
  // The default window: the reference canvas drawn at half size.
  w.World().SetScreenSize({540, 960});
  platform::FitReferenceCanvas(w.canvas, {540, 960});
  CompleteFromHome(w);
  w.WaitForPart(3);
  auto* button = w.complete.nextButton->GetView();
  const std::size_t before = button->ChildCount();
  w.Tap(w.complete.nextButton);
  ASSERT_EQ(button->ChildCount(), before + game::NextBtn::kCoins);
  engine::View* place = w.complete.nextBtn->coinGeneratePlace;
  engine::Vec2 corners[4];
  place->WorldCorners(corners);
  const float half = (corners[2].x - corners[1].x) / 2;  // the place's half-width on screen
  ASSERT_LT(half, place->Size().x / 2 * 0.55f) << "drawn at about half its layout size";
  const engine::Vec3 centre = place->Position();
  // The coins have just left (no frame has moved them much).
  for (std::size_t i = before; i < button->ChildCount(); ++i) {
    const engine::Vec3 p = button->Child(i)->Position();
    EXPECT_LE(std::abs(p.x - centre.x), half + 2) << i;
    EXPECT_LE(std::abs(p.y - centre.y), half + 2) << i;
  }
}

TEST(CompleteLevel, FirstLevelOfATwentyLevelChapterCountsFromNothing) {
  ScreenTestWorld w;
  w.SetProgress(51);
  w.Start();
  CompleteFromHome(w);
  EXPECT_EQ(ProgressText(w), "0/20");
  EXPECT_FLOAT_EQ(Fill(w), 0.f);
  w.WaitForPart(3);
  EXPECT_EQ(ProgressText(w), "1/20");
  EXPECT_FLOAT_EQ(Fill(w), 0.05f);
  EXPECT_TRUE(NextLabel(w));
}

TEST(CompleteLevel, BrillianceIsBankedOnceForAFirstCompletion) {
  ScreenTestWorld w;
  w.SetProgress(7);
  w.Start();
  w.PlayFromHome();
  // Two answers found in a row: combo awards 1 and 2.
  SwipeAnswers(w, 7);
  EXPECT_EQ(w.data()->PlayingGameBrilliancePoint(), 3);
  EXPECT_EQ(w.data()->BrilliancePoint(), 0);
  w.World().RunFor(1.8);
  EXPECT_EQ(w.data()->BrilliancePoint(), 3);
  EXPECT_EQ(w.data()->PlayingGameBrilliancePoint(), 0);
  EXPECT_EQ(w.complete.brillianceText->text(), "3");
  // The screen told to appear again banks nothing more.
  w.complete.controller->ViewWillAppear();
  w.World().RunFor(1.8);
  EXPECT_EQ(w.data()->BrilliancePoint(), 3);
}

TEST(CompleteLevel, BonusWordsFoundInANewLevelArePaidOnceAfterTheScreenShows) {
  ScreenTestWorld w;
  w.SetProgress(7);
  w.SetCoins(100);
  w.Start();
  w.PlayFromHome();
  ASSERT_TRUE(w.SwipeWord(testsupport::Packs::BonusWord(7)));
  w.World().RunFor(1.0);
  auto* bonus = game::BonusWordBtn::Instance();
  ASSERT_NE(bonus, nullptr);
  ASSERT_EQ(bonus->BonusWordNumber, 1);
  const float before = w.data()->CoinBalance();
  w.CompleteLevelWithHints();
  w.World().RunFor(2.0);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), before + 2);
  EXPECT_EQ(bonus->BonusWordNumber, 0);
  w.complete.controller->ViewWillAppear();
  w.World().RunFor(2.0);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), before + 2);
}

// A game closed or killed on the level-complete screen keeps what the level earned: the coins
// come when home appears at the next start, with the coin flight, once.
TEST(CompleteLevel, RewardsOfALevelCompletedJustBeforeAQuitArePaidOnceAtTheNextStart) {
  struct Case {
    const char* what;
    int level;
    bool bonusWord;
    double quitAfter;  // seconds after the level-complete screen was asked for
    float earned;
  };
  for (const Case& c : {
           Case{"a chapter end, quit before collect", 5, false, 2.5, 50},
           Case{"a chapter end with a bonus word, quit at once", 5, true, 0.0, 52},
           Case{"a bonus word, quit 1.1 s after the last answer", 2, true, 1.1 - 0.5, 2},
           Case{"a bonus word, quit while its coins fly", 2, true, 0.95, 2},
       }) {
    SCOPED_TRACE(c.what);
    ScreenTestWorld w;
    w.Base().WriteAsset("AudioClip/coin.wav", "RIFF");
    w.SetProgress(c.level);
    w.SetCoins(300);
    w.Start();
    w.PlayFromHome();
    if (c.bonusWord) {
      ASSERT_TRUE(w.SwipeWord(testsupport::Packs::BonusWord(c.level)));
      w.World().RunFor(1.0);
    }
    w.CompleteLevelWithHints();
    w.World().RunFor(c.quitAfter);
    ASSERT_FLOAT_EQ(w.data()->CoinBalance(), 300) << "nothing paid yet";
    EXPECT_EQ(w.PlayingLevel(), c.level + 1);

    engine::SilentAudio::Clear();
    w.Restart();
    w.World().RunFor(1.0);
    EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 300 + c.earned);
    const auto& played = engine::SilentAudio::Played();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const auto& p) { return p.clip == "AudioClip/coin"; }))
        << "the coins fly to the counter";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::PendingRewards::LevelKey));
    // Once: neither another start nor another visit home pays again.
    w.Restart();
    w.GoTo(SceneType::ChapterSelect);
    w.GoTo(SceneType::Home);
    w.World().RunFor(1.0);
    EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 300 + c.earned);
  }
}

TEST(CompleteLevel, TheScreenPaysFromTheRecordAndAStartAfterwardsPaysNothingMore) {
  ScreenTestWorld w;
  w.SetProgress(5);
  w.SetCoins(300);
  w.Start();
  w.PlayFromHome();
  ASSERT_TRUE(w.SwipeWord(testsupport::Packs::BonusWord(5)));
  w.World().RunFor(1.0);
  w.CompleteLevelWithHints();
  EXPECT_EQ(game::PendingRewards::Level(), 5);
  EXPECT_EQ(game::PendingRewards::BonusWords(), 1);
  EXPECT_FLOAT_EQ(game::PendingRewards::BonusCoins(), 2);
  EXPECT_FLOAT_EQ(game::PendingRewards::ChapterCoins(), 50);
  w.WaitForPart(3);
  w.World().RunFor(0.5);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 302) << "the bonus credit lands";
  EXPECT_FLOAT_EQ(game::PendingRewards::BonusCoins(), 0);
  w.Tap(w.complete.nextButton);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 352);
  EXPECT_FALSE(game::PendingRewards::Any());
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  w.Restart();
  w.World().RunFor(1.0);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 352);
}

TEST(CompleteLevel, ARecordWithoutItsLevelAdvanceIsDropped) {
  // Written just before a kill that stopped the level advance: the level is played again and
  // earns again, so the old record must not pay as well.
  ScreenTestWorld w;
  w.SetProgress(5);
  w.SetCoins(300);
  game::PendingRewards::Record(5, 0, 0, 50);
  w.Start();
  w.World().RunFor(1.0);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 300);
  EXPECT_FALSE(game::PendingRewards::Any());
}

TEST(CompleteLevel, ReplayedChapterEndBanksNothingAndLeadsToChapterSelect) {
  ScreenTestWorld w;
  w.SetProgress(14);
  w.SetCoins(100);
  w.Start();
  // Level 10 again, from level select.
  ASSERT_TRUE(game::LevelReplay::StartLevel(10));
  w.manager()->SwitchToPlayGameScene();
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  w.Settle();
  EXPECT_EQ(w.CurrentLevel(), 10);
  ASSERT_TRUE(w.SwipeWord(testsupport::Packs::BonusWord(10)));
  w.World().RunFor(1.0);
  ASSERT_TRUE(w.SwipeWord(testsupport::Packs::Answers(10)[0]));
  w.World().RunFor(1.0);
  const float coins = w.data()->CoinBalance();
  w.CompleteLevelWithHints();
  const int pending = w.data()->PlayingGameBrilliancePoint();
  EXPECT_GT(pending, 0);
  w.WaitForPart(3);
  // The bar shows the level's place at once, without the badge; the button says "Next".
  EXPECT_EQ(ProgressText(w), "5/5");
  EXPECT_FLOAT_EQ(Fill(w), 1.f);
  EXPECT_TRUE(NextLabel(w));
  w.World().RunFor(2.0);
  EXPECT_FALSE(BadgeShown(w));
  EXPECT_EQ(w.data()->BrilliancePoint(), 0);
  EXPECT_EQ(w.data()->PlayingGameBrilliancePoint(), pending);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), coins);
  // The player keeps their place.
  EXPECT_EQ(w.UnlockLevel(), 14);

  w.Tap(w.complete.nextButton);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::ChapterSelect; }, 1.0));
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), coins);
  EXPECT_EQ(w.UnlockLevel(), 14);
}

TEST(CompleteLevel, PendingBrillianceOfAReplayIsBankedWithTheNextNewLevel) {
  ScreenTestWorld w;
  w.SetProgress(8);
  w.Start();
  ASSERT_TRUE(game::LevelReplay::StartLevel(7));
  w.manager()->SwitchToPlayGameScene();
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  w.Settle();
  SwipeAnswers(w, 7);
  w.World().RunFor(2.0);
  EXPECT_EQ(w.data()->BrilliancePoint(), 0);
  const int pending = w.data()->PlayingGameBrilliancePoint();
  EXPECT_EQ(pending, 3);
  // On to level 8, the player's own: its completion banks both levels' points.
  w.Tap(w.complete.nextButton);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  EXPECT_EQ(w.CurrentLevel(), 8);
  w.Settle();
  w.CompleteLevelWithHints();
  const int both = w.data()->PlayingGameBrilliancePoint();
  EXPECT_GT(both, pending);
  w.World().RunFor(2.0);
  EXPECT_EQ(w.data()->BrilliancePoint(), both);
  EXPECT_EQ(w.UnlockLevel(), 9);
}

struct RateCase {
  int level;
  bool rated;
  bool shown;
};

class CompleteLevelRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(CompleteLevelRate, RatingViewOnlyForAnUnratedPlayerOnAReviewLevel) {
  const RateCase c = GetParam();
  ScreenTestWorld w;
  w.SetProgress(c.level);
  if (c.rated) engine::PlayerPrefs::SetInt(game::GameData::rateFlagKey, 1);
  w.Start();
  int shown = 0;
  game::GUIEventHandler::Instance()->onRateViewDisplay.Add([&] { ++shown; });
  CompleteFromHome(w);
  w.WaitForPart(3);
  w.Tap(w.complete.nextButton);
  w.World().RunFor(1.2);
  EXPECT_EQ(shown, c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(ReviewLevels, CompleteLevelRate,
                         ::testing::Values(RateCase{3, false, true}, RateCase{3, true, false},
                                           RateCase{4, false, false}));

}  // namespace
