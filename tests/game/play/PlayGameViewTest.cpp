// The play screen's view: the level it prepares on every appearance, the grid and wheel layout
// around the banner, the level caption, and the gate on its chapter button.

#include <gtest/gtest.h>

#include "engine/draw/Drawables.h"
#include "game/play/BonusWordBtn.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/PlayGameView.h"
#include "game/play/TestMode.h"
#include "game/screens/PlayGameViewController.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/shell/ShellServices.h"
#include "game/ui/UIViewButton.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::SceneType;
using testsupport::ScreenTestWorld;

struct LayoutCase {
  engine::Vec2 screen;
  float banner;  // 0: no banner
  float wheelScale;
  float wheelY;
  float gridBottom;
  float completeScale;
};

class PlayLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PlayLayout, GridAndWheelMakeRoomForTheBanner) {
  const LayoutCase c = GetParam();
  // The banner comes from the ad policy (shown from unlocked level 2 on) and its height from the
  // screen: 50 density-independent units at 6 x the baseline density are 300 pixels.
  testsupport::Packs packs = testsupport::Packs::Numbered();
  if (c.banner > 0) packs.config = R"({"banner_ads": {"after_level": 1}})";
  ScreenTestWorld w(packs);
  w.World().SetScreenSize(c.screen);
  if (c.banner > 0) w.World().SetScreenDpi(160 * c.banner / 50);
  w.SetProgress(2);
  w.Start();
  w.canvas->SetSizeDelta(c.screen);  // a canvas the window's shape, not letterboxed to 9:16
  w.PlayFromHome();
  engine::View* wheel = w.play.wheelArea;
  engine::View* grid = w.play.gridArea;
  EXPECT_NEAR(wheel->LocalScale().x, c.wheelScale, 1e-4);
  EXPECT_NEAR(wheel->AnchoredPosition().y, c.wheelY, 1e-3);
  EXPECT_NEAR(grid->OffsetMin().y, c.gridBottom, 0.05);
  EXPECT_NEAR(grid->OffsetMax().y, -140, 1e-3);
  EXPECT_NEAR(grid->OffsetMin().x, 0, 1e-3);
  EXPECT_NEAR(w.playView.view->completeLayoutRect->LocalScale().x, c.completeScale, 1e-4);
}

// 1080 x 1728 is a little wider than 9:16: r = 0.9, b = (0.9 x 1920 - 140) x 0.5494506 = 872.53.
INSTANTIATE_TEST_SUITE_P(Screens, PlayLayout,
                         ::testing::Values(LayoutCase{{1080, 1920}, 0, 0.975f, 0, 858, 1.1f},
                                           LayoutCase{{1080, 2340}, 0, 0.975f, 0, 858, 1.1f},
                                           LayoutCase{{1080, 1728}, 0, 872.5275f / 858 * 0.975f, 0, 872.5275f, 0.99f},
                                           LayoutCase{{1080, 1920}, 300, 0.975f, 267.5f, 300 + 858 - 32.5f, 1.f},
                                           LayoutCase{{1080, 1728},
                                                      300,
                                                      (1728 - 140 - 300) * 0.5494506f / 858 * 0.975f,
                                                      267.5f,
                                                      (1728 - 140 - 300) * 0.5494506f + 300 - 32.5f,
                                                      0.9f}));

// The bonus word's flight is shorter than an answer's letters: its landing must not let the
// back key or the chapter caption switch screens while the letters still fly.
TEST(PlayGameView, ABonusWordLandingFirstKeepsTheScreenWhileTheAnswerStillFlies) {
  ScreenTestWorld w;
  w.SetProgress(7);
  w.Start();
  w.PlayFromHome();
  ASSERT_TRUE(w.SwipeWord(testsupport::Packs::Answers(7)[0]));
  ASSERT_TRUE(w.SwipeWord(testsupport::Packs::BonusWord(7)));
  // The bonus word is in after 0.4 s, the answer's last letter after 0.46 s.
  w.World().RunFor(0.42);
  EXPECT_TRUE(w.manager()->isWordFlying);
  w.manager()->SwitchToHomeScene();
  EXPECT_EQ(w.Presented(), SceneType::GamePlay);
  w.World().RunFor(0.1);
  EXPECT_FALSE(w.manager()->isWordFlying);
  EXPECT_EQ(w.manager()->FlightsInAir(), 0);
  w.manager()->SwitchToHomeScene();
  EXPECT_EQ(w.Presented(), SceneType::Home);
}

TEST(PlayGameView, EveryAppearancePreparesTheCurrentLevel) {
  ScreenTestWorld w;
  w.SetProgress(2);
  w.Start();
  w.PlayFromHome();
  EXPECT_EQ(w.play.levelText->text(), "Level 2");
  EXPECT_EQ(w.grid()->LevelData.order, 2);
  EXPECT_EQ(game::BackgroundControl::Instance()->backgroundImage->sprite(), "bg/bgi0");
  // The developer panel's next level shows the same screen again with the new level.
  game::GameConfig::TestMode = true;
  w.playView.testMode->NextLevel();
  w.Settle();
  EXPECT_EQ(w.Presented(), SceneType::GamePlay);
  EXPECT_EQ(w.play.levelText->text(), "Level 3");
  EXPECT_EQ(w.grid()->LevelData.order, 3);
}

TEST(PlayGameView, ArabicCaptionIsTheNumberThenTheShapedText) {
  testsupport::Packs content = testsupport::Packs::Numbered();
  content.texts = R"({"level_x": "المستوى"})";
  ScreenTestWorld w(content);
  w.SetProgress(8);
  w.UseArabic();
  testsupport::MarkingShaper shaper;
  w.Start();
  w.PlayFromHome();
  EXPECT_EQ(w.play.levelText->text(), "8 <المستوى>");
}

TEST(PlayGameView, AppearAndDisappearNoticesReachThePlayComponents) {
  ScreenTestWorld w;
  w.SetProgress(2);
  w.Start();
  int appear = 0, disappear = 0, entered = 0, shuffles = 0;
  engine::Connections keep;
  auto* hub = game::GameEventController::Instance();
  keep.Keep(hub->onPlayViewWillAppear.Add([&] { ++appear; }));
  keep.Keep(hub->onPlayViewWillDisappear.Add([&] { ++disappear; }));
  keep.Keep(game::GUIEventHandler::Instance()->onEnterPlayGameView.Add([&] { ++entered; }));
  keep.Keep(hub->onShuffle.Add([&] { ++shuffles; }));
  w.PlayFromHome();
  EXPECT_EQ(appear, 1);
  EXPECT_EQ(entered, 1);
  w.playView.controller->Shuffle();
  EXPECT_EQ(shuffles, 1);
  w.manager()->SwitchToHomeScene();
  w.World().Step();
  // At once, before the fade ends; the root goes off when it has.
  EXPECT_EQ(disappear, 1);
  EXPECT_TRUE(w.play.root->ActiveSelf());
  w.World().RunFor(0.6);
  EXPECT_FALSE(w.play.root->ActiveSelf());
}

TEST(PlayGameView, ChapterButtonWaitsWhileTheLevelEndsOrAGuideIsUp) {
  ScreenTestWorld w;
  w.SetProgress(2);
  w.Start();
  w.PlayFromHome();
  auto* view = w.playView.view;
  EXPECT_TRUE(view->buttonCanResponse);

  // Any guide closes the gate; the first one's dismissal leaves it closed for the next guide.
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame1");
  EXPECT_FALSE(view->buttonCanResponse);
  game::GUIEventHandler::Instance()->GuideViewDismiss("FirstEnterGame1");
  EXPECT_FALSE(view->buttonCanResponse);
  w.Tap(w.playView.chapterButton);
  w.Settle();
  EXPECT_EQ(w.Presented(), SceneType::GamePlay);
  game::GUIEventHandler::Instance()->GuideViewPresent("ShuffleHint");
  game::GUIEventHandler::Instance()->GuideViewDismiss("ShuffleHint");
  EXPECT_TRUE(view->buttonCanResponse);

  view->DisableButtonFor(0.5f);
  EXPECT_FALSE(view->buttonCanResponse);
  w.World().RunFor(0.55);
  EXPECT_TRUE(view->buttonCanResponse);

  w.Tap(w.playView.chapterButton);
  w.Settle();
  EXPECT_EQ(w.Presented(), SceneType::ChapterSelect);
}

TEST(PlayGameView, LastAnswerClosesTheGateUntilTheViewIsShownAgain) {
  ScreenTestWorld w;
  w.SetProgress(2);
  w.Start();
  w.PlayFromHome();
  for (const auto& word : testsupport::Packs::Answers(2)) {
    ASSERT_TRUE(w.SwipeWord(word));
    w.World().Step();
  }
  EXPECT_FALSE(w.playView.view->buttonCanResponse);
  EXPECT_TRUE(w.manager()->isLevelCompleted);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GameComplete; }, 3.0));
  w.Settle(2.0);
  w.Tap(w.complete.nextButton);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  EXPECT_TRUE(w.playView.view->buttonCanResponse);
  EXPECT_FALSE(w.manager()->isLevelCompleted);
}

TEST(PlayGameView, BonusWordsSavedBeforeARestartComeBackWithTheLevel) {
  ScreenTestWorld w;
  w.SetProgress(2);
  w.Start();
  w.PlayFromHome();
  ASSERT_TRUE(w.SwipeWord(testsupport::Packs::BonusWord(2)));
  w.World().RunFor(1.0);
  ASSERT_EQ(w.data()->BonusDictionaryWordString(), "TAC");
  // Quit and come back mid-level: the button is there with its count, ready to pay at the end.
  w.Restart();
  w.manager()->SwitchToPlayGameScene();
  w.Settle();
  EXPECT_EQ(w.CurrentLevel(), 2);
  EXPECT_TRUE(w.shell.viewController->ButtonAnimationController[game::UIViewController::kBonusWordSlot]->didEnter);
  auto* bonus = game::BonusWordBtn::Instance();
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->BonusWordNumber, 1);
  EXPECT_EQ(bonus->bonusWordNumberText->text(), "1");
}

}  // namespace
