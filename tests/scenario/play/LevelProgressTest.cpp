// Completing a level by swiping, on the real play screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/GameInfoHolder.h"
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

int IndexOf(const std::vector<std::string>& events, const std::string& name) {
  for (std::size_t i = 0; i < events.size(); ++i)
    if (events[i] == name) return static_cast<int>(i);
  return -1;
}

TEST(LevelProgress, TheLastWordCompletesTheLevelOnlyWhenItsLettersHaveLanded) {
  ScreenTestWorld t{Packs::PlayLevels()};
  t.SetLevel(3);  // wheel S T A R; answers ARTS RATS STAR; special word "star": one star, on S
  t.Start(SceneType::GamePlay);
  auto* data = game::GameData::Instance();
  ASSERT_TRUE(t.SwipeWord("ARTS"));
  ASSERT_TRUE(t.SwipeWord("RATS"));
  t.World().RunFor(0.7);
  const float coins = data->CoinBalance();

  auto& rec = t.Record();
  ASSERT_TRUE(t.SwipeWord("STAR"));
  const double lifted = t.Now();
  // During the judgement: the word counts and the level's words are all found ...
  const int judged = IndexOf(rec.events, "onFingerLeftScreen");
  const int collected = IndexOf(rec.events, "onWordCollectCompleted");
  EXPECT_LT(judged, collected);
  EXPECT_LT(IndexOf(rec.events, "onWordReveal"), collected);
  EXPECT_LT(collected, IndexOf(rec.events, "onCleanAllSelectWord"));
  // ... but the level is not complete before its letters are in.
  EXPECT_FALSE(rec.Has("onLevelCompleted"));
  EXPECT_EQ(data->LastPlayingLevelOrder(), 3);

  t.World().RunFor(0.3);
  EXPECT_FALSE(rec.Has("onLevelCompleted")) << "four letters land 0.49 s after the lift";
  t.World().RunFor(0.3);
  ASSERT_TRUE(rec.Has("onLevelCompleted"));
  EXPECT_LT(IndexOf(rec.events, "afterAddWordAnimation"), IndexOf(rec.events, "onLevelCompleted"));
  ASSERT_EQ(rec.switches.size(), 1u);
  EXPECT_NEAR(rec.switches[0].first - lifted, 0.4 + 0.03 * 3, 0.03);
  EXPECT_FLOAT_EQ(rec.switches[0].second, 0.5f);
  EXPECT_EQ(rec.Count("onLevelCompleted"), 1);

  // Recorded and advanced; the level's saved progress is gone.
  auto* info = game::GameInfoHolder::Instance();
  EXPECT_EQ(info->completedLevel()->order, 3);
  EXPECT_EQ(data->LastPlayingLevelOrder(), 4);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("matched_level_word"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("bonus_Dictionary_Word"));
  EXPECT_FLOAT_EQ(data->CoinBalance(), coins + 5) << "the one star letter of STAR";
  EXPECT_EQ(game::PickupedLetterHandler::Instance()->tempPlayingBrilliancePoint(), 0);
  EXPECT_EQ(t.GridRows(), (std::vector<std::string>{"ARTS", "RATS", "STAR"}));
}

}  // namespace
