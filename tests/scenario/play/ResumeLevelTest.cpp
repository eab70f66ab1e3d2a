// Quitting in the middle of a level and starting again, on the real play screen: what was found
// comes back, and nothing is paid twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/WordDictionary.h"
#include "game/play/BonusWordBtn.h"
#include "game/play/GameLetterGridCell.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/state/GameData.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

TEST(ResumeLevel, FoundRowsAndBonusWordsComeBackAndNothingIsPaidTwice) {
  ScreenTestWorld t{Packs::PlayLevels()};
  t.SetLevel(1);  // wheel T E A; answers ATE EAT TEA; bonus ETA TAE; every letter of TEA starred
  t.Start(SceneType::GamePlay);
  ASSERT_TRUE(t.SwipeWord("TEA"));  // three star letters: 15 coins
  t.World().RunFor(1.0);
  ASSERT_TRUE(t.SwipeWord("ETA"));
  t.World().RunFor(0.6);
  auto* data = game::GameData::Instance();
  const float coins = data->CoinBalance();
  const int combo = game::PickupedLetterHandler::Instance()->tempPlayingBrilliancePoint();
  ASSERT_EQ(game::BonusWordBtn::Instance()->bonusWordNumberText->text(), "1");

  t.Restart(SceneType::GamePlay);
  data = game::GameData::Instance();
  EXPECT_EQ(t.RowText(t.RowOf("TEA")), "TEA") << "found rows come back, filled";
  EXPECT_EQ(t.RowText(t.RowOf("EAT")), "___");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(t.Cell(t.RowOf("TEA"), i)->StarShown()) << "no stars on a found row";
  EXPECT_EQ(game::WordDictionary::Instance()->playerDiscoveredBonusWord, std::vector<std::u16string>{u"ETA"})
      << "the play screen reloads the found bonus words (it carries an AccessWordDictionary)";
  EXPECT_EQ(game::BonusWordBtn::Instance()->bonusWordNumberText->text(), "1");
  EXPECT_FLOAT_EQ(data->CoinBalance(), coins);
  EXPECT_EQ(game::PickupedLetterHandler::Instance()->tempPlayingBrilliancePoint(), combo) << "the combo survives";

  // Found before the restart: found again now, and paid for nothing.
  engine::SilentAudio::Clear();
  auto& rec = t.Record();
  ASSERT_TRUE(t.SwipeWord("TEA"));
  ASSERT_TRUE(t.SwipeWord("ETA"));
  t.World().RunFor(1.0);
  EXPECT_FALSE(rec.Has("onWordReveal"));
  EXPECT_FALSE(rec.Has("onBonusWordReveal"));
  EXPECT_FLOAT_EQ(data->CoinBalance(), coins);
  EXPECT_EQ(engine::PlayerPrefs::GetString("bonus_Dictionary_Word"), "ETA");

  // The rest of the level plays on from there.
  ASSERT_TRUE(t.SwipeWord("EAT"));
  ASSERT_TRUE(t.SwipeWord("ATE"));
  t.World().RunFor(1.0);
  EXPECT_EQ(rec.Count("onLevelCompleted"), 1);
  EXPECT_EQ(data->LastPlayingLevelOrder(), 2);
}

}  // namespace
