#pragma once
// Overlapping coin sounds of the coin flights, on a small pool of channels.

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/SingleInstance.h"

namespace game {

class CoinSoundControl : public engine::SingleInstance<CoinSoundControl> {
 public:
  std::vector<engine::AudioSource*> coinAudio;
  std::vector<engine::AudioSource*> coinDoneAudio;

  void Awake() override;
  void PlayCoinSound(float delay);
  void PlayCoinDoneSound(float delay);
  void PlayCoinAudio();
  void PlayCoinDoneAudio();

 private:
  static void PlayFirstFree(const std::vector<engine::AudioSource*>& pool);
};

}  // namespace game
