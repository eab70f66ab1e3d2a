// The picked-word display driven by the judgement: what it shows, and how each verdict clears it.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/content/ColorConfig.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/content/WordDictionary.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/PickupLetterTextController.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "tests/support/GameTestWorld.h"

namespace {

// Holds the play screen with its judgement and a display assembled by hand. The controller sits on
// the parent view and the tray below it, so the tray can be switched off without switching off the
// controller's own view.
struct Display {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  game::PickupLetterTextController* display = nullptr;
  engine::View* tray = nullptr;

  // The display's views are all wired before Show and the first Step, so nothing that runs there
  // meets an empty field.
  Display() {
    g.BuildServices();
    g.AddSound();
    g.root->AddComponent<game::ColorConfig>();
    g.PlayView()->AddComponent<game::PickupedLetterHandler>();
    g.AddMatched();
    g.AddWheel();
    auto* view = engine::View::Create("PickupDisplay", g.PlayView());
    display = view->AddComponent<game::PickupLetterTextController>();
    tray = engine::View::Create("Tray", view);
    display->PickupLetterTray = tray;
    display->textBackground = tray->AddComponent<engine::Image>();
    display->canvasGroup = tray->AddComponent<engine::CanvasGroup>();
    display->pickupLetterText = engine::View::Create("Text", tray)->AddComponent<engine::Text>();
    display->correctAnimation = engine::View::Create("Correct", tray);
    display->wrongAnimation = engine::View::Create("Wrong", tray);
    g.Show();
    g.Step();
  }
  // An empty text in a visible tray gives "", so the marker "(hidden)" keeps that state apart from
  // a tray that is switched off. ActiveSelf reads the tray's own flag and ignores its parents.
  std::string Shown() const { return tray->ActiveSelf() ? display->pickupLetterText->text() : "(hidden)"; }
};

TEST(PickupLetterTextController, ShowsTheWordBeingSpelledInTheThemeColour) {
  Display d;
  // Both colours are checked before any letter is picked, so they must be in place once the screen
  // has started and not wait for the first swipe.
  EXPECT_EQ(d.display->textBackground->color(), game::BackgroundControl::ColorByLevel(1));
  EXPECT_EQ(d.display->pickupLetterText->color(), engine::Color::White());
  EXPECT_EQ(d.Shown(), "(hidden)");
  d.g.Pick(u"ca");
  EXPECT_EQ(d.Shown(), "CA");
  EXPECT_FLOAT_EQ(d.display->canvasGroup->alpha(), 1.f);
}

// One display runs through the whole table, so the order of the rows matters: the second CAT and
// the second SAT are repeats only because the rows before them found the word.
TEST(PickupLetterTextController, EachVerdictClearsTheDisplayInItsOwnWay) {
  struct Case {
    const char16_t* word;
    bool correctOn, wrongOn;
    // Zero means there is no delay to measure, and the check that the word still shows is skipped.
    double clearedBy;  // seconds after the finger lifts
  };
  const Case cases[] = {
      {u"CAT", false, false, 0.1},  // new answer: a quick fade
      {u"CAT", true, false, 0.5},   // found before
      {u"SAT", false, false, 0.1},  // new bonus word
      {u"SAT", true, false, 0.5},   // bonus word found before
      {u"TAC", false, true, 0.5},   // wrong
      {u"CA", false, false, 0.0},   // wrong length: cleared at once, no animation
  };
  Display d;
  for (const auto& c : cases) {
    const std::string what = game::ToUtf8(c.word);
    d.g.Swipe(c.word);
    EXPECT_EQ(d.display->correctAnimation->ActiveSelf(), c.correctOn) << what;
    EXPECT_EQ(d.display->wrongAnimation->ActiveSelf(), c.wrongOn) << what;
    if (c.clearedBy > 0) {
      EXPECT_EQ(d.Shown(), what) << what;
      // Brackets the clearing time from both sides. For 0.5 the word must still show at 0.45 s and
      // be gone at 0.55 s; for 0.1 the two moments are 0.05 s and 0.15 s.
      d.g.RunFor(c.clearedBy - 0.05);
      EXPECT_NE(d.Shown(), "(hidden)") << what << " still shows just before";
    }
    d.g.RunFor(0.1);
    EXPECT_EQ(d.Shown(), "(hidden)") << what;
    EXPECT_FALSE(d.display->correctAnimation->ActiveSelf()) << what;
    EXPECT_FALSE(d.display->wrongAnimation->ActiveSelf()) << what;
  }
}

TEST(PickupLetterTextController, ANewSwipeStopsTheVerdictOfTheLastOne) {
  Display d;
  d.g.Swipe(u"TAC");
  d.g.RunFor(0.2);
  // The wrong verdict began 0.2 s ago and would clear the word at 0.5 s. The further wait below
  // reaches 0.7 s, well past that, so a clear left running would have wiped the C.
  d.g.Pick(u"C");
  EXPECT_EQ(d.Shown(), "C");
  EXPECT_FALSE(d.display->wrongAnimation->ActiveSelf());
  d.g.RunFor(0.5);
  EXPECT_EQ(d.Shown(), "C") << "the old verdict's clear was cancelled";
}

TEST(PickupLetterTextController, PopupsAndGuidesClearTheWord) {
  Display d;
  d.g.Pick(u"CA");
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame1");
  EXPECT_EQ(d.Shown(), "CA") << "the first guide is played by swiping";
  // The fixture puts no canvas on the tray, so this one appears through the display's own
  // handling; order 12 applies while the guide is up.
  auto* layer = d.tray->GetComponent<engine::Canvas>();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->sortingOrder(), 12);
  game::GUIEventHandler::Instance()->GuideViewDismiss("FirstEnterGame2");
  EXPECT_FALSE(layer->overrideSorting());
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstFoundBonusWord");
  EXPECT_EQ(d.Shown(), "(hidden)");
  // Picks afresh so that the tray has something to hide; otherwise the last check would pass on
  // the state the guide left behind.
  d.g.Pick(u"T");
  game::GameEventController::Instance()->PopupViewOnScreen();
  EXPECT_EQ(d.Shown(), "(hidden)");
}

}  // namespace
