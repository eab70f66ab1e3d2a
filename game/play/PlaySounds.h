#pragma once
// The sounds of the play components, in one place: effects by name on the effect channel and the
// overlapping coin sounds. Nothing plays while there is no sound manager (or coin sound control).

#include <string>

#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundKey.h"
#include "game/audio/SoundManager.h"

namespace game::playsounds {

inline void Effect(const std::string& name) {
  if (auto* sound = SoundManager::Instance()) sound->PlayAudioEffect(name, false);
}

inline void Coin(float delay) {
  if (auto* coins = CoinSoundControl::Instance()) coins->PlayCoinSound(delay);
}

inline void CoinDone(float delay) {
  if (auto* coins = CoinSoundControl::Instance()) coins->PlayCoinDoneSound(delay);
}

}  // namespace game::playsounds
