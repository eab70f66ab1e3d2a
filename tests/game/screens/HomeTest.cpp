// The home screen: the play button's label and what a tap on it does, and the hold-back while a
// launch pop-up is on its way.

#include <gtest/gtest.h>

#include "engine/draw/Drawables.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/HomeViewManager.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::SceneType;
using testsupport::ScreenTestWorld;

// Drives the home screen on a simulated clock and checks the play button's label, where a tap on
// it leads, and when taps are held back. A test first puts the player's state in the store, then
// builds the world, then taps and lets time pass before it reads the presented screen or the
// level. That order matters, because the screen is built from the stored state. Start is used
// where home should be settled, Build where the first moments after building are what is being
// checked.
std::string Label(const ScreenTestWorld& w) { return w.home.levelText->text(); }

TEST(Home, NewPlayerSeesPlayThenTheLevelAfterTheFirstPress) {
  ScreenTestWorld w;
  w.Start();
  EXPECT_EQ(Label(w), "Play");
  w.PlayFromHome();
  EXPECT_EQ(w.CurrentLevel(), 1);
  EXPECT_FALSE(w.data()->NeverPlayBefore());
  // Back home before finishing level 1.
  w.manager()->SwitchToHomeScene();
  // Waits for home to be presented first; Settle then lets the rest of the switch finish, so the
  // label is read on a quiet screen.
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::Home; }, 1.0));
  w.Settle();
  EXPECT_EQ(Label(w), "Level 1");
  // And after a restart too.
  w.Restart();
  // No progress was set by hand in this test, so the label after the restart can only come from
  // what the first press left in the store.
  EXPECT_EQ(Label(w), "Level 1");
}

struct LabelCase {
  int level;
  std::string label;
  bool plays;
};

class HomeLabel : public ::testing::TestWithParam<LabelCase> {};

// With 100 levels, level 97 is the last one played (97 + 2 < 100).
TEST_P(HomeLabel, LastPlayableLevelsOfTheList) {
  const LabelCase c = GetParam();
  testsupport::Packs content = testsupport::Packs::Numbered();
  content = testsupport::Packs::Numbered(100);
  ScreenTestWorld w(content);
  w.SetProgress(c.level);
  w.Start();
  EXPECT_EQ(Label(w), c.label);
  w.Tap(w.home.playButton);
  w.Settle();
  EXPECT_EQ(w.Presented(), c.plays ? SceneType::GamePlay : SceneType::Home);
  // Holds in both cases: starting level 97 keeps it as the level being played, and a tap on
  // "Coming Soon" must not move the stored level either.
  EXPECT_EQ(w.PlayingLevel(), c.level);
  if (!c.plays) {
    // The button stays inert until home shows again.
    EXPECT_TRUE(w.home.manager->playBtnClick);
    w.Tap(w.home.playButton);
    w.Settle();
    EXPECT_EQ(w.Presented(), SceneType::Home);
  }
}

// The two cases sit on either side of the limit: 97 + 2 = 99 is below 100 and plays, 98 + 2 = 100
// is not and shows "Coming Soon".
INSTANTIATE_TEST_SUITE_P(Home, HomeLabel,
                         ::testing::Values(LabelCase{97, "Level 97", true}, LabelCase{98, "Coming Soon", false}));

TEST(Home, TwoQuickTapsStartTheLevelOnce) {
  ScreenTestWorld w;
  w.SetProgress(3);
  w.Start();
  int entered = 0;
  // Adds 1 for a change whose target is the play screen and 0 for other changes, so a level
  // started twice would give 2.
  w.manager()->onPresentingSceneChange.Add([&](SceneType, SceneType to) { entered += to == SceneType::GamePlay; });
  w.Tap(w.home.playButton);
  w.Tap(w.home.playButton);
  w.Settle();
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(w.Presented(), SceneType::GamePlay);
  EXPECT_EQ(w.CurrentLevel(), 3);
}

// A tap inside the switch lock (at start-up, or just after coming back home) waits for the lock
// and then plays; the button never dies.
TEST(Home, APlayTapInsideTheSwitchLockPlaysOnceTheLockEnds) {
  enum class When { AtStartUp, BackFromPlay };
  for (When when : {When::AtStartUp, When::BackFromPlay}) {
    SCOPED_TRACE(when == When::AtStartUp ? "at start-up" : "back from play");
    ScreenTestWorld w;
    w.SetProgress(3);
    if (when == When::AtStartUp) {
      // Build instead of Start, because Start would also wait for home to settle and the tap could
      // no longer fall inside the lock.
      w.Build();
      ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::Home; }, 1.0));
      w.World().RunFor(0.2);
    } else {
      w.Start();
      w.PlayFromHome();
      w.manager()->SwitchToHomeScene();
      // The play screen has faded out; the switch lock still runs.
      w.World().RunFor(0.53);
      ASSERT_EQ(w.Presented(), SceneType::Home);
    }
    // Guards the timing above: if the lock became shorter, the test would stop here instead of
    // passing without having tapped inside it.
    ASSERT_TRUE(w.manager()->isChangingScene) << "the tap falls inside the lock";
    int entered = 0;
    // Added only now, so that in the back-from-play case the earlier entry through PlayFromHome is
    // not counted.
    w.manager()->onPresentingSceneChange.Add([&](SceneType, SceneType to) { entered += to == SceneType::GamePlay; });
    w.Tap(w.home.playButton);
    EXPECT_EQ(w.Presented(), SceneType::Home);
    ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(w.CurrentLevel(), 3);
    // Home again: the button still answers.
    w.Settle();
    w.manager()->SwitchToHomeScene();
    w.Settle();
    w.Tap(w.home.playButton);
    ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  }
}

TEST(Home, PendingDailyRewardHoldsThePlayButtonForASecond) {
  ScreenTestWorld w;
  w.SetProgress(3);
  w.DailyRewardPending();
  w.Build();
  // The hold is timed from this first step: still off 0.9 s later, on again at 0.9 + 0.2 = 1.1 s.
  w.World().Step();
  ASSERT_EQ(w.Presented(), SceneType::Home);
  EXPECT_FALSE(w.home.playButton->interactable());
  w.World().RunFor(0.9);
  EXPECT_FALSE(w.home.playButton->interactable());
  w.World().RunFor(0.2);
  EXPECT_TRUE(w.home.playButton->interactable());
}

TEST(Home, NoLaunchPopupLeavesThePlayButtonOn) {
  ScreenTestWorld w;
  w.SetProgress(3);
  w.Build();
  w.World().Step();
  EXPECT_TRUE(w.home.playButton->interactable());
}

TEST(Home, EntranceViewsGoWithTheScreenAndComeBackWithIt) {
  ScreenTestWorld w;
  w.SetProgress(3);
  w.Start();
  const auto& views = w.home.controller->waitForPresentObjects;
  ASSERT_FALSE(views.empty());
  auto* halo = views.front()->GetComponent<engine::Image>();
  ASSERT_NE(halo, nullptr);
  EXPECT_GT(halo->color().a, 0.f);
  w.PlayFromHome();
  EXPECT_FALSE(w.home.root->ActiveSelf());
  for (auto* v : views) EXPECT_FALSE(v->ActiveSelf()) << v->Name();
  // The halo is clear while home is away, not just inactive, so it has to fade in again on return.
  EXPECT_FLOAT_EQ(halo->color().a, 0.f);
  w.manager()->SwitchToHomeScene();
  w.Settle();
  for (auto* v : views) EXPECT_TRUE(v->ActiveSelf()) << v->Name();
  EXPECT_GT(halo->color().a, 0.f);
  EXPECT_FLOAT_EQ(w.home.root->GetComponent<engine::CanvasGroup>()->alpha(), 1.f);
}

TEST(Home, ShowsTheChapterOfTheNextLevel) {
  ScreenTestWorld w;
  w.SetProgress(14);
  w.Start();
  EXPECT_EQ(w.home.background->sprite(), "bg/bgi2");
  // Level 14 lies in the chapter of levels 11 to 20, and 11, 12 and 13 are finished: 3 of 10,
  // hence a fill of 0.3.
  EXPECT_EQ(w.home.chapterProgressText->text(), "3/10");
  EXPECT_FLOAT_EQ(w.home.manager->chapterProgressFill->fillAmount(), 0.3f);
}

TEST(Home, ArabicLabelPutsTheNumberBeforeTheShapedText) {
  testsupport::Packs content = testsupport::Packs::Numbered();
  content.texts = R"({"play": "العب", "level_x": "المستوى", "comming_soon": "قريبًا"})";
  ScreenTestWorld w(content);
  w.SetProgress(12);
  w.UseArabic();
  // Must exist before Start, so that the label is shaped through it. The angle brackets then show
  // which part was shaped: the word is inside them, the number 12 stays outside.
  testsupport::MarkingShaper shaper;
  w.Start();
  ASSERT_TRUE(game::BackgroundControl::is_ar_language);
  EXPECT_EQ(Label(w), "12 <المستوى>");
}

}  // namespace
