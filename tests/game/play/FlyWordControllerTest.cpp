/*
 * Drives the word-flight controllers through a test world in simulated time and checks when
 * letters land, in what order callbacks run and what state is left behind. A word goes in as a
 * list of landings, and each landing leaves a timed mark in a shared trace, as do the word's
 * completion and the hub's end-of-flight events. The tests then compare those times with the
 * moment the flight began. Services must be built before the watch subscribes, because it looks
 * the hub up through its global instance. The last test does the same for the bonus word, which
 * flies as one label instead of letter by letter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/TextCase.h"
#include "game/content/WordDictionary.h"
#include "game/play/FlyBonusWordController.h"
#include "game/play/FlyWordController.h"
#include "game/play/GameLetterGridCell.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "tests/support/GameTestWorld.h"

namespace {

using game::FlyWordController;

// Where the scene manager listens: how many words are in the air.
struct FlyingWatch {
  // Both are running totals: landing does not lower flying, so two flights that ended read 2 and
  // 2, not 0 and 2.
  int flying = 0, stopped = 0;
  // Borrowed, not owned: the trace has to outlive the subscriptions that write to it.
  testsupport::Trace* trace;
  explicit FlyingWatch(testsupport::Trace* t) : trace(t) {}
  // Once the game (and its hub) is built.
  void Listen() {
    auto* hub = game::GameEventController::Instance();
    keep.Keep(hub->onWordFlying.Add(this, &FlyingWatch::Fly));
    keep.Keep(hub->onWordStopFlying.Add(this, &FlyingWatch::Stop));
  }
  engine::Connections keep;
  void Fly() { ++flying; }
  void Stop() {
    ++stopped;
    trace->Mark("stop flying");
  }
};

// The fly slots in a row above the wheel, and a row of destinations at the top of the screen.
struct Flights {
  // Member order matters: watch takes the address of trace, so trace is declared ahead of it, and
  // both come after the world whose hub they follow.
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  testsupport::Trace trace;
  FlyingWatch watch{&trace};
  FlyWordController* fly = nullptr;
  std::vector<engine::View*> targets;

  // Builds services first, then subscribes, then creates the views, and only then shows the screen
  // and steps once so that the controller is running before a test starts a word. Passing fewer
  // slots than letters exercises the overflow case.
  explicit Flights(int slots = 6) {
    g.BuildServices();
    watch.Listen();
    auto* slotsView = engine::View::Create("FlySlots", g.PlayView());
    slotsView->SetSize({900, 120});
    slotsView->SetAnchoredPosition({0, -300});
    fly = slotsView->AddComponent<FlyWordController>();
    fly->LayoutGroup = slotsView->AddComponent<engine::LayoutGroup>();
    fly->LayoutGroup->SetSpacing(10);
    for (int i = 0; i < slots; ++i) {
      auto* container = engine::View::Create("Slot" + std::to_string(i), slotsView);
      container->SetSize({100, 100});
      auto* moving = engine::View::Create("Letter", container);
      // The three lists run in parallel: index i must name the same slot in each, so they are
      // filled together.
      fly->wordContainers.push_back(container);
      fly->wordTextRect.push_back(moving);
      fly->wordText.push_back(moving->AddComponent<engine::Text>());
    }
    // Eight destinations with x from -350 to 350 in steps of 100, at height 600. The slots sit
    // around -300, so every flight goes upwards.
    for (int i = 0; i < 8; ++i) {
      auto* target = engine::View::Create("Cell" + std::to_string(i), g.PlayView());
      target->SetAnchoredPosition({-350.f + 100.f * static_cast<float>(i), 600});
      targets.push_back(target);
    }
    g.Show();
    g.Step();
    g.hub->afterAddWordAnimation.Add([this] { trace.Mark("afterAddWordAnimation"); });
  }

  // Turns a word into one landing per letter, where letter i goes to target i and marks the tag
  // plus its index: "CAT" with tag "a" gives a0, a1 and a2. The word may have at most eight
  // letters, the number of targets. The callbacks copy the tag and index because they run after
  // this function has returned.
  std::vector<FlyWordController::Landing> Word(const std::u16string& word, const std::string& tag) {
    std::vector<FlyWordController::Landing> landings;
    for (std::size_t i = 0; i < word.size(); ++i)
      landings.push_back({word.substr(i, 1), targets[i], [this, tag, i] { trace.Mark(tag + std::to_string(i)); }});
    return landings;
  }
};

// Letter i lands at 0.4 + 0.03 * i seconds, so the five letters land at 0.40, 0.43, 0.46, 0.49 and
// 0.52.
TEST(FlyWordController, FiveLettersLeaveApartAndTheLastLandsAfterHalfASecond) {
  Flights f;
  const double start = f.g.SimTime();
  int completions = 0;
  f.fly->AnimationWordToTargets(f.Word(u"bread", "land"), [&] {
    ++completions;
    f.trace.Mark("completion");
  });
  EXPECT_EQ(f.watch.flying, 1);
  EXPECT_TRUE(f.fly->IsFlying());
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(f.fly->wordContainers[static_cast<std::size_t>(i)]->ActiveSelf());
    EXPECT_EQ(f.fly->wordText[static_cast<std::size_t>(i)]->text(), std::string(1, "BREAD"[i])) << "upper case";
  }
  EXPECT_FALSE(f.fly->wordContainers[5]->ActiveSelf()) << "only the word's slots show";

  // At 0.3 s no letter has landed yet, as the first is due at 0.4, so slot 0 must be caught in
  // mid-flight, over 50 units above its container.
  f.g.RunFor(0.3);
  const engine::Vec3 halfway = f.fly->wordTextRect[0]->Position();
  EXPECT_GT(halfway.y, f.fly->wordContainers[0]->Position().y + 50) << "the first letter is on its way up";
  // Brings the total to 0.7 s, past the last landing at 0.52.
  f.g.RunFor(0.4);

  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(f.trace.TimeOf("land" + std::to_string(i)) - start, 0.4 + 0.03 * i, 0.02) << "letter " << i;
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(f.trace.Count("afterAddWordAnimation"), 1);
  // The hub event comes with the last letter: 0.4 + 0.03 * 4 = 0.52.
  EXPECT_NEAR(f.trace.TimeOf("afterAddWordAnimation") - start, 0.52, 0.02);
  // The end, in order: the word's completion, the scene manager, then the hub.
  EXPECT_LE(f.trace.TimeOf("completion"), f.trace.TimeOf("stop flying"));
  EXPECT_EQ(f.watch.stopped, 1);
  EXPECT_FALSE(f.fly->IsFlying());
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_FALSE(f.fly->wordContainers[i]->ActiveSelf());
    EXPECT_EQ(f.fly->wordText[i]->text(), "");
    // The letter view is back at its container's origin, so the next word starts from the slot and
    // not from the old target.
    EXPECT_EQ(f.fly->wordTextRect[i]->AnchoredPosition(), engine::Vec2(0, 0));
  }
}

TEST(FlyWordController, AWordFoundWhileAnotherFliesLandsTheFirstAtOnce) {
  Flights f;
  int firstCompleted = 0;
  f.fly->AnimationWordToTargets(f.Word(u"CAT", "a"), [&] { ++firstCompleted; });
  // Short of the first landing at 0.4 s, so all three letters of the first word are still in the
  // air when the second arrives.
  f.g.RunFor(0.2);
  const double second = f.g.SimTime();
  f.fly->AnimationWordToTargets(f.Word(u"DOG", "b"));
  // No time is stepped between the call and this check: the first word's completion has to run
  // inside the second call.
  EXPECT_EQ(firstCompleted, 1);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(f.trace.TimeOf("a" + std::to_string(i)), second, 1e-6) << "at once";
  EXPECT_EQ(f.trace.Count("afterAddWordAnimation"), 0) << "the first word's end is not the end of the flight";
  f.g.RunFor(0.6);
  EXPECT_EQ(f.trace.Count("afterAddWordAnimation"), 1);
  // Counted from the second word's start: three letters end at 0.4 + 0.03 * 2 = 0.46.
  EXPECT_NEAR(f.trace.TimeOf("afterAddWordAnimation") - second, 0.46, 0.02);
  // Two words, but one continuous flight, so there is a single stop.
  EXPECT_EQ(f.watch.stopped, 1);
  EXPECT_EQ(f.trace.Count("a0") + f.trace.Count("a1") + f.trace.Count("a2"), 3) << "each letter lands once";
}

// With three slots and five letters, the two letters without a slot must still run their landing
// callbacks, or their cells would never be told.
TEST(FlyWordController, MoreLettersThanSlotsStillLandEveryLetter) {
  Flights f(3);
  engine::Log::StartCapture();
  f.fly->AnimationWordToTargets(f.Word(u"BREAD", "land"));
  engine::Log::StopCapture();
  f.g.RunFor(0.7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.trace.Count("land" + std::to_string(i)), 1) << i;
  EXPECT_EQ(f.trace.Count("afterAddWordAnimation"), 1);
}

TEST(FlyWordController, HidingTheScreenLandsTheLettersInTheAir) {
  Flights f;
  f.fly->AnimationWordToTargets(f.Word(u"CAT", "land"));
  // Well before 0.4 s, so the landings counted below can come only from hiding the screen, not
  // from the flight running out.
  f.g.RunFor(0.1);
  f.g.Hide();
  EXPECT_EQ(f.trace.Count("land2"), 1);
  EXPECT_EQ(f.trace.Count("afterAddWordAnimation"), 1);
  EXPECT_EQ(f.watch.stopped, 1);
  EXPECT_FALSE(f.fly->IsFlying());
}

TEST(FlyWordController, GridCellsShowTheirLetterWhenItLands) {
  Flights f;
  std::vector<game::GameLetterGridCell*> cells;
  for (int i = 0; i < 3; ++i) {
    auto* view = engine::View::Create("GridCell", f.targets[static_cast<std::size_t>(i)]);
    auto* inner = engine::View::Create("Inner", view);
    auto* cell = view->AddComponent<game::GameLetterGridCell>();
    cell->viewRect = inner;
    cell->Letter = std::u16string(1, u"CAT"[i]);
    // Puts the cell in the in-between state that the landing must clear, which the last loop
    // checks through isAboutToReveal.
    cell->MarkAsRevealBeforeAnimationComplete();
    cells.push_back(cell);
  }
  f.fly->AnimationWordToCell(cells);
  // The cell must stay unrevealed at 0.2 s, before the first landing at 0.4, and all three must be
  // revealed by 0.6 s, past the last one at 0.46.
  f.g.RunFor(0.2);
  EXPECT_FALSE(cells[0]->isReveal);
  f.g.RunFor(0.4);
  for (auto* cell : cells) {
    EXPECT_TRUE(cell->isReveal);
    EXPECT_FALSE(cell->isAboutToReveal);
  }
}

TEST(FlyBonusWordController, TheWordFliesIntoTheButtonInFourTenthsOfASecond) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  testsupport::Trace trace;
  FlyingWatch watch(&trace);
  watch.Listen();
  // One view plays every part here: it holds the controller, carries the text and is the rectangle
  // that moves.
  auto* labelView = engine::View::Create("BonusLabel", g.PlayView());
  labelView->SetAnchoredPosition({0, 0});
  auto* flyer = labelView->AddComponent<game::FlyBonusWordController>();
  flyer->bonusWordText = labelView->AddComponent<engine::Text>();
  flyer->bonusWordRect = labelView;
  auto* button = engine::View::Create("BonusBtn", g.PlayView());
  button->SetAnchoredPosition({-400, -700});
  g.Show();
  g.Step();

  const double start = g.SimTime();
  const engine::Vec3 s = labelView->Position();
  flyer->OnFoundNewBonusWord(u"sat", button, [&] { trace.Mark("arrived"); });
  EXPECT_EQ(watch.flying, 1);
  EXPECT_EQ(flyer->bonusWordText->text(), "SAT");
  EXPECT_FLOAT_EQ(labelView->LocalScale().x, 1.25f);

  g.RunFor(0.2);
  // Off the straight line: the bend pulls the path towards the upper left.
  const engine::Vec3 e = button->Position();
  const engine::Vec3 p = labelView->Position();
  // The cross product divided by the length from s to e is the distance of p from the straight
  // line. With s (0, 0), e (-400, -700) and p (-300, -350) it is -70000, and over a length of
  // about 806 that is roughly 87 units. The absolute value below accepts a bend to either side.
  const float cross = (e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x);
  EXPECT_GT(std::abs(cross) / engine::Vec3::Distance(s, e), 20.f);
  EXPECT_LT(labelView->LocalScale().x, 1.25f) << "shrinking after 0.15 s";

  g.RunFor(0.3);
  EXPECT_NEAR(trace.TimeOf("arrived") - start, 0.4, 0.02);
  EXPECT_NEAR(trace.TimeOf("stop flying") - start, 0.4, 0.02);
  EXPECT_EQ(flyer->bonusWordText->text(), "");
  // The label started at (0, 0), so this checks that it went back to its resting place after
  // reaching the button.
  EXPECT_EQ(labelView->AnchoredPosition(), engine::Vec2(0, 0));
  EXPECT_FLOAT_EQ(labelView->LocalScale().x, 1.25f) << "ready for the next word";
}

}  // namespace
