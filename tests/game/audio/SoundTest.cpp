/*
 * Runs the game's sound components against a silent audio backend that records what was started,
 * so a check compares clip names. The fixture puts the settings and the sound manager on one view;
 * a test then acts through the manager, the music control, the coin pool or a button and reads the
 * record back. Music, delayed coin sounds and the button depend on the test world being stepped
 * first, so those tests advance it before they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "game/audio/AFXButton.h"
#include "game/audio/BGMControl.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/state/GameSetting.h"
#include "tests/support/GameTestWorld.h"

namespace {

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(GLYPHORA_ASSETS_DIR);
    // The record is static, so clips left by an earlier test would otherwise show up in Played().
    engine::SilentAudio::Clear();
    auto* root = engine::View::Create("Sound");
    setting = root->AddComponent<game::GameSetting>();
    sound = root->AddComponent<game::SoundManager>();
  }
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (auto& p : engine::SilentAudio::Played()) out.push_back(p.clip);
    return out;
  }
  // Constructed before SetUp runs, so the world is there when the first view is created.
  testsupport::GameTestWorld t;
  game::GameSetting* setting = nullptr;
  game::SoundManager* sound = nullptr;
};

TEST_F(SoundTest, EffectsInterfaceAndTheSoundSwitch) {
  sound->PlayAudioEffect("slide7", false);
  sound->PlayUISoundEffect(game::UIAFX::buy_click);
  sound->PlayUISoundEffect(game::UIAFX::next_click);
  // The effect name gets the folder prefix, while interface values map to clips of other names:
  // buy_click gives click, next_click gives gotoplay.
  EXPECT_EQ(Played(), (std::vector<std::string>{"AudioClip/slide7", "AudioClip/click", "AudioClip/gotoplay"}));
  EXPECT_EQ(sound->UIAudioSource()->volume(), 1.f);
  EXPECT_FLOAT_EQ(sound->audioSourceEffect->volume(), 0.7f);

  // One effect channel: a second effect cuts the first off.
  sound->PlayAudioEffect("game_word_right", false);
  sound->PlayAudioEffect("game_word_bonus", false);
  EXPECT_EQ(sound->audioSourceEffect->clip()->name(), "AudioClip/game_word_bonus");

  // Five clips are on the record by now; they would fail the emptiness check below.
  engine::SilentAudio::Clear();
  setting->SetSoundOn(false);
  sound->PlayAudioEffect("gamehint", false);
  sound->PlayUISoundEffect(game::UIAFX::ui_click);
  EXPECT_TRUE(Played().empty());
}

TEST_F(SoundTest, MissingSoundIsRememberedSilent) {
  sound->PlayAudioEffect("no_such_sound", false);
  EXPECT_TRUE(Played().empty());
  // The failed lookup is stored as a null entry. The key is asserted first because at() throws
  // when it is absent.
  ASSERT_EQ(sound->soundDictionary().count("no_such_sound"), 1u);
  EXPECT_EQ(sound->soundDictionary().at("no_such_sound"), nullptr);
  // Every count of picked letters up to the longest letter set has its slide sound.
  for (int n = 1; n <= 8; ++n) EXPECT_NE(sound->clipForName("slide" + std::to_string(n)), nullptr) << n;
}

TEST_F(SoundTest, MusicFollowsTheMusicSwitchAtOnce) {
  auto* music = engine::View::Create("BGM")->AddComponent<game::BGMControl>();
  t.World().Step();
  ASSERT_NE(music->audioSource, nullptr);
  EXPECT_TRUE(music->audioSource->isPlaying());
  setting->SetMusicOn(false);
  EXPECT_FALSE(music->audioSource->isPlaying());
  setting->SetSoundOn(false);  // the sound switch leaves the music alone
  setting->SetMusicOn(true);
  EXPECT_TRUE(music->audioSource->isPlaying());
}

TEST_F(SoundTest, CoinPoolOverlapAndDelay) {
  auto* coinsView = engine::View::Create("Coins");
  auto* coins = coinsView->AddComponent<game::CoinSoundControl>();
  auto clip = sound->clipForName("coin");
  ASSERT_NE(clip, nullptr);
  // The clip must outlast the 0.1 second run below, or a channel could fall free for the fourth
  // call.
  ASSERT_GT(clip->length(), 0.1f);
  for (int i = 0; i < 3; ++i) {
    auto* src = engine::View::Create("coin" + std::to_string(i), coinsView)->AddComponent<engine::AudioSource>();
    src->SetClip(clip);
    coins->coinAudio.push_back(src);
  }
  // The delays are 0, 0.02, 0.04, 0.06 and 0.08 seconds, so all five fall due within the run. Even
  // the zero delay does not play inside the call.
  for (int i = 0; i < 5; ++i) coins->PlayCoinSound(0.02f * static_cast<float>(i));
  EXPECT_TRUE(Played().empty()) << "coin sounds wait for their delay";
  t.World().RunFor(0.1);
  EXPECT_EQ(Played().size(), 3u) << "three channels, all still playing: the fourth and fifth do nothing";

  engine::SilentAudio::Clear();
  setting->SetSoundOn(false);
  coins->PlayCoinSound(0);
  t.World().RunFor(1.0);
  EXPECT_TRUE(Played().empty());
}

TEST_F(SoundTest, AFXButtonClicks) {
  auto* v = engine::View::Create("Button");
  auto* button = v->AddComponent<engine::Button>();
  v->AddComponent<game::AFXButton>()->UIAFXType = game::UIAFX::play_click;
  // The type is set before this step and the click comes after it, so the component has its chance
  // to start in between.
  t.World().Step();
  button->Click();
  EXPECT_EQ(Played(), std::vector<std::string>{"AudioClip/gotoplay"});
}

}  // namespace
