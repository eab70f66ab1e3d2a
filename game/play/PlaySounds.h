#pragma once
// The sounds of the play components, in one place: effects by name on the effect channel and the
// overlapping coin sounds. Nothing plays while there is no sound manager (or coin sound control).

#include <string>

#if __has_include("game/audio/SoundManager.h")
#include "game/audio/SoundManager.h"
#define GLYPHORA_HAS_SOUND_MANAGER 1
#endif
#if __has_include("game/audio/CoinSoundControl.h")
#include "game/audio/CoinSoundControl.h"
#define GLYPHORA_HAS_COIN_SOUND 1
#endif

namespace game::playsounds {

inline void Effect(const std::string& name) {
#ifdef GLYPHORA_HAS_SOUND_MANAGER
  if (auto* sound = SoundManager::Instance()) sound->PlayAudioEffect(name, false);
#else
  (void)name;
#endif
}

inline void Coin(float delay) {
#ifdef GLYPHORA_HAS_COIN_SOUND
  if (auto* coins = CoinSoundControl::Instance()) coins->PlayCoinSound(delay);
#else
  (void)delay;
#endif
}

inline void CoinDone(float delay) {
#ifdef GLYPHORA_HAS_COIN_SOUND
  if (auto* coins = CoinSoundControl::Instance()) coins->PlayCoinDoneSound(delay);
#else
  (void)delay;
#endif
}

}  // namespace game::playsounds
