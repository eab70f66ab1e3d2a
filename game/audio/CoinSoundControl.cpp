/*
 * Plays coin sounds after a delay. Awake registers the two play methods by name and the delayed
 * calls refer to those names, so the strings must match in both places.
 */
#include "game/audio/CoinSoundControl.h"

#include "game/state/GameSetting.h"

namespace game {

void CoinSoundControl::Awake() {
  RegisterInvoke("PlayCoinAudio", [this] { PlayCoinAudio(); });
  RegisterInvoke("PlayCoinDoneAudio", [this] { PlayCoinDoneAudio(); });
}

void CoinSoundControl::PlayCoinSound(float delay) {
  auto* setting = GameSetting::Instance();
  // The switch is read when the sound is scheduled, not when it plays.
  if (setting && !setting->SoundOn()) return;
  Invoke("PlayCoinAudio", delay);
}

void CoinSoundControl::PlayCoinDoneSound(float delay) {
  auto* setting = GameSetting::Instance();
  if (setting && !setting->SoundOn()) return;
  Invoke("PlayCoinDoneAudio", delay);
}

// With every source busy the sound is dropped; null entries are skipped.
void CoinSoundControl::PlayFirstFree(const std::vector<engine::AudioSource*>& pool) {
  for (auto* source : pool)
    if (source && !source->isPlaying()) {
      source->Play();
      return;
    }
}

void CoinSoundControl::PlayCoinAudio() { PlayFirstFree(coinAudio); }
void CoinSoundControl::PlayCoinDoneAudio() { PlayFirstFree(coinDoneAudio); }

}  // namespace game
