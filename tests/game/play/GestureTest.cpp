// When the swipe components listen and when they do not: their gates, timed disabling, the end of
// a level, the play view leaving and coming back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "game/play/GestureController.h"
#include "game/play/WordGestureReceiver.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/shell/GuideTypes.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::GestureController;
using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

// Starts a real play screen on level 2 for every test, and keeps the gesture controller it finds
// there. The controller and the letters each have their own gate, so the tests check both.
class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.SetLevel(2);
    t.Start(SceneType::GamePlay);
    gesture = GestureController::Instance();
  }
  bool AllLettersOff() {
    for (int i = 0; i < t.LetterCount(); ++i)
      if (!t.LetterAt(i)->disableGesture()) return false;
    return true;
  }
  // Presses the first letter, releases it and reports whether its C was picked. Recording begins
  // before the press so that the event is not missed. The call itself uses 0.6 s of simulated
  // time, which matters to tests with timed gates.
  bool SwipePicksSomething() {
    auto& rec = t.Record();
    t.PressOnLetter(0);
    t.Release();
    t.World().RunFor(0.6);
    return rec.Has("onAddWord(C)");
  }
  ScreenTestWorld t{Packs::PlayLevels()};
  GestureController* gesture = nullptr;
};

TEST_F(GestureTest, DisablingForAWhileComesBackByItself) {
  gesture->DisableButtonFor(0.5f);
  EXPECT_TRUE(gesture->disableGesture());
  // Still off at 0.4 s and on again at 0.55 s, either side of the 0.5 s asked for.
  t.World().RunFor(0.4);
  EXPECT_TRUE(gesture->disableGesture());
  t.World().RunFor(0.15);
  EXPECT_FALSE(gesture->disableGesture());
  auto* letter = t.LetterAt(0);
  letter->DisableButtonFor(0.2f);
  // The press comes at once, inside the letter's 0.2 s, so it is ignored even though the
  // controller itself is enabled.
  EXPECT_FALSE(SwipePicksSomething()) << "a disabled letter ignores the press";
  t.World().RunFor(0.3);
  EXPECT_TRUE(SwipePicksSomething());
}

TEST_F(GestureTest, TheLastAnswerAndTheLevelsEndSwitchSwipesOff) {
  auto* hub = game::GameEventController::Instance();
  hub->WordCollectCompleted();
  EXPECT_TRUE(gesture->disableGesture());
  EXPECT_TRUE(AllLettersOff());
  EXPECT_FALSE(SwipePicksSomething());
  // Shown anew, the screen takes swipes again.
  t.GoTo(SceneType::Home);
  t.GoTo(SceneType::GamePlay);
  EXPECT_FALSE(gesture->disableGesture());
  EXPECT_TRUE(SwipePicksSomething());
  hub->LevelCompleted();
  // The gates were opened again by the return to the screen, so this shows that LevelCompleted
  // closes them by itself, without WordCollectCompleted before it.
  EXPECT_TRUE(gesture->disableGesture());
  EXPECT_TRUE(AllLettersOff());
}

TEST_F(GestureTest, TheLeavingPlayViewEndsTheSwipeAndSwitchesItOff) {
  t.PressOnLetter(0);
  EXPECT_TRUE(gesture->Pressed());
  t.manager()->SwitchToHomeScene();
  // The gate closes as soon as the switch begins, but the press is only checked as ended once the
  // play view has gone.
  EXPECT_TRUE(gesture->disableGesture());
  t.World().RunFor(0.6);  // the root goes: the components are switched off
  EXPECT_FALSE(gesture->Pressed());
  EXPECT_FALSE(t.LetterAt(0)->Selected()) << "letters switched off return to their resting look";
  // The finger was down all along, so it is lifted here to finish the gesture.
  t.Release();
}

TEST_F(GestureTest, APopupSwitchesSwipesOffUntilEveryPopupIsGone) {
  game::GameEventController::Instance()->PopupViewOnScreen();
  EXPECT_TRUE(gesture->disableGesture());
  EXPECT_TRUE(AllLettersOff());
  EXPECT_FALSE(SwipePicksSomething());
  game::GameEventController::Instance()->PopupViewClear();
  EXPECT_FALSE(gesture->disableGesture());
  EXPECT_TRUE(SwipePicksSomething());
}

// A swipe cut short (the finger lifted while input was off) leaves nothing behind: a later press
// that starts on a button and slides onto the wheel picks no letter.
TEST_F(GestureTest, AnInterruptedSwipeLeavesNoPressForTheNextFingerFromAButton) {
  auto* hub = game::GameEventController::Instance();
  auto* relay = game::GUIEventHandler::Instance();
  struct Case {
    const char* what;
    std::function<void()> interrupt, resume;
  };
  // Each case pairs a way of switching input off with the one that brings it back. The timed pause
  // needs no call to end: 0.6 s simply outlasts its 0.5 s.
  const Case cases[] = {
      {"a pop-up", [&] { hub->PopupViewOnScreen(); }, [&] { hub->PopupViewClear(); }},
      {"a guide", [&] { relay->GuideViewPresent(game::GuideType::ShuffleHint); },
       [&] { relay->GuideViewDismiss(game::GuideType::ShuffleHint); }},
      {"a timed pause", [&] { gesture->DisableButtonFor(0.5f); }, [&] { t.World().RunFor(0.6); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.PressOnLetter(0);
    ASSERT_TRUE(gesture->Pressed());
    c.interrupt();
    t.World().Step();
    // The finger lifts while input is off, which is the moment at which a press could be left
    // hanging.
    t.Release();
    c.resume();
    EXPECT_FALSE(gesture->Pressed());
    t.World().RunFor(0.6);
    auto& rec = t.Record();
    engine::View* hint = t.HintButton()->GetView();
    // Starts on the hint button, at its centre in world coordinates, so the slide over letters 1
    // and 2 does not begin with a press on the wheel.
    t.PressAt(hint->LocalToWorld(hint->LocalRect().center()));
    t.MoveOverLetter(1);
    t.MoveOverLetter(2);
    t.Release();
    t.World().RunFor(0.6);
    // rfind with position 0 is a prefix test: "onAddWord(C)" matches whichever letter it carries,
    // while a name found later in the string does not.
    EXPECT_TRUE(std::none_of(rec.events.begin(), rec.events.end(), [](const std::string& e) {
      return e.rfind("onAddWord(", 0) == 0;
    })) << "no letter picked";
    EXPECT_FALSE(gesture->Pressed());
  }
}

}  // namespace
