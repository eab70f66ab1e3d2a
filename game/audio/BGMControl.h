#pragma once

#include <string>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace game {

// The background music, following the music switch at once.
class BGMControl : public engine::Component {
 public:
  engine::AudioSource* audioSource = nullptr;
  void Start() override;
  void TryPlayBGM();
  void onMusicSettingChange(std::string changeKey, bool value);

 private:
  void PlayMusic();
};

}  // namespace game
