// Swiping over the wheel of the real play screen with real pointer input: the events of a swipe in
// their exact order, the trace line, the slide sounds, and what stops a swipe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "game/play/GUILinePath.h"
#include "game/play/GestureController.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

// The effect sounds since the last clear, by name, of the kinds given.
std::vector<std::string> Sounds(const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const auto& played : engine::SilentAudio::Played()) {
    std::string name = played.clip;
    if (name.rfind("AudioClip/", 0) == 0) name = name.substr(10);
    for (const auto& p : prefixes)
      if (name.rfind(p, 0) == 0) out.push_back(name);
  }
  return out;
}

std::size_t TracePoints() { return game::GUILinePath::Instance()->anchorPointsList.size(); }

int DrawnPieces() {
  int n = 0;
  for (auto* piece : game::GUILinePath::Instance()->LineSegment) n += piece->positionCount() == 2 ? 1 : 0;
  return n;
}

class SwipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.SetLevel(1);
    t.Start(SceneType::GamePlay);
    // Level 1: the wheel T E A in slots 0 1 2; rows ATE, EAT, TEA.
    ASSERT_EQ(t.LetterCount(), 3);
    ASSERT_EQ(t.LetterAt(0)->character, u'T');
    ASSERT_EQ(t.LetterAt(1)->character, u'E');
    ASSERT_EQ(t.LetterAt(2)->character, u'A');
    engine::SilentAudio::Clear();
  }
  ScreenTestWorld t{Packs::PlayLevels()};
};

TEST_F(SwipeTest, EventsOfASwipeWithOneStepBackComeInTheirExactOrder) {
  auto& rec = t.Record();
  t.PressAt(t.BlankPoint());
  t.MoveOverLetter(1);  // E
  t.MoveOverLetter(2);  // A
  t.MoveOverLetter(0);  // T
  EXPECT_EQ(TracePoints(), 4u);
  t.MoveOverLetter(2);  // back to A: T is taken back
  EXPECT_EQ(TracePoints(), 3u);
  t.MoveOverLetter(0);  // T again
  t.Release();

  const std::vector<std::string> expected = {
      "onAddAnchorPoint(finger)",
      "onUpdateLastAnchorPoint",  // press
      "onAddWord(E)",
      "onAddAnchorPoint(letter)",
      "onUpdateLastAnchorPoint",  // E
      "onAddWord(A)",
      "onAddAnchorPoint(letter)",
      "onUpdateLastAnchorPoint",  // A
      "onAddWord(T)",
      "onAddAnchorPoint(letter)",
      "onUpdateLastAnchorPoint",  // T
      "onRemoveAnchorPoint(false)",
      "onRemoveSelectWordAtIndex(2)",
      "onUpdateLastAnchorPoint",  // back to A
      "onAddWord(T)",
      "onAddAnchorPoint(letter)",
      "onUpdateLastAnchorPoint",  // T again
      "onFingerLeftScreen",
      "onWordReveal",
      "onCleanAllSelectWord",  // release: EAT
  };
  EXPECT_EQ(rec.events, expected);
  EXPECT_EQ(Sounds({"slide", "game_word"}),
            (std::vector<std::string>{"slide1", "slide2", "slide3", "slide2", "slide3", "game_word_right"}));
  EXPECT_EQ(TracePoints(), 0u);
  EXPECT_EQ(DrawnPieces(), 0);

  // The word flies into its row; the letters land 0.46 s later.
  const int row = t.RowOf("EAT");
  EXPECT_EQ(t.RowText(row), "___");
  t.World().RunFor(0.6);
  EXPECT_EQ(t.RowText(row), "EAT");
  EXPECT_TRUE(rec.Has("afterAddWordAnimation"));
  EXPECT_FALSE(rec.Has("onLevelCompleted"));
}

TEST_F(SwipeTest, PressingOnALetterPicksItAtOnce) {
  auto& rec = t.Record();
  t.PressOnLetter(2);
  ASSERT_EQ(TracePoints(), 2u);
  const auto& trace = game::GUILinePath::Instance()->anchorPointsList;
  EXPECT_EQ(trace[0], t.LetterAt(2)->Point());  // the letter, z = 0
  EXPECT_EQ(trace[1].z, 1.f);                   // the finger
  EXPECT_EQ(DrawnPieces(), 1);
  EXPECT_TRUE(t.LetterAt(2)->Selected());
  EXPECT_EQ(Sounds({"slide"}), std::vector<std::string>{"slide1"});
  EXPECT_EQ(rec.WithoutUpdates(),
            (std::vector<std::string>{"onAddWord(A)", "onAddAnchorPoint(letter)", "onAddAnchorPoint(finger)"}));
  EXPECT_TRUE(game::GestureController::Instance()->Pressed());
  t.Release();
  EXPECT_FALSE(t.LetterAt(2)->Selected());
  EXPECT_FALSE(game::GestureController::Instance()->Pressed());
}

TEST_F(SwipeTest, GoingBackOverTheOnlyLetterOrAnEarlierOneTakesNothingBack) {
  t.PressOnLetter(0);  // T
  t.MoveTo(t.BlankPoint());
  t.MoveOverLetter(0);  // T again: the only letter stays picked
  EXPECT_EQ(TracePoints(), 2u);
  t.MoveOverLetter(1);  // E
  t.MoveOverLetter(2);  // A
  auto& rec = t.Record();
  t.MoveOverLetter(0);  // T is two back from the end: nothing
  EXPECT_EQ(TracePoints(), 4u);
  EXPECT_FALSE(rec.Has("onRemoveAnchorPoint(false)"));
  EXPECT_EQ(game::PickupedLetterHandler::Instance()->pickupedWords.size(), 3u);
  t.Release();
}

TEST_F(SwipeTest, LiftingWithNothingPickedStillEndsTheSwipe) {
  auto& rec = t.Record();
  t.PressAt(t.BlankPoint());
  EXPECT_EQ(TracePoints(), 1u);
  EXPECT_EQ(DrawnPieces(), 0);  // only the finger: nothing to draw
  t.Release();
  EXPECT_EQ(rec.WithoutUpdates(),
            (std::vector<std::string>{"onAddAnchorPoint(finger)", "onFingerLeftScreen", "onCleanAllSelectWord"}));
  EXPECT_EQ(TracePoints(), 0u);
  EXPECT_TRUE(Sounds({"game_word"}).empty());
}

TEST_F(SwipeTest, APressOnAButtonPicksNothingForTheWholeDrag) {
  auto* hint = t.HintButton()->GetView();
  auto& rec = t.Record();
  t.PressAt(hint->Position().xy());
  t.MoveOverLetter(0);
  t.MoveOverLetter(1);
  EXPECT_FALSE(rec.Has("onAddWord(T)"));
  EXPECT_FALSE(rec.Has("onAddWord(E)"));
  EXPECT_EQ(TracePoints(), 0u);
  t.Release();
  EXPECT_TRUE(Sounds({"slide"}).empty());
}

TEST_F(SwipeTest, PopupsAndGuidesStopSwipesButTheFirstPlayGuidesDoNot) {
  struct Case {
    const char* what;
    std::function<void()> interrupt;
    std::function<void()> resume;
    bool stops;
  } cases[] = {
      {"pop-up", [] { game::GameEventController::Instance()->PopupViewOnScreen(); },
       [] { game::GameEventController::Instance()->PopupViewClear(); }, true},
      {"guide", [] { game::GUIEventHandler::Instance()->GuideViewPresent("FirstFoundBonusWord"); },
       [] { game::GUIEventHandler::Instance()->GuideViewDismiss("FirstFoundBonusWord"); }, true},
      {"first guide", [] { game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame1"); },
       [] { game::GUIEventHandler::Instance()->GuideViewDismiss("FirstEnterGame1"); }, false},
      {"second guide", [] { game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame2"); },
       [] { game::GUIEventHandler::Instance()->GuideViewDismiss("FirstEnterGame2"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t.PressOnLetter(1);
    t.MoveOverLetter(2);
    c.interrupt();
    // A started swipe is dropped, and the wheel stops taking the finger.
    EXPECT_EQ(TracePoints() == 0, c.stops);
    EXPECT_EQ(game::PickupedLetterHandler::Instance()->pickupedWords.empty(), c.stops);
    auto& rec = t.Record();
    t.MoveOverLetter(0);
    EXPECT_EQ(rec.Has("onAddWord(T)"), !c.stops);
    t.Release();
    c.resume();
    t.World().RunFor(1.0);  // any verdict clears
    auto& after = t.Record();
    t.PressOnLetter(0);
    EXPECT_TRUE(after.Has("onAddWord(T)")) << "swiping comes back";
    t.Release();
    t.World().RunFor(1.0);
  }
}

}  // namespace
