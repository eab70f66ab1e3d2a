// Words swiped on the real play screen and how each is judged: its sound, the hub's events, the
// combo, the grid and the bonus button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "game/content/WordDictionary.h"
#include "game/play/BonusWordBtn.h"
#include "game/play/GameLetterGridCell.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/state/GameData.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;
using Strings = std::vector<std::string>;

// The judgement sounds since the last clear.
Strings WordSounds() {
  Strings out;
  for (const auto& played : engine::SilentAudio::Played()) {
    std::string name = played.clip;
    // A match at position 0 is a prefix test, and 10 is the length of "AudioClip/", so
    // "AudioClip/game_word_right" becomes "game_word_right".
    if (name.rfind("AudioClip/", 0) == 0) name = name.substr(10);
    if (name.rfind("game_word", 0) == 0) out.push_back(name);
  }
  return out;
}

// The hub events of a judgement: what follows onFingerLeftScreen, without the trace events.
Strings Judged(const testsupport::HubRecord& rec) {
  Strings out;
  bool after = false;
  for (const auto& e : rec.events) {
    // The flag is set before the filter below runs, so onFingerLeftScreen itself is the first
    // entry returned.
    if (e == "onFingerLeftScreen") after = true;
    if (after && e.rfind("onAddAnchor", 0) != 0 && e != "onUpdateLastAnchorPoint") out.push_back(e);
  }
  return out;
}

// Each test gets its own fixture object, so the world starts again at level 1 and no found word or
// combo carries over between tests.
class WordJudgementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.SetLevel(1);  // wheel T E A; answers ATE, EAT, TEA; bonus ETA, TAE
    t.Start(SceneType::GamePlay);
  }
  int Combo() const { return game::PickupedLetterHandler::Instance()->tempPlayingBrilliancePoint(); }
  std::string BonusCounter() const { return game::BonusWordBtn::Instance()->bonusWordNumberText->text(); }

  ScreenTestWorld t{Packs::PlayLevels()};
};

// The steps share one world and build on each other, so their order matters: a word counts as
// already found only because an earlier step found it. A new answer or bonus word raises the combo
// by one; a repeated or wrong word sets it to 0. EAT and ETA bring it to 2, EAT again drops it to
// 0, and TAE starts it at 1.
TEST_F(WordJudgementTest, EachKindOfWordHasItsSoundEventsAndComboEffect) {
  struct Step {
    const char* word;
    Strings sounds;
    Strings events;
    int combo;
  };
  const Step steps[] = {
      {"EAT", {"game_word_right"}, {"onFingerLeftScreen", "onWordReveal", "onCleanAllSelectWord"}, 1},
      {"ETA", {"game_word_bonus"}, {"onFingerLeftScreen", "onBonusWordReveal", "onCleanAllSelectWord"}, 2},
      {"EAT", {"game_word_already"}, {"onFingerLeftScreen", "onCleanAllSelectWord"}, 0},
      {"TAE", {"game_word_bonus"}, {"onFingerLeftScreen", "onBonusWordReveal", "onCleanAllSelectWord"}, 1},
      {"ETA", {"game_word_already"}, {"onFingerLeftScreen", "onCleanAllSelectWord"}, 0},
      {"ATE", {"game_word_right"}, {"onFingerLeftScreen", "onWordReveal", "onCleanAllSelectWord"}, 1},
      {"AET", {"game_word_wrong"}, {"onFingerLeftScreen", "onCleanAllSelectWord"}, 0},
      {"TE", {"game_word_wrong"}, {"onFingerLeftScreen", "onCleanAllSelectWord"}, 0},
  };
  for (const auto& step : steps) {
    // Sounds and events are taken afresh for each step, since the comparisons below are exact and
    // an earlier step's entries would fail them.
    engine::SilentAudio::Clear();
    auto& rec = t.Record();
    ASSERT_TRUE(t.SwipeWord(step.word));
    EXPECT_EQ(WordSounds(), step.sounds) << step.word;
    EXPECT_EQ(Judged(rec), step.events) << step.word;
    EXPECT_EQ(Combo(), step.combo) << step.word;
    t.World().RunFor(0.7);  // flights and verdicts end
  }
  EXPECT_EQ(t.RowText(t.RowOf("EAT")), "EAT");
  EXPECT_EQ(t.RowText(t.RowOf("ATE")), "ATE");
  EXPECT_EQ(t.RowText(t.RowOf("TEA")), "___");
  EXPECT_EQ(BonusCounter(), "2");
  // Words are saved in the order found, joined by commas, and the repeats add nothing. TEA is left
  // unfound on purpose: completing the level would remove both keys.
  EXPECT_EQ(engine::PlayerPrefs::GetString("matched_level_word"), "EAT,ATE");
  EXPECT_EQ(engine::PlayerPrefs::GetString("bonus_Dictionary_Word"), "ETA,TAE");
}

TEST_F(WordJudgementTest, ARowFillsWhenItsLettersLandAndShakesWhenFoundAgain) {
  const int row = t.RowOf("EAT");
  ASSERT_TRUE(t.SwipeWord("EAT"));
  EXPECT_EQ(t.RowText(row), "___") << "the letters are still flying";
  // The cell is already marked while its text is still blank, so the mark, not the text, shows
  // that a letter is on its way.
  EXPECT_TRUE(t.Cell(row, 0)->isAboutToReveal);
  t.World().RunFor(0.6);
  EXPECT_EQ(t.RowText(row), "EAT");
  ASSERT_TRUE(t.SwipeWord("EAT"));
  // No time is run after the second swipe, so the shake has to start with the judgement itself.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(t.Cell(row, i)->shakeAnimationObject->ActiveSelf()) << "letter " << i;
}

TEST_F(WordJudgementTest, CombosInARowEarnBrilliance) {
  auto* data = game::GameData::Instance();
  const int before = data->PlayingGameBrilliancePoint();
  // An answer, a bonus word and another answer each count, which gives 3. TEA stays unfound, so
  // the level remains open for the wrong word below.
  for (const char* word : {"EAT", "ETA", "ATE"}) {
    ASSERT_TRUE(t.SwipeWord(word));
    t.World().RunFor(0.7);
  }
  EXPECT_EQ(data->PlayingGameCombos(), 3);
  EXPECT_GT(data->PlayingGameBrilliancePoint(), before);
  ASSERT_TRUE(t.SwipeWord("AET"));
  EXPECT_EQ(data->PlayingGameCombos(), 0);
}

TEST(WordJudgementReplay, AReplayedLevelHasNoBonusWordsAndNoStars) {
  ScreenTestWorld t{Packs::PlayLevels()};
  // Playing level 1 with level 3 unlocked is what makes this a replay.
  t.SetLevel(1, /*unlockLevel=*/3);
  t.Start(SceneType::GamePlay);
  const float coins = game::GameData::Instance()->CoinBalance();
  engine::SilentAudio::Clear();
  ASSERT_TRUE(t.SwipeWord("ETA"));
  // On a first play ETA is a bonus word and sounds game_word_bonus; here it is judged like any
  // unknown word.
  EXPECT_EQ(WordSounds(), Strings{"game_word_wrong"});
  ASSERT_TRUE(t.SwipeWord("TEA"));  // the special word of level 1
  // A first play would pay 15 coins for the three starred letters, 5 each. The row must still
  // fill, so only the payment is missing.
  t.World().RunFor(1.0);
  EXPECT_EQ(t.RowText(t.RowOf("TEA")), "TEA");
  EXPECT_FLOAT_EQ(game::GameData::Instance()->CoinBalance(), coins) << "no star coins on a replay";
}

}  // namespace
