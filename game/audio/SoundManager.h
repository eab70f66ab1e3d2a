#pragma once
// Named sound effects on one effect channel, and interface clicks on their own channel.
// Sounds load by name on first use and stay; a name without a resource stays silent.

#include <map>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/scene/SingleInstance.h"
#include "game/audio/SoundKey.h"

namespace game {

class SoundManager : public engine::SingleInstance<SoundManager> {
 public:
  void Awake() override;

  void PlayAudioEffect(const std::string& audioEffectName, bool loop = false);
  void StopAudioEffect();
  void PlayUISoundEffect(UIAFX afxType);
  void PlayUIAudio(const std::string& name);
  std::shared_ptr<engine::AudioClip> clipForName(const std::string& name);
  void loadAudioClip(const std::string& name);

  const std::map<std::string, std::shared_ptr<engine::AudioClip>>& soundDictionary() const { return _soundDictionary; }
  engine::AudioSource* UIAudioSource();
  engine::AudioSource* audioSourceEffect = nullptr;

 private:
  static bool SoundOn();
  std::map<std::string, std::shared_ptr<engine::AudioClip>> _soundDictionary;
  engine::AudioSource* _uiAudioSource = nullptr;
};

}  // namespace game
