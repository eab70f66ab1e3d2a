#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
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
#include "game/play/MatchedWordHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "tests/support/GameTestWorld.h"

namespace {

// Listens where the scene manager would: the requested switches, with their delays.
struct SceneSwitches {
  std::vector<float> delays;
  // Once the game (and its hub) is built.
  void Listen() {
    keep.Keep(game::GameEventController::Instance()->onSwitchToCompleteGameScene.Add(this, &SceneSwitches::Request));
  }
  engine::Connections keep;
  void Request(float delay) { delays.push_back(delay); }
};

struct Level {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  testsupport::Trace trace;
  SceneSwitches switches;
  Level() {
    g.BuildServices();
    switches.Listen();
    g.AddMatched();
    g.Show();
    g.Step();
    g.hub->onLevelCompleted.Add([this] { trace.Mark("onLevelCompleted"); });
    g.hub->onWordCollectCompleted.Add([this] { trace.Mark("onWordCollectCompleted"); });
  }
};

TEST(GameController, NothingHappensWhileAnswersRemain) {
  Level l;
  l.g.matched->AddWord(u"CAT");
  l.g.controller->checkCompletedWord();
  l.g.hub->OnAddWordAnimationComplete(0.5f);
  EXPECT_EQ(l.trace.Count("onLevelCompleted"), 0);
  EXPECT_TRUE(l.switches.delays.empty());
  EXPECT_EQ(l.g.data->LastPlayingLevelOrder(), 1);
}

TEST(GameController, TheLastLandingCompletesTheLevelAndAsksForTheCompleteScene) {
  Level l;
  for (const char16_t* w : {u"ACT", u"CAT", u"CATS"}) l.g.matched->AddWord(w);
  EXPECT_EQ(l.trace.Count("onWordCollectCompleted"), 1) << "during the judgement";
  EXPECT_EQ(l.trace.Count("onLevelCompleted"), 0) << "not before the letters land";

  l.g.hub->OnAddWordAnimationComplete(0.5f);  // the last letter lands
  EXPECT_EQ(l.trace.Count("onLevelCompleted"), 1);
  EXPECT_EQ(l.switches.delays, (std::vector<float>{0.5f}));
  EXPECT_EQ(l.g.info->completedLevel()->order, 1);
  EXPECT_EQ(l.g.data->LastPlayingLevelOrder(), 2);
}

// A hint completes the level while a word found a moment before is still flying: the level is
// completed once, not twice (twice would skip a level).
TEST(GameController, ALevelIsCompletedOnceWhenAFlightLandsAfterAHintCompletedIt) {
  Level l;
  l.g.RunFor(0.3);  // the handler's delayed subscriptions are in
  l.g.matched->AddWord(u"ACT");
  l.g.matched->AddWord(u"CAT");               // flying
  l.g.matched->AddWord(u"CATS");              // uncovered by a hint
  l.g.hub->LevelCompleted();                  // the grid announces it at once
  l.g.hub->OnAddWordAnimationComplete(0.5f);  // CAT lands
  EXPECT_EQ(l.trace.Count("onLevelCompleted"), 1);
  EXPECT_TRUE(l.switches.delays.empty()) << "the grid asks for its own switch";
  EXPECT_EQ(l.g.data->LastPlayingLevelOrder(), 2);
}

}  // namespace
