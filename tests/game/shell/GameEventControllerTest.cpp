/*
 * Drives GameEventController, the hub on which play components raise events and subscribe to them,
 * and checks which events an operation raises, the order in which handlers run, and what the hub's
 * own start-up handlers do to the saved state. Some tests put the hub alone in a bare world and
 * raise events before any frame has run, so the handlers at work are the ones the test added. The
 * others build the game's services and step one frame first, because the fixed handlers are wired
 * when the hub starts. Handlers write into a string vector or a counter, and comparing the whole
 * vector checks order and unexpected extra events at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/content/WordDictionary.h"
#include "game/play/BonusWordBtn.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "tests/support/GameTestWorld.h"

namespace {

using game::GameEventController;

// Every event of the hub, by name, with a recorder on each.
void RecordAll(GameEventController& hub, std::vector<std::string>& out) {
  // The inner lambda takes any arguments and ignores them, so one recorder fits events of
  // different signatures. It holds the vector by reference, which must therefore still exist
  // whenever the hub raises an event.
  auto on = [&out](const char* name) { return [&out, name](auto&&...) { out.emplace_back(name); }; };
  hub.onWordCollectCompleted.Add(on("onWordCollectCompleted"));
  hub.onPickupStarWord.Add([&out](std::int32_t n) { out.push_back("onPickupStarWord " + std::to_string(n)); });
  hub.onWordReveal.Add(on("onWordReveal"));
  hub.onBonusWordReveal.Add(on("onBonusWordReveal"));
  hub.onLevelCompleted.Add(on("onLevelCompleted"));
  hub.onBeforeGotoNextLevel.Add(on("onBeforeGotoNextLevel"));
  hub.afterAddWordAnimation.Add(on("afterAddWordAnimation"));
  // Only tests the pointer and never follows it, so a case may raise AddWord(nullptr) and expect
  // "onAddWord null".
  hub.onAddWord.Add([&out](game::WordGestureReceiver* r) { out.push_back(r ? "onAddWord letter" : "onAddWord null"); });
  hub.onFingerLeftScreen.Add(on("onFingerLeftScreen"));
  hub.onCleanAllSelectWord.Add(on("onCleanAllSelectWord"));
  hub.onRemoveSelectWordAtIndex.Add(
      [&out](std::int32_t i) { out.push_back("onRemoveSelectWordAtIndex " + std::to_string(i)); });
  // The cast to int keeps decimals out of the text: {7, 1, 0} with true is recorded as
  // "onAddAnchorPoint 7 finger".
  hub.onAddAnchorPoint.Add([&out](engine::Vec3 p, bool mouse) {
    out.push_back("onAddAnchorPoint " + std::to_string(static_cast<int>(p.x)) + (mouse ? " finger" : " letter"));
  });
  // Records y where onAddAnchorPoint records x. The case sends {0, 9, 1}, three different
  // coordinates, so "9" can only come from y.
  hub.onUpdateLastAnchorPoint.Add(
      [&out](engine::Vec3 p) { out.push_back("onUpdateLastAnchorPoint " + std::to_string(static_cast<int>(p.y))); });
  hub.onRemoveAnchorPoint.Add(
      [&out](bool last) { out.push_back(std::string("onRemoveAnchorPoint ") + (last ? "last" : "before")); });
  hub.OnFailToHint.Add(on("OnFailToHint"));
  hub.onPlayerUseHint.Add(on("onPlayerUseHint"));
  hub.onOneWordToGo.Add(on("onOneWordToGo"));
  hub.onPlayViewWillAppear.Add(on("onPlayViewWillAppear"));
  hub.onPlayViewWillDisappear.Add(on("onPlayViewWillDisappear"));
  hub.onShuffle.Add(on("onShuffle"));
  hub.onPopupViewOnScreen.Add(on("onPopupViewOnScreen"));
  hub.onPopupViewClear.Add(on("onPopupViewClear"));
  hub.onWordFlying.Add(on("onWordFlying"));
  hub.onWordStopFlying.Add(on("onWordStopFlying"));
  // Written in tenths, because a plain cast would turn 0.5 into 0; here 0.5 becomes "5".
  hub.onSwitchToCompleteGameScene.Add(
      [&out](float d) { out.push_back("onSwitchToCompleteGameScene " + std::to_string(static_cast<int>(d * 10))); });
}

// Runs every case against the same hub with the same recorders. The recorded list has to equal the
// expected one exactly, so a case fails on a missing event, an extra one or a wrong order.
TEST(GameEventController, EachRaiseOperationRaisesItsEventOnly) {
  struct Case {
    const char* op;
    // The rows use generic lambdas, which this type turns into callables on the hub; op is there
    // only to name the row when it fails.
    std::function<void(GameEventController&)> raise;
    std::vector<std::string> expected;
  };
  // FingerLeftScreen is the one row with two events: the finger event first, then the clearing of
  // the selection. OnAddWordAnimationComplete and InvokeAfterAddWordAnimation both end in
  // afterAddWordAnimation.
  const Case cases[] = {
      {"WordCollectCompleted", [](auto& h) { h.WordCollectCompleted(); }, {"onWordCollectCompleted"}},
      {"PickupStarWord", [](auto& h) { h.PickupStarWord(4); }, {"onPickupStarWord 4"}},
      {"WordReveal", [](auto& h) { h.WordReveal(); }, {"onWordReveal"}},
      {"BonusWordReveal", [](auto& h) { h.BonusWordReveal(); }, {"onBonusWordReveal"}},
      {"LevelCompleted", [](auto& h) { h.LevelCompleted(); }, {"onLevelCompleted"}},
      {"BeforeGoToNextLevel", [](auto& h) { h.BeforeGoToNextLevel(); }, {"onBeforeGotoNextLevel"}},
      {"OnAddWordAnimationComplete", [](auto& h) { h.OnAddWordAnimationComplete(0.5f); }, {"afterAddWordAnimation"}},
      {"InvokeAfterAddWordAnimation", [](auto& h) { h.InvokeAfterAddWordAnimation(); }, {"afterAddWordAnimation"}},
      {"AddWord", [](auto& h) { h.AddWord(nullptr); }, {"onAddWord null"}},
      {"FingerLeftScreen", [](auto& h) { h.FingerLeftScreen(); }, {"onFingerLeftScreen", "onCleanAllSelectWord"}},
      {"CleanAllAnchorPoints", [](auto& h) { h.CleanAllAnchorPoints(); }, {"onCleanAllSelectWord"}},
      {"RemoveAnchorPointAtIndex", [](auto& h) { h.RemoveAnchorPointAtIndex(2); }, {"onRemoveSelectWordAtIndex 2"}},
      {"AddAnchorPoint",
       [](auto& h) {
         h.AddAnchorPoint({7, 1, 0}, true);
       },
       {"onAddAnchorPoint 7 finger"}},
      {"UpdateLastAnchorPoint",
       [](auto& h) {
         h.UpdateLastAnchorPoint({0, 9, 1});
       },
       {"onUpdateLastAnchorPoint 9"}},
      {"RemoveAnchorPoint", [](auto& h) { h.RemoveAnchorPoint(false); }, {"onRemoveAnchorPoint before"}},
      {"FailToHint", [](auto& h) { h.FailToHint(); }, {"OnFailToHint"}},
      {"PlayerUseHint", [](auto& h) { h.PlayerUseHint(); }, {"onPlayerUseHint"}},
      {"OneWordToGo", [](auto& h) { h.OneWordToGo(); }, {"onOneWordToGo"}},
      {"PlayViewWillAppear", [](auto& h) { h.PlayViewWillAppear(); }, {"onPlayViewWillAppear"}},
      {"PlayViewWillDisappear", [](auto& h) { h.PlayViewWillDisappear(); }, {"onPlayViewWillDisappear"}},
      {"Shuffle", [](auto& h) { h.Shuffle(); }, {"onShuffle"}},
      {"PopupViewOnScreen", [](auto& h) { h.PopupViewOnScreen(); }, {"onPopupViewOnScreen"}},
      {"PopupViewClear", [](auto& h) { h.PopupViewClear(); }, {"onPopupViewClear"}},
      {"WordFlying", [](auto& h) { h.WordFlying(); }, {"onWordFlying"}},
      {"WordStopFlying", [](auto& h) { h.WordStopFlying(); }, {"onWordStopFlying"}},
      {"SwitchToCompleteGameScene",
       [](auto& h) { h.SwitchToCompleteGameScene(0.5f); },
       {"onSwitchToCompleteGameScene 5"}},
  };
  engine::World world;
  auto* hub = engine::View::Create("Hub")->AddComponent<GameEventController>();
  std::vector<std::string> out;
  RecordAll(*hub, out);
  for (const auto& c : cases) {
    // The recorders stay attached from row to row, so without this the events of earlier rows
    // would still be in the list.
    out.clear();
    c.raise(*hub);
    EXPECT_EQ(out, c.expected) << c.op;
  }
}

// Pins down that raising is synchronous, even from inside a running handler, and that the
// selection is cleared only after every onFingerLeftScreen handler has returned.
TEST(GameEventController, EventsRaisedInsideTheJudgementFinishBeforeTheTraceIsCleared) {
  engine::World world;
  auto* hub = engine::View::Create("Hub")->AddComponent<GameEventController>();
  std::vector<std::string> out;
  // The judgement, as the picked-letter handler does it: nested events inside onFingerLeftScreen.
  hub->onFingerLeftScreen.Add([&] {
    out.push_back("judge");
    // A nested raise runs its handlers before it returns, so their entries must fall between
    // "judge" and "judged". A queued event would show up after "judged".
    hub->WordReveal();
    hub->WordCollectCompleted();
    out.push_back("judged");
  });
  // Shows that the outer event carries on with its remaining handlers after the first one has
  // raised other events.
  hub->onFingerLeftScreen.Add([&] { out.push_back("second handler"); });
  hub->onWordReveal.Add([&] { out.push_back("onWordReveal"); });
  hub->onWordCollectCompleted.Add([&] { out.push_back("onWordCollectCompleted"); });
  hub->onCleanAllSelectWord.Add([&] { out.push_back("onCleanAllSelectWord"); });
  hub->FingerLeftScreen();
  EXPECT_EQ(out, (std::vector<std::string>{"judge", "onWordReveal", "onWordCollectCompleted", "judged",
                                           "second handler", "onCleanAllSelectWord"}));
}

// The 0.5 s argument does not postpone anything: the count is already 1 when the call returns. The
// world then runs for 1 s, twice that delay, so a second, delayed run would be noticed.
TEST(GameEventController, AfterAddWordAnimationRunsAtOnceWhateverTheDelay) {
  engine::World world;
  auto* hub = engine::View::Create("Hub")->AddComponent<GameEventController>();
  int runs = 0;
  hub->afterAddWordAnimation.Add([&] { ++runs; });
  hub->OnAddWordAnimationComplete(0.5f);
  EXPECT_EQ(runs, 1);
  world.RunFor(1.0);
  EXPECT_EQ(runs, 1) << "nothing is left waiting";
}

// The start-up wiring: the hub's own handlers and the places of the later components, in order.
TEST(GameEventController, StartWiresTheFixedHandlersInTheirOrder) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  // The hub is left out here and added by hand further down, because the places for later
  // components have to be filled before its start-up reads them.
  g.BuildServices(/*withHub=*/false);
  auto* bonusView = engine::View::Create("BonusBtn", g.root);
  // The counter's text is empty until the button first updates it, which is what lets the handlers
  // below tell "before the update" from "after".
  auto* counter = bonusView->AddComponent<engine::Text>();
  auto* bonusBtn = bonusView->AddComponent<game::BonusWordBtn>();
  bonusBtn->bonusWordNumberText = counter;

  std::vector<std::string> out;
  // Stands for the components that subscribe through the hub's reserved places. Each method is
  // called with the hub during start-up and adds one handler, so the place decides where in the
  // event's order that handler lands.
  struct Later {
    std::vector<std::string>* out;
    engine::Text* counter;
    game::GameData* data;
    void Show(GameEventController& h) {
      // Reads the counter when the event runs, not when the handler is added, so the recorded text
      // shows whether the update has happened yet.
      h.onBonusWordReveal.Add([this] { out->push_back("ShowBonusWordBtn counter='" + counter->text() + "'"); });
    }
    void Iap(GameEventController& h) {
      h.OnFailToHint.Add([this] { out->push_back("ShowIAPViewOnCoinNotEnough"); });
    }
    void Guide(GameEventController& h) {
      h.onBonusWordReveal.Add([this] { out->push_back("Guide.onBonusWordReveal counter='" + counter->text() + "'"); });
    }
    void Disable(GameEventController& h) {
      h.onWordCollectCompleted.Add([this] { out->push_back("disableButtonOnGameComplete"); });
    }
    void Report(GameEventController& h) {
      // Records the hint count as this handler sees it, which reveals whether the player state was
      // updated earlier in the same event.
      h.onPlayerUseHint.Add([this] { out->push_back("ReportHintUse hints=" + std::to_string(data->HintTimes())); });
    }
    void Scene(GameEventController& h) {
      h.onWordCollectCompleted.Add([this] { out->push_back("ApplicationSceneManager.OnLevelCompleted"); });
    }
  } later{&out, counter, g.data};
  // The places are reached without a hub instance, so they can be filled before one exists.
  auto& places = GameEventController::Later();
  engine::Connections wiring;
  wiring.Keep(places.showBonusWordBtn.Add(&later, &Later::Show));
  wiring.Keep(places.showIAPViewOnCoinNotEnough.Add(&later, &Later::Iap));
  wiring.Keep(places.guideOnBonusWordReveal.Add(&later, &Later::Guide));
  wiring.Keep(places.disableButtonOnGameComplete.Add(&later, &Later::Disable));
  wiring.Keep(places.reportHintUse.Add(&later, &Later::Report));
  wiring.Keep(places.sceneManagerOnLevelCompleted.Add(&later, &Later::Scene));

  auto* hub = g.root->AddComponent<GameEventController>();
  // Start runs in this frame; it calls the filled places along with wiring the fixed handlers.
  g.Step();
  // The places outlive this hub and point at a local object, so they are emptied once used. The
  // handlers already added to the hub stay, as the events below show.
  wiring.DisconnectAll();

  // onBonusWordReveal: the button is shown before its counter is updated, the guide after.
  g.dictionary->playerDiscoveredBonusWord = {u"SAT"};
  hub->BonusWordReveal();
  // The empty text followed by '1' places the counter update between the two handlers: one
  // discovered word, SAT, gives a count of 1.
  EXPECT_EQ(out, (std::vector<std::string>{"ShowBonusWordBtn counter=''", "Guide.onBonusWordReveal counter='1'"}));

  out.clear();
  hub->FailToHint();
  hub->PlayerUseHint();
  hub->WordCollectCompleted();
  // "hints=1" after a single use means the state had counted the hint before the report ran. The
  // two entries for WordCollectCompleted keep the order disable first, scene manager second.
  EXPECT_EQ(out, (std::vector<std::string>{"ShowIAPViewOnCoinNotEnough", "ReportHintUse hints=1",
                                           "disableButtonOnGameComplete", "ApplicationSceneManager.OnLevelCompleted"}));
}

// Fills all four progress keys before completing level 1, so that finding them gone afterwards
// means something. The completed level must be the one just played.
TEST(GameEventController, LevelCompletedRecordsTheLevelBeforeTheSavedProgressGoes) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  // Lets the hub start; until then its fixed handlers are not wired and raising LevelCompleted
  // would not reach them.
  g.Step();
  ASSERT_NE(g.info->currentLevel(), nullptr);
  g.data->SetMatchLevelWordString("CAT");
  g.data->SetBonusDictionaryWordString("SAT");
  engine::PlayerPrefs::SetString("save_hint_word", "ACT");
  engine::PlayerPrefs::SetString("hint_word_index", "0");

  g.hub->LevelCompleted();

  ASSERT_NE(g.info->completedLevel(), nullptr);
  // The completed level keeps order 1 while the level to play moves on to 2.
  EXPECT_EQ(g.info->completedLevel()->order, 1);
  EXPECT_EQ(g.data->LastPlayingLevelOrder(), 2);
  for (const char* key : {"matched_level_word", "bonus_Dictionary_Word", "save_hint_word", "hint_word_index"})
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
}

// Leaving for the next level erases the matched and bonus words but, unlike LevelCompleted, leaves
// the level order at 1.
TEST(GameEventController, BeforeGoingToTheNextLevelTheSavedProgressGoes) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  g.Step();
  g.data->SetMatchLevelWordString("CAT");
  g.data->SetBonusDictionaryWordString("SAT");
  g.hub->BeforeGoToNextLevel();
  // HasKey tells a deleted entry from one that was merely overwritten with an empty string.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("matched_level_word"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("bonus_Dictionary_Word"));
  EXPECT_EQ(g.data->LastPlayingLevelOrder(), 1) << "only completion advances the level";
}

// The count comes from the hub's fixed handler alone, as nothing else is subscribed here by the
// test; it adds one per event.
TEST(GameEventController, AHintUsedCountsInThePlayerState) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  g.Step();
  g.hub->PlayerUseHint();
  g.hub->PlayerUseHint();
  EXPECT_EQ(g.data->HintTimes(), 2);
}

// Adding does not filter duplicates, and Remove takes away one matching entry rather than all. The
// count goes from 0 to 2 with two entries, then to 3 with the one that is left.
TEST(GameEventController, AHandlerAddedTwiceRunsTwice) {
  engine::World world;
  auto* hub = engine::View::Create("Hub")->AddComponent<GameEventController>();
  // A named object and member function are used because Remove finds its entry by that pair.
  struct Counter {
    int n = 0;
    void Hit() { ++n; }
  } counter;
  hub->onWordReveal.Add(&counter, &Counter::Hit);
  hub->onWordReveal.Add(&counter, &Counter::Hit);
  hub->WordReveal();
  EXPECT_EQ(counter.n, 2);
  hub->onWordReveal.Remove(&counter, &Counter::Hit);
  hub->WordReveal();
  EXPECT_EQ(counter.n, 3);
}

}  // namespace
