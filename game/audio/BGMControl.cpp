/*
 * Loops one background clip on an audio source of its own view, and starts or stops it as the
 * music setting changes. Start must have the source ready before the first attempt to play, since
 * PlayMusic gives up without one.
 */
#include "game/audio/BGMControl.h"

#include "engine/scene/View.h"
#include "game/audio/SoundKey.h"
#include "game/audio/SoundManager.h"
#include "game/state/GameSetting.h"

namespace game {

void BGMControl::Start() {
  audioSource = GetView()->GetComponent<engine::AudioSource>();
  if (!audioSource) audioSource = GetView()->AddComponent<engine::AudioSource>();
  audioSource->SetLoop(true);
  TryPlayBGM();
  if (auto* setting = GameSetting::Instance()) setting->SettingChange.Add(this, &BGMControl::onMusicSettingChange);
}

void BGMControl::PlayMusic() {
  if (!audioSource) return;
  // Going through the manager shares its cached clip; without a manager the same path is loaded
  // directly.
  auto clip = SoundManager::Instance()
                  ? SoundManager::Instance()->clipForName(SoundKey::background)
                  : engine::AudioBackend::Get().Load(std::string("AudioClip/") + SoundKey::background);
  if (!clip) return;
  audioSource->SetClip(clip);
  audioSource->Play();
}

void BGMControl::TryPlayBGM() {
  auto* setting = GameSetting::Instance();
  // Without a settings object, music counts as switched on.
  if (!setting || setting->MusicOn()) PlayMusic();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the signature is the setting event's
void BGMControl::onMusicSettingChange(std::string changeKey, bool value) {
  // Changes under any other key leave the music alone.
  if (changeKey != GameSetting::Music) return;
  if (value) {
    PlayMusic();
  } else if (audioSource && audioSource->isPlaying()) {
    audioSource->Stop();
  }
}

}  // namespace game
