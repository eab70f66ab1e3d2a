// The tutorial of level 1 on the real play screen with pointer swipes: the words it asks for in
// order, other words refused with the hand brought back, the hand's path over the wheel, the
// hand-over to the second guide and the end; leaving or quitting in the middle; the other guides'
// triggers, each once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Utf16.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/play/PlayInputGate.h"
#include "game/screens/FirstEnterGameGuideView.h"
#include "game/screens/GuideViewController.h"
#include "game/screens/SwipeHand.h"
#include "game/shell/GuideTypes.h"
#include "game/state/GameData.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::GuideViewController;
using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

GuideViewController& Guides() { return *GuideViewController::Instance(); }

std::string GuideName() {
  engine::View* v = Guides().CurrentGuide();
  return v && v->ActiveInHierarchy() ? v->Name() : "";
}

std::string Requested() { return game::ToUtf8(game::PickupedLetterHandler::Instance()->RequestMatchWord); }

engine::View* Hand() {
  engine::View* v = Guides().CurrentGuide();
  auto* guide = v ? v->GetComponent<game::FirstEnterGameGuideView>() : nullptr;
  return guide ? guide->animationObject : nullptr;
}

// A new player's level 1: the world's guides not seen yet.
void StartNewPlayer(ScreenTestWorld& w) {
  w.GuidesPending();
  w.SetLevel(1);
  w.Start(SceneType::GamePlay, false);
}

TEST(Tutorial, AsksForItsWordsInOrderRefusesOthersAndEnds) {
  ScreenTestWorld w{Packs::PlayLevels()};
  StartNewPlayer(w);
  // Not before the delay; the flag is written when the guide shows.
  EXPECT_EQ(GuideName(), "");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(GuideViewController::FirstPlayKey));
  w.World().RunFor(0.7);
  ASSERT_EQ(GuideName(), "FirstEnterGame");
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(GuideViewController::FirstPlayKey));
  EXPECT_EQ(Requested(), "EAT");

  // The hand swipes E, A, T over the wheel (T E A in slots 0 1 2).
  auto* hand = Hand()->GetComponent<game::SwipeHand>();
  EXPECT_EQ(hand->Slots(), (std::vector<int>{1, 2, 0}));
  const auto path = hand->Path();
  ASSERT_EQ(path.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(path[static_cast<std::size_t>(i)].x, w.LetterCentre(hand->Slots()[static_cast<std::size_t>(i)]).x, 0.5);
    EXPECT_NEAR(path[static_cast<std::size_t>(i)].y, w.LetterCentre(hand->Slots()[static_cast<std::size_t>(i)]).y, 0.5);
  }
  // Half-way between the first and second letter after the rest and half a step.
  w.World().RunFor(3.0);  // a few rounds: the hand keeps to the path
  bool onPath = false;
  for (int f = 0; f < 120; ++f) {
    w.World().Step();
    const engine::Vec2 at = Hand()->Position().xy();
    if (std::abs(at.x - path[1].x) < 1 && std::abs(at.y - path[1].y) < 1) onPath = true;
  }
  EXPECT_TRUE(onPath) << "the hand passes over the second letter";

  // Another answer is refused: not found, the wrong sound, the hand comes back.
  ASSERT_TRUE(w.SwipeWord("ATE"));
  w.World().RunFor(0.8);
  EXPECT_EQ(w.RowOf("ATE") >= 0 ? w.RowText(w.RowOf("ATE")) : "", "___");
  EXPECT_TRUE(Hand()->ActiveSelf()) << "a wrong word brings the hand back";
  EXPECT_EQ(Requested(), "EAT");

  // The right word: found, the guide goes 0.3 s later and the second asks for TEA.
  ASSERT_TRUE(w.SwipeWord("EAT"));
  EXPECT_FALSE(Hand()->ActiveSelf());
  EXPECT_EQ(GuideName(), "FirstEnterGame");
  w.World().RunFor(0.35);
  ASSERT_EQ(GuideName(), "FirstEnterGame_2");
  EXPECT_EQ(Requested(), "TEA");
  ASSERT_TRUE(w.SwipeWord("ATE"));
  w.World().RunFor(0.2);
  EXPECT_EQ(GuideName(), "FirstEnterGame_2") << "still asks for TEA";
  ASSERT_TRUE(w.SwipeWord("TEA"));
  w.World().Step();
  EXPECT_EQ(GuideName(), "") << "the second guide ends at once";
  EXPECT_EQ(Requested(), "");
  // Free play: the last answer is accepted.
  w.World().RunFor(1.0);
  ASSERT_TRUE(w.SwipeWord("ATE"));
  w.World().RunFor(1.0);
  EXPECT_EQ(w.GridRows(), (std::vector<std::string>{"ATE", "EAT", "TEA"}));
}

// Quitting within the guide's delay loses nothing: the flag is written only when the guide shows.
TEST(Tutorial, QuittingBeforeTheGuideShowsKeepsItForTheNextRun) {
  ScreenTestWorld w{Packs::PlayLevels()};
  StartNewPlayer(w);
  w.World().RunFor(0.3);
  EXPECT_EQ(GuideName(), "");
  w.World().Quit();
  w.Restart(SceneType::GamePlay, false);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(GuideViewController::FirstPlayKey));
  w.World().RunFor(0.7);
  EXPECT_EQ(GuideName(), "FirstEnterGame");
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(GuideViewController::FirstPlayKey));
}

// Going home or quitting in the middle: the requested word goes with the guide (nothing is stuck),
// and the tutorial comes back on the return, at the step it was left.
TEST(Tutorial, AQuitOrTheHomeScreenInTheMiddleBringsItBackWithNoWordStuck) {
  ScreenTestWorld w{Packs::PlayLevels()};
  StartNewPlayer(w);
  w.World().RunFor(0.7);
  ASSERT_EQ(Requested(), "EAT");
  engine::Log::StartCapture();
  w.GoTo(SceneType::Home);
  EXPECT_EQ(Requested(), "") << "no word stays requested once the guide is gone";
  EXPECT_EQ(GuideName(), "");
  EXPECT_TRUE(engine::Log::Contains("Tutorial: left before its word was swiped", engine::LogLevel::Info));
  engine::Log::StopCapture();

  // Back on level 1: taught again; the first word, then a quit while the second is asked for.
  w.GoTo(SceneType::GamePlay);
  w.World().RunFor(0.7);
  ASSERT_EQ(GuideName(), "FirstEnterGame");
  ASSERT_TRUE(w.SwipeWord("EAT"));
  w.World().RunFor(0.4);
  ASSERT_EQ(GuideName(), "FirstEnterGame_2");
  w.World().Quit();
  w.Restart(SceneType::GamePlay, false);
  w.World().RunFor(0.7);
  EXPECT_EQ(GuideName(), "FirstEnterGame_2") << "the first word was learnt: the second guide comes back";
  EXPECT_EQ(Requested(), "TEA");
  ASSERT_TRUE(w.SwipeWord("TEA"));
  w.World().Step();
  EXPECT_EQ(GuideName(), "");

  // Taught: level 1 again shows nothing.
  w.World().Quit();
  w.Restart(SceneType::GamePlay, false);
  w.World().RunFor(1.0);
  EXPECT_EQ(GuideName(), "");
  EXPECT_EQ(Requested(), "");
}

// A tutorial word the level lacks (a content fault) falls back to the level's answers, logged.
TEST(Tutorial, AWordTheLevelLacksFallsBackToItsAnswers) {
  Packs packs = Packs::PlayLevels();
  packs.texts = R"({"first_word": "DOG", "second_word": "EAT"})";
  ScreenTestWorld w{packs};
  engine::Log::StartCapture();
  StartNewPlayer(w);
  w.World().RunFor(0.7);
  ASSERT_EQ(GuideName(), "FirstEnterGame");
  EXPECT_EQ(Requested(), "ATE") << "the first answer (answers are sorted)";
  EXPECT_TRUE(engine::Log::Contains("\"DOG\" (first_word) is not an answer", engine::LogLevel::Warning));
  engine::Log::StopCapture();
  ASSERT_TRUE(w.SwipeWord("ATE"));
  w.World().RunFor(0.4);
  EXPECT_EQ(Requested(), "EAT") << "the second word is an answer: kept";
  ASSERT_TRUE(w.SwipeWord("EAT"));
  w.World().Step();
  EXPECT_EQ(GuideName(), "");
}

// The notes on later levels: each on its trigger, once.
TEST(Tutorial, TheShuffleAndBonusNotesShowOnceEach) {
  ScreenTestWorld w{Packs::PlayLevels()};
  w.GuidesPending();
  engine::PlayerPrefs::SetInt(GuideViewController::FirstPlayKey, 1);
  w.SetLevel(3);
  w.Start(SceneType::GamePlay, false);
  w.World().RunFor(0.7);
  ASSERT_EQ(GuideName(), "UseShuffleOrHintGuide");
  // Swipes wait while a note is up; "got it" puts it away.
  EXPECT_TRUE(game::PlayInputGate::Closed());
  auto* gotIt = Guides().CurrentGuide()->FindDeep("GotIt");
  ASSERT_NE(gotIt, nullptr);
  w.Tap(gotIt);
  w.World().Step();
  EXPECT_EQ(GuideName(), "");
  EXPECT_FALSE(game::PlayInputGate::Closed());

  // The first bonus word: its note at once; the second bonus word shows nothing.
  ASSERT_TRUE(w.SwipeWord("TSAR"));
  w.World().Step();
  ASSERT_EQ(GuideName(), "BonusWordFirstFoundGuide");
  w.Tap(Guides().CurrentGuide()->FindDeep("GotIt"));
  w.World().RunFor(0.5);
  EXPECT_EQ(GuideName(), "");

  // Level 3 again: no shuffle note; its challenge word is met for the first time now.
  w.World().Quit();
  w.Restart(SceneType::GamePlay, false);
  w.World().RunFor(1.0);
  EXPECT_EQ(GuideName(), "ChallengeWordFirstFoundGuide");
  w.Tap(Guides().CurrentGuide()->FindDeep("GotIt"));
  w.World().Quit();
  w.Restart(SceneType::GamePlay, false);
  w.World().RunFor(1.0);
  EXPECT_EQ(GuideName(), "");
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(GuideViewController::ShuffleHintKey));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(GuideViewController::FirstBonusWordKey));
}

}  // namespace
