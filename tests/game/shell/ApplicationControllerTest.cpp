/*
 * Drives the back key, pause and resume, and closing through a complete headless shell, then
 * checks which screen is presented and whether the world was asked to quit. Each test builds its
 * own Shell and runs one frame so that the manager presents home; most then settle for 0.8 s,
 * which outlasts both the switch lock and the 0.7 s back-key pause. A back press is a key put into
 * the input followed by one frame, so the press itself uses up a little of any pause being
 * measured. Open pages, guard views, a finished level and a recent switch are each tried as
 * reasons for the key not to reach the screen.
 */
#include <gtest/gtest.h>

#include "game/shell/DisableApplicationEscape.h"
#include "game/shell/GameEventController.h"
#include "tests/game/shell/ApplicationSceneManagerFixture.h"

namespace {

using game::SceneType;
using shelltest::Shell;

TEST(ApplicationController, TheBackKeyOnEachScreen) {
  struct Case {
    SceneType screen;
    SceneType after;
    bool quits;
  };
  // Play goes back to home, not to level select, and level complete ignores the key altogether.
  // Home is the one row that quits.
  for (const Case c :
       {Case{SceneType::Home, SceneType::Home, true}, Case{SceneType::ChapterSelect, SceneType::Home, false},
        Case{SceneType::LevelSelect, SceneType::ChapterSelect, false},
        Case{SceneType::GamePlay, SceneType::Home, false},
        Case{SceneType::GameComplete, SceneType::GameComplete, false}}) {
    Shell s;
    s.Step();
    s.Settle();
    // Home is already presented after the first frame, and asking for it again counts as a repeat
    // rather than a switch.
    if (c.screen != SceneType::Home) s.GoTo(c.screen);
    ASSERT_EQ(s.presented(), c.screen);
    // Capturing starts just before the press, so the log line looked for can only come from the
    // press.
    engine::Log::StartCapture();
    s.PressBack();
    const bool closed = engine::Log::Contains("(BACKCLOSE)", engine::LogLevel::Error);
    engine::Log::StopCapture();
    EXPECT_EQ(s.presented(), c.after) << game::SceneTypeName(c.screen);
    EXPECT_EQ(s.g.World().QuitRequested(), c.quits) << game::SceneTypeName(c.screen);
    EXPECT_EQ(closed, c.quits);
  }
}

TEST(ApplicationController, TheBackKeyRestsForSevenTenthsOfASecondAfterEverySwitch) {
  Shell s;
  s.Step();
  s.Settle();
  s.manager()->SwitchToPlayGameScene();
  EXPECT_TRUE(s.application()->disableEscape());
  // The press adds a frame of 1/60 s, so the key is read at about 0.667 s, still inside the 0.7 s
  // pause. The next 0.05 s bring the total to about 0.717 s and the flag drops.
  s.RunFor(0.65);
  s.PressBack();
  EXPECT_EQ(s.presented(), SceneType::GamePlay);
  s.RunFor(0.05);
  EXPECT_FALSE(s.application()->disableEscape());
  s.PressBack();
  EXPECT_EQ(s.presented(), SceneType::Home);
  // Arriving home and pressing back at once does not quit the game.
  s.RunFor(0.5);
  // The switch to home began a new pause, and only about 0.52 s of it have passed when this press
  // is read.
  s.PressBack();
  EXPECT_FALSE(s.g.World().QuitRequested());
}

TEST(ApplicationController, WithPagesOpenTheBackKeyClosesOnlyTheTopOne) {
  Shell s;
  auto* settings = s.AddPage(s.shell.pages.setting, "Settings");
  auto* shop = s.AddPage(s.shell.pages.iap, "Shop");
  s.Step();
  s.Settle();
  s.GoTo(SceneType::GamePlay);
  // A page puts itself on the stack when it is enabled, so the order of these two lines decides
  // which is on top: shop covers settings.
  settings->GetView()->SetActive(true);
  shop->GetView()->SetActive(true);
  s.PressBack();
  EXPECT_EQ(shop->closed, 1);
  EXPECT_EQ(settings->closed, 0);
  EXPECT_TRUE(settings->GetView()->ActiveSelf());
  EXPECT_EQ(s.presented(), SceneType::GamePlay);
  s.PressBack();
  EXPECT_EQ(settings->closed, 1);
  EXPECT_EQ(s.presented(), SceneType::GamePlay);
  // Both pages are closed by now, so this third press is the first to reach the play screen's own
  // back action.
  s.PressBack();
  EXPECT_EQ(s.presented(), SceneType::Home);
}

TEST(ApplicationController, OnceTheLastAnswerIsMatchedTheBackKeyWaitsForLevelComplete) {
  Shell s;
  s.Step();
  s.Settle();
  s.GoTo(SceneType::GamePlay);
  // GoTo has already waited out the pause after the switch, so the finished word collection is
  // what holds the key here.
  s.g.hub->WordCollectCompleted();
  s.PressBack();
  EXPECT_EQ(s.presented(), SceneType::GamePlay);
}

TEST(ApplicationController, AViewWithDisableApplicationEscapeKeepsTheBackKeyOffWhileShown) {
  Shell s;
  engine::View* guard = engine::View::Create("Guard", s.shell.popups);
  // Hidden before the component is added, so the guard starts out not holding the key and takes
  // effect only when shown.
  guard->SetActive(false);
  guard->AddComponent<game::DisableApplicationEscape>();
  s.Step();
  s.Settle();
  s.GoTo(SceneType::GamePlay);
  guard->SetActive(true);
  EXPECT_TRUE(s.application()->disableEscape());
  s.manager()->SwitchToSelectChapterScene();  // its pause ends 0.7 s later...
  s.RunFor(1.0);
  EXPECT_TRUE(s.application()->disableEscape());  // ...and the guard sets the flag again
  s.PressBack();
  EXPECT_EQ(s.presented(), SceneType::ChapterSelect);
  // The switch pause ended long ago, so hiding the guard frees the key at once, without another
  // frame.
  guard->SetActive(false);
  EXPECT_FALSE(s.application()->disableEscape());
  s.PressBack();
  EXPECT_EQ(s.presented(), SceneType::Home);
}

TEST(ApplicationController, TheFirstScreenGetsTheBackKeyPauseToo) {
  Shell s;
  s.Step();
  ASSERT_EQ(s.presented(), SceneType::Home);
  EXPECT_TRUE(s.application()->disableEscape());
  // Presenting home in the first frame starts the pause. The press is read at about 0.52 s and is
  // ignored; 0.3 s later the total is about 0.82 s and the key is free.
  s.RunFor(0.5);
  s.PressBack();
  EXPECT_FALSE(s.g.World().QuitRequested()) << "a back press meant for nothing does not quit at once";
  s.RunFor(0.3);
  EXPECT_FALSE(s.application()->disableEscape());
}

TEST(ApplicationController, EachGuardViewHoldsTheBackKeyOffOnItsOwn) {
  struct Case {
    const char* what;
    bool secondGuard;  // another guard view stays shown
    bool withinPause;  // the guard goes while the pause after a switch still runs
  };
  // The rows cover each remaining reason to hold the key after the first guard goes, alone and
  // together: a second guard, a running pause, or both.
  for (const Case& c : {Case{"another guard stays", true, false}, Case{"inside the switch pause", false, true},
                        Case{"both", true, true}}) {
    SCOPED_TRACE(c.what);
    Shell s;
    auto makeGuard = [&](const char* name) {
      engine::View* v = engine::View::Create(name, s.shell.popups);
      v->SetActive(false);
      v->AddComponent<game::DisableApplicationEscape>();
      return v;
    };
    engine::View* first = makeGuard("Guard1");
    engine::View* second = makeGuard("Guard2");
    s.Step();
    s.Settle();
    first->SetActive(true);
    if (c.secondGuard) second->SetActive(true);
    if (c.withinPause) s.manager()->SwitchToSelectChapterScene();
    // Short enough to leave about 0.5 s of the pause in the rows that switch.
    s.RunFor(0.2);
    first->SetActive(false);
    // Hiding one guard must not clear the flag while something else still needs it, so it stays
    // set in all three rows.
    EXPECT_TRUE(s.application()->disableEscape());
    s.PressBack();
    EXPECT_EQ(s.presented(), c.withinPause ? SceneType::ChapterSelect : SceneType::Home);
    EXPECT_FALSE(s.g.World().QuitRequested());
    s.RunFor(0.8);  // the pause is over
    // About 1.02 s after the switch only a second guard can still hold the key, so the flag equals
    // that column.
    EXPECT_EQ(s.application()->disableEscape(), c.secondGuard);
    second->SetActive(false);
    EXPECT_FALSE(s.application()->disableEscape());
  }
}

TEST(ApplicationController, PauseAndResume) {
  Shell s;
  int notices = 0, cancels = 0, pauseAds = 0, banners = 0, pauses = 0;
  // These hooks are static and shared by all tests. Shell resets them when it is built and again
  // when it is destroyed, so they have to be set after it exists, and the captured counters are
  // not left behind.
  game::ShellServices::SendNotice = [&] { ++notices; };
  game::ShellServices::CancelNotification = [&] { ++cancels; };
  game::ShellServices::TryShowPauseAD = [&] { ++pauseAds; };
  game::ShellServices::ResetBannerPosition = [&] { ++banners; };
  s.Step();
  s.application()->onApplicationPauseAction.Add([&] { ++pauses; });
  auto& world = s.g.World();

  engine::Log::StartCapture();
  world.SetPaused(true);
  world.SetPaused(false);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(notices, 1);  // the configuration is ready
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(engine::Log::Contains("PauseAd:false"));
  EXPECT_TRUE(engine::Log::Contains("PauseAd:0"));
  EXPECT_EQ(pauseAds, 0);  // the first resume of a run never asks

  // Back from a rewarded video the game itself opened.
  s.application()->applicationPauseByAd = true;
  // A pause marked as caused by an ad uses up the mark on return and asks for no pause ad, even
  // though this is no longer the first resume.
  world.SetPaused(true);
  world.SetPaused(false);
  EXPECT_TRUE(engine::Log::Contains("PauseAd:true"));
  EXPECT_FALSE(s.application()->applicationPauseByAd);
  EXPECT_EQ(pauseAds, 0);

  // The round with the ad counted too: this third one logs 2, the rounds before it, and leaves
  // pauseCnt at 3.
  world.SetPaused(true);
  world.SetPaused(false);
  EXPECT_TRUE(engine::Log::Contains("PauseAd:2"));
  EXPECT_EQ(pauseAds, 1);
  engine::Log::StopCapture();
  EXPECT_EQ(s.application()->pauseCnt, 3);
  EXPECT_EQ(banners, 3);
  EXPECT_EQ(cancels, 3);
}

TEST(ApplicationController, CloseQuitsCancelRestoresTimeAndOneFingerIsTracked) {
  Shell s;
  // Turned on after Shell has reset the input, so the check below proves that the first frame
  // turns it off.
  engine::Input::SetMultiTouchEnabled(true);
  s.Step();
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  engine::Time::SetTimeScale(0);
  s.application()->didshow = true;
  s.application()->Cancel();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(s.application()->didshow);
  engine::Log::StartCapture();
  s.application()->Close();
  // The opening bracket matters: the back key's "(BACKCLOSE)" would not match this text, so the
  // two ways of quitting stay distinct.
  EXPECT_TRUE(engine::Log::Contains("(CLOSE)", engine::LogLevel::Error));
  engine::Log::StopCapture();
  EXPECT_TRUE(s.g.World().QuitRequested());
  EXPECT_TRUE(game::ApplicationController::AboutToQuit);
}

}  // namespace
