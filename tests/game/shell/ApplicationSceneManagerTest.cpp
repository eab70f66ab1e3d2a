#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "game/play/PlayerCoinManager.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/shell/ToolbarInterfaces.h"
#include "tests/game/shell/ApplicationSceneManagerFixture.h"

namespace {

using game::SceneType;
using shelltest::Shell;

using Change = std::pair<SceneType, SceneType>;

// Matches part of the clip name, so a folder or file ending does not matter. It sees whatever has
// been played since the record was last cleared.
bool Played(const std::string& clip) {
  for (const auto& p : engine::SilentAudio::Played())
    if (p.clip.find(clip) != std::string::npos) return true;
  return false;
}

TEST(ApplicationSceneManager, StartPresentsHomeFromUndefinedAndHomeAppearsAfterATenthOfASecond) {
  Shell s;
  s.Step();
  ASSERT_EQ(s.presented(), SceneType::Home);
  EXPECT_EQ(s.changes, (std::vector<Change>{{SceneType::Undefined, SceneType::Home}}));
  auto* home = s.stub(SceneType::Home);
  // Home is presented but has not been told to appear yet. That call comes 0.1 s after the first
  // frame, at about 0.117 s, and the tolerance below is a little over one frame.
  EXPECT_EQ(home->appeared, 0);
  s.RunFor(0.1);
  ASSERT_EQ(home->appeared, 1);
  EXPECT_NEAR(home->appearTimes[0], 1.0 / 60 + 0.1, 0.02);
  EXPECT_FALSE(game::ApplicationSceneManager::inGameFlag);
}

TEST(ApplicationSceneManager, ASecondRequestWithinTheSwitchLockIsDropped) {
  Shell s;
  s.Step();
  s.Settle();
  s.manager()->SwitchToSelectChapterScene();
  EXPECT_TRUE(s.manager()->isChangingScene);
  s.RunFor(0.3);
  // Comes 0.3 s into the lock and is dropped, not queued: the list of changes at the end holds a
  // single return to home, the one asked for after 0.61 s.
  s.manager()->SwitchToHomeScene();
  EXPECT_EQ(s.presented(), SceneType::ChapterSelect);
  s.RunFor(0.31);
  EXPECT_FALSE(s.manager()->isChangingScene);
  s.manager()->SwitchToHomeScene();
  EXPECT_EQ(s.presented(), SceneType::Home);
  EXPECT_EQ(s.changes, (std::vector<Change>{{SceneType::Undefined, SceneType::Home},
                                            {SceneType::Home, SceneType::ChapterSelect},
                                            {SceneType::ChapterSelect, SceneType::Home}}));
}

TEST(ApplicationSceneManager, NoSwitchWhileAWordFliesButTheSwitchSideEffectsStillRun) {
  Shell s;
  s.Step();
  s.Settle();
  game::GameEventController::Instance()->WordFlying();
  s.manager()->SwitchToPlayGameScene();
  EXPECT_EQ(s.presented(), SceneType::Home);
  // The refusal comes before the old screen is told anything, so home does not begin to fade out.
  EXPECT_EQ(s.stub(SceneType::Home)->disappeared, 0);
  EXPECT_TRUE(game::ApplicationSceneManager::inGameFlag);  // the "then" part is not guarded
  game::GameEventController::Instance()->WordStopFlying();
  s.manager()->SwitchToPlayGameScene();
  EXPECT_EQ(s.presented(), SceneType::GamePlay);
}

TEST(ApplicationSceneManager, ARefusedFirstSwitchLeavesItsScreenAsleep) {
  struct Case {
    const char* what;
    SceneType destination;
    bool wordFlying;  // refused by a flying word rather than by the switch lock
  };
  for (const Case& c : {Case{"chapter select within the lock", SceneType::ChapterSelect, false},
                        Case{"level select within the lock", SceneType::LevelSelect, false},
                        Case{"play within the lock", SceneType::GamePlay, false},
                        Case{"chapter select while a word flies", SceneType::ChapterSelect, true}}) {
    SCOPED_TRACE(c.what);
    Shell s;
    s.Step();  // home is presented: its switch lock runs
    if (c.wordFlying) {
      s.Settle();
      game::GameEventController::Instance()->WordFlying();
    }
    // Asking the manager for a screen's machine wakes its root, so the screen must start asleep
    // for the check after the refusal to mean anything.
    ASSERT_FALSE(s.root(c.destination)->ActiveSelf());
    // GoTo also waits 0.8 s, longer than the lock, so a request merely held back until later would
    // show up as a wrong screen here.
    s.GoTo(c.destination);
    EXPECT_EQ(s.presented(), SceneType::Home);
    EXPECT_FALSE(s.root(c.destination)->ActiveSelf()) << "no hidden screen over home taking its taps";
    if (c.wordFlying) game::GameEventController::Instance()->WordStopFlying();
    // Later the same switch goes through as usual.
    s.Settle();
    // Being refused once must not spoil the screen: the second request has to wake the root again
    // and present it.
    s.GoTo(c.destination);
    EXPECT_EQ(s.presented(), c.destination);
    EXPECT_TRUE(s.root(c.destination)->ActiveSelf());
  }
}

TEST(ApplicationSceneManager, FlightsAreCountedSoTheFirstToLandDoesNotOpenTheSwitch) {
  Shell s;
  s.Step();
  s.Settle();
  // An answer's letters and a bonus word in the air; the bonus word lands first.
  game::GameEventController::Instance()->WordFlying();
  game::GameEventController::Instance()->WordFlying();
  // Two flights are up and one lands, which leaves a count of 1, so the flag stays set and the
  // switch below is refused.
  game::GameEventController::Instance()->WordStopFlying();
  EXPECT_TRUE(s.manager()->isWordFlying);
  s.manager()->SwitchToSelectChapterScene();
  EXPECT_EQ(s.presented(), SceneType::Home);
  game::GameEventController::Instance()->WordStopFlying();
  EXPECT_FALSE(s.manager()->isWordFlying);
  // A stop too many does not leave the count below nothing.
  game::GameEventController::Instance()->WordStopFlying();
  // Had the extra stop taken the count to -1, this start would only bring it back to 0 and the new
  // flight would not block anything.
  game::GameEventController::Instance()->WordFlying();
  EXPECT_TRUE(s.manager()->isWordFlying);
  game::GameEventController::Instance()->WordStopFlying();
  s.manager()->SwitchToSelectChapterScene();
  EXPECT_EQ(s.presented(), SceneType::ChapterSelect);
}

TEST(ApplicationSceneManager, PresentingThePresentedScreenLogsAndAppearsAgainWithoutAnnouncing) {
  Shell s;
  s.Step();
  s.RunFor(0.2);  // still inside the switch lock: the repeat is not a switch, so the lock does not matter
  auto* home = s.stub(SceneType::Home);
  ASSERT_EQ(home->appeared, 1);
  engine::Log::StartCapture();
  s.manager()->SwitchToHomeScene();
  // Stopping hands back the captured lines, which are searched for one that has both the error
  // level and the text.
  const auto lines = engine::Log::StopCapture();
  bool logged = false;
  for (const auto& l : lines)
    logged |= l.level == engine::LogLevel::Error && l.text.find("already presented") != std::string::npos;
  EXPECT_TRUE(logged);
  // The single entry is the start from Undefined to Home; listeners hear nothing of the repeat.
  EXPECT_EQ(s.changes.size(), 1u);
  // Just over the 0.1 s delay, so the second appearance has come. Home was never told to
  // disappear, so its root is not hidden.
  s.RunFor(0.12);
  EXPECT_EQ(home->appeared, 2);
  EXPECT_EQ(home->disappeared, 0);
}

TEST(ApplicationSceneManager, PlayNearTheEndOfTheLevelListGoesHome) {
  // Seven levels: a level is playable while its number plus 2 is below 7.
  struct Case {
    int lastPlaying;
    SceneType expected;
  };
  // These rows sit on both sides of the limit: 4 + 2 = 6 is below 7 and plays, while 5 + 2 = 7 is
  // not and ends at home. The last row is well past the limit.
  for (const Case c : {Case{4, SceneType::GamePlay}, Case{5, SceneType::Home}, Case{7, SceneType::Home}}) {
    Shell s;
    s.Step();
    s.Settle();
    game::GameData::TrySetLastPlayingLevelOrder(c.lastPlaying);
    engine::Log::StartCapture();
    s.manager()->SwitchToPlayGameScene();
    engine::Log::StopCapture();
    EXPECT_EQ(s.presented(), c.expected) << "last playing level " << c.lastPlaying;
    // A play request turned away to home leaves the flag false, unlike one refused by a flying
    // word, which still sets it.
    EXPECT_EQ(game::ApplicationSceneManager::inGameFlag, c.expected == SceneType::GamePlay);
  }
}

TEST(ApplicationSceneManager, OldScreenGoesAtOnceNewOneAppearsATenthLaterChapterSelectAtOnce) {
  Shell s;
  s.Step();
  s.Settle();
  auto* home = s.stub(SceneType::Home);
  // Gives the home stub the play root to look at, so it can record whether that root was active at
  // the moment home was told to go.
  home->destinationRoot = s.root(SceneType::GamePlay);
  const double t0 = s.Now();
  s.manager()->SwitchToPlayGameScene();
  ASSERT_EQ(home->disappeared, 1);
  // The new root is woken before the old screen is told to leave, so the two overlap during the
  // fade.
  EXPECT_TRUE(home->destinationActiveAtDisappear);
  auto* play = s.stub(SceneType::GamePlay);
  EXPECT_EQ(play->appeared, 0);
  s.RunFor(0.12);
  ASSERT_EQ(play->appeared, 1);
  // The delay is carried out on a frame, so it may end up to one frame of 1/60 s late.
  EXPECT_NEAR(play->appearTimes[0] - t0, 0.1, 1.0 / 60 + 1e-6);
  s.Settle();
  // The stub hides its root 0.5 s after being told to go, and about 0.92 s have passed by now.
  EXPECT_FALSE(s.root(SceneType::Home)->ActiveSelf());

  auto* chapter = s.stub(SceneType::ChapterSelect);
  s.manager()->SwitchToSelectChapterScene();
  // No frame runs between the switch and this check, so the appearance cannot have come from a
  // delayed call.
  EXPECT_EQ(chapter->appeared, 1);  // in the same call
  EXPECT_EQ(play->disappeared, 1);
  auto* fsm = s.manager()->PresentingSceneFSM();
  // The two machines are linked both ways: the new one knows where it came from and the old one
  // where it went.
  EXPECT_EQ(fsm->FromState, s.manager()->play());
  EXPECT_EQ(s.manager()->play()->ToState, fsm);
}

TEST(ApplicationSceneManager, EachScreenBackActionFollowsTheScreenGraph) {
  struct Case {
    SceneType screen;
    SceneType afterBack;
  };
  for (const Case c :
       {Case{SceneType::ChapterSelect, SceneType::Home}, Case{SceneType::LevelSelect, SceneType::ChapterSelect},
        Case{SceneType::GamePlay, SceneType::Home}, Case{SceneType::GameComplete, SceneType::GameComplete}}) {
    Shell s;
    s.Step();
    s.Settle();
    s.GoTo(c.screen);
    ASSERT_EQ(s.presented(), c.screen);
    // Calls the screen's back action directly, without the key, so open pages and the back-key
    // pause play no part. Level complete has the interface too, but its action changes nothing.
    auto* back = dynamic_cast<game::IBack*>(s.manager()->PresentingSceneFSM());
    ASSERT_NE(back, nullptr);
    back->OnBackBtnTap();
    EXPECT_EQ(s.presented(), c.afterBack) << game::SceneTypeName(c.screen);
  }
}

TEST(ApplicationSceneManager, HomeBackQuitsUnlessASwitchJustHappened) {
  Shell s;
  s.Step();
  auto* back = dynamic_cast<game::IBack*>(s.manager()->home());
  ASSERT_NE(back, nullptr);
  int notices = 0;
  game::ShellServices::SendNotice = [&] { ++notices; };
  // There is no settling here on purpose: at 0.3 s home's own switch still blocks quitting. At
  // 0.65 s it no longer does, although the key's 0.7 s pause would still be running.
  s.RunFor(0.3);
  back->OnBackBtnTap();
  EXPECT_FALSE(s.g.World().QuitRequested());
  s.RunFor(0.35);
  engine::Log::StartCapture();
  back->OnBackBtnTap();
  EXPECT_TRUE(engine::Log::Contains("(BACKCLOSE)", engine::LogLevel::Error));
  engine::Log::StopCapture();
  EXPECT_TRUE(s.g.World().QuitRequested());
  // One notice for two calls shows that the refused attempt sent none.
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(game::ApplicationController::AboutToQuit);
}

TEST(ApplicationSceneManager, TheLastAnswerFlagAndTheDelayedSwitchToLevelComplete) {
  Shell s;
  s.Step();
  s.Settle();
  s.GoTo(SceneType::GamePlay);
  // Drops the sounds of the way here, so the win sound found later belongs to the switch to level
  // complete.
  engine::SilentAudio::Clear();
  s.g.hub->WordCollectCompleted();
  EXPECT_TRUE(s.manager()->isLevelCompleted);
  const double t0 = s.Now();
  game::GameEventController::Instance()->SwitchToCompleteGameScene(0.5f);
  // The two waits bracket the requested 0.5 s delay: at 0.45 s play is still presented, at 0.55 s
  // level complete is.
  s.RunFor(0.45);
  EXPECT_EQ(s.presented(), SceneType::GamePlay);
  s.RunFor(0.1);
  EXPECT_EQ(s.presented(), SceneType::GameComplete);
  EXPECT_NEAR(s.stub(SceneType::GamePlay)->disappearTimes.back() - t0, 0.5, 1.0 / 60 + 1e-6);
  EXPECT_TRUE(Played("gamewin"));
  s.manager()->IsLevelCompletedSetToFalse();
  EXPECT_FALSE(s.manager()->isLevelCompleted);
}

TEST(ApplicationSceneManager, SwitchingToPlayFillsTheCoinShowerViewsAndKeepsOnesSetBefore) {
  Shell s;
  auto* coins = game::PlayerCoinManager::Instance();
  ASSERT_NE(coins, nullptr);
  engine::View* ownPlace = engine::View::Create("OwnPlace", s.root(SceneType::GamePlay));
  // Set before the switch, this view has to survive it, although a view tagged as the generation
  // place is offered further down.
  coins->coinGeneratePlace = ownPlace;
  engine::View* playView = engine::View::Create("PlayArea", s.root(SceneType::GamePlay));
  playView->SetTag("PlayView");
  engine::View* tagged = engine::View::Create("Generation", s.root(SceneType::GamePlay));
  tagged->SetTag("CoinGenerationPlace");
  s.Step();
  s.Settle();
  // The missing views are filled in during this call. The play area is found by its tag, and the
  // coin target comes from the shell.
  s.manager()->SwitchToPlayGameScene();
  EXPECT_EQ(coins->coinGeneratePlace, ownPlace);
  EXPECT_EQ(coins->playViewPlace, playView);
  EXPECT_EQ(coins->coinTarget, s.shell.coinTarget);
  EXPECT_EQ(coins->coinTemplate, "CompleteLevel/Prefabs/coinPrefab");
}

TEST(ApplicationSceneManager, TheSharedBackgroundFadesInOnceAndHidingDoesNothing) {
  Shell s;
  s.Step();
  auto* bg = s.manager()->BackgroundCanvas;
  auto* group = s.manager()->backgroundCanvasGroup;
  ASSERT_NE(bg, nullptr);
  ASSERT_FALSE(bg->ActiveSelf());
  s.manager()->ShowBackgroundCanvas();
  EXPECT_TRUE(bg->ActiveSelf());
  // The fade is under way, and the wide limits leave its exact curve open. After 0.55 s in all it
  // must have reached full opacity.
  s.RunFor(0.25);
  EXPECT_GT(group->alpha(), 0.2f);
  EXPECT_LT(group->alpha(), 0.95f);
  s.RunFor(0.3);
  EXPECT_FLOAT_EQ(group->alpha(), 1.f);
  s.manager()->HideBackgroundCanvas();
  EXPECT_TRUE(bg->ActiveSelf());
}

TEST(ApplicationSceneManager, ScreensNeverShownAreActivatedWhenTheirMachineIsMade) {
  Shell s;
  s.Step();
  EXPECT_FALSE(s.root(SceneType::LevelSelect)->ActiveSelf());
  // Reading the machine is what makes it, and making it wakes the root, so a plain look at level()
  // changes the scene. The check that the root is asleep therefore has to come first.
  EXPECT_EQ(s.manager()->level()->viewController, s.stub(SceneType::LevelSelect));
  EXPECT_TRUE(s.root(SceneType::LevelSelect)->ActiveSelf());
  // The fixture registers no screen for iap, so its machine exists without a view controller and
  // callers must expect null.
  EXPECT_EQ(s.manager()->iap()->viewController, nullptr);
}

}  // namespace
