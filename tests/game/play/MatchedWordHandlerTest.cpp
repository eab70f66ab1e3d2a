/*
 * Checks how found answers are loaded, added and saved, and when the notices for one word left,
 * all words found and level completed are raised. A helper struct builds the services, opens the
 * play screen and writes each notice into a trace with its simulated time, from which the tests
 * work out delays. Stored progress has to be set between building and opening, because the handler
 * loads it when the screen opens. Words are exact, case-sensitive strings, and stored ones count
 * only if they are answers of the level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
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

using Words = std::vector<std::u16string>;

// Building and opening are separate steps: the constructor prepares the services and Open() shows
// the screen, which leaves room for a test to store found words in between.
struct Screen {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  testsupport::Trace trace;
  std::vector<float> switches;

  // Level 1 needs nothing more. For another level the order is stored first and then restored, so
  // the level information matches it before the screen is opened.
  explicit Screen(int level = 1) {
    g.BuildServices();
    if (level != 1) {
      g.data->SetLastPlayingLevelOrder(level);
      g.info->RestorePlayingLevel();
    }
    Listen();
  }
  void Listen() {
    keep.Keep(game::GameEventController::Instance()->onSwitchToCompleteGameScene.Add(this, &Screen::Switch));
  }
  // Declared after g and therefore destroyed before it, so the connections go while the world
  // still exists.
  engine::Connections keep;
  // Keeps the requested delay as well as the time of the request, since the scene change itself is
  // not made here.
  void Switch(float delay) {
    switches.push_back(delay);
    trace.Mark("switch requested");
  }
  // Opens the play screen: the hub starts in the first frame.
  void Open() {
    g.AddMatched();
    g.Show();
    g.Step();
    // Added after the first step, so a notice raised during that step would not be in the trace.
    // The checks tested here come later.
    g.hub->onWordCollectCompleted.Add([this] { trace.Mark("onWordCollectCompleted"); });
    g.hub->onLevelCompleted.Add([this] { trace.Mark("onLevelCompleted"); });
    g.hub->onOneWordToGo.Add([this] { trace.Mark("onOneWordToGo"); });
  }
};

TEST(MatchedWordHandler, LoadsTheLevelAndItsStoredFoundAnswers) {
  Screen s(3);  // BIRD: answers RID, BIRD
  s.g.data->SetMatchLevelWordString("BIRD");
  s.Open();
  auto* m = s.g.matched;
  EXPECT_EQ(m->levelWord, (Words{u"RID", u"BIRD"}));
  EXPECT_EQ(m->matchedLevelWord, Words{u"BIRD"});
  // The loaded answers are divided into found and open ones; BIRD is stored as found, which leaves
  // RID.
  EXPECT_EQ(m->unMatchedLevelWord, Words{u"RID"});
  EXPECT_EQ(m->wordLengthList, (std::vector<std::int32_t>{3, 4}));
  EXPECT_FALSE(m->levelCompleted());
  // The answers have three and four letters, so a length of 2 can be turned down without comparing
  // words.
  EXPECT_TRUE(m->isWordLengthWrong(2));
  EXPECT_FALSE(m->isWordLengthWrong(4));
  EXPECT_TRUE(m->Match(u"RID"));
  EXPECT_FALSE(m->Match(u"rid")) << "exact comparison";
  EXPECT_FALSE(m->isNewMatchWord(u"BIRD"));
}

TEST(MatchedWordHandler, StoredWordsThatAreNoAnswersOfTheLevelAreSkipped) {
  Screen s(3);
  // Of the five entries one is kept: CAT and DOG belong to other levels, the second BIRD is a
  // repeat and one entry is empty. Counting stored entries instead would wrongly complete this
  // level of two answers.
  s.g.data->SetMatchLevelWordString("CAT,BIRD,BIRD,,DOG");
  engine::Log::StartCapture();
  s.Open();
  const bool warned = engine::Log::Contains("were skipped", engine::LogLevel::Warning);
  engine::Log::StopCapture();
  EXPECT_TRUE(warned);
  EXPECT_EQ(s.g.matched->matchedLevelWord, Words{u"BIRD"});
  EXPECT_FALSE(s.g.matched->levelCompleted()) << "two stored entries do not complete a level of two answers";
}

TEST(MatchedWordHandler, FindingAnAnswerSavesBothListsAtOnce) {
  Screen s;
  s.Open();
  s.g.matched->AddWord(u"CATS");
  // Found words are saved in the order they were found, open words in the order of the level.
  EXPECT_EQ(engine::PlayerPrefs::GetString("matched_level_word"), "CATS");
  EXPECT_EQ(engine::PlayerPrefs::GetString("unmatched_level_word"), "ACT,CAT");
  s.g.matched->AddWord(u"ACT");
  EXPECT_EQ(engine::PlayerPrefs::GetString("matched_level_word"), "CATS,ACT");
  EXPECT_EQ(engine::PlayerPrefs::GetString("unmatched_level_word"), "CAT");
  // Neither a word found before nor a word of another level is added again.
  engine::Log::StartCapture();
  // ACT is already found and DOG is no answer here, so the list must stay at two words.
  s.g.matched->AddWord(u"ACT");
  s.g.matched->AddWord(u"DOG");
  engine::Log::StopCapture();
  EXPECT_EQ(s.g.matched->matchedLevelWord, (Words{u"CATS", u"ACT"}));
}

TEST(MatchedWordHandler, OneWordToGoComesThreeSecondsAfterTheSecondToLastAnswer) {
  Screen s;
  s.Open();
  s.g.RunFor(0.5);
  s.g.matched->AddWord(u"ACT");
  s.g.matched->AddWord(u"CAT");
  // Time of the second of three finds, from which the 3 s wait is counted. The 0.5 s run earlier
  // separates it from the time the screen opened.
  const double found = s.g.SimTime();
  s.g.RunFor(3.1);
  ASSERT_EQ(s.trace.Count("onOneWordToGo"), 1);
  EXPECT_NEAR(s.trace.TimeOf("onOneWordToGo") - found, 3.0, 0.02);
}

TEST(MatchedWordHandler, FindingTheLastAnswerBeforeThePulseCancelsIt) {
  Screen s;
  s.Open();
  s.g.matched->AddWord(u"ACT");
  s.g.matched->AddWord(u"CAT");
  s.g.RunFor(1.0);
  // The last find comes 1 s into the wait. Completion is raised at once, before any more time
  // runs, and the next 3 s go past the moment the pulse was due.
  s.g.matched->AddWord(u"CATS");
  EXPECT_EQ(s.trace.Count("onWordCollectCompleted"), 1);
  s.g.RunFor(3.0);
  EXPECT_EQ(s.trace.Count("onOneWordToGo"), 0);
}

// After a restart with one answer left, the last word pulses 3 s after the screen shows.
TEST(MatchedWordHandler, ResumingWithOneAnswerLeftPulsesTheLastWord) {
  Screen s(3);
  s.g.data->SetMatchLevelWordString("BIRD");
  // Read before Open(), so the first frame is part of the measured delay and the tolerance is
  // wider than in the test of a fresh find.
  const double shown = s.g.SimTime();
  s.Open();
  s.g.RunFor(3.2);
  ASSERT_EQ(s.trace.Count("onOneWordToGo"), 1);
  EXPECT_NEAR(s.trace.TimeOf("onOneWordToGo") - shown, 3.0, 0.04);
}

// The game was closed between the last find and the completion: entering the screen completes it.
TEST(MatchedWordHandler, EnteringALevelWhoseAnswersAreAllFoundCompletesIt) {
  Screen s(3);
  s.g.data->SetMatchLevelWordString("RID,BIRD");
  const double shown = s.g.SimTime();
  s.Open();
  s.g.RunFor(1.0);
  ASSERT_EQ(s.trace.Count("onWordCollectCompleted"), 1);
  ASSERT_EQ(s.trace.Count("onLevelCompleted"), 1);
  // Two checks follow the opening: the found words are reported after about 0.15 s and the level
  // is completed after about 0.5 s. One scene switch is requested, and the stored level goes from
  // 3 to 4.
  EXPECT_NEAR(s.trace.TimeOf("onWordCollectCompleted") - shown, 0.15, 0.02);
  EXPECT_NEAR(s.trace.TimeOf("onLevelCompleted") - shown, 0.5, 0.04);
  EXPECT_EQ(s.switches, std::vector<float>{0.5f});
  EXPECT_EQ(s.g.data->LastPlayingLevelOrder(), 4);
}

TEST(MatchedWordHandler, HidingTheScreenCancelsItsPendingChecks) {
  Screen s(3);
  s.g.data->SetMatchLevelWordString("RID,BIRD");
  s.Open();
  // Only the opening frame has run, so both checks are still waiting when the screen is hidden.
  // The following second covers both times, and neither notice may come.
  s.g.Hide();
  s.g.RunFor(1.0);
  EXPECT_EQ(s.trace.Count("onWordCollectCompleted"), 0);
  EXPECT_EQ(s.trace.Count("onLevelCompleted"), 0);
}

}  // namespace
