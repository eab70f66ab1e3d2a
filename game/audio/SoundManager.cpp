/*
 * Loads clips by name into a cache and plays them on two separate sources, one for effects and one
 * for interface clicks, so a click does not cut off an effect. The sound switch is checked before
 * anything is looked up or played.
 */
#include "game/audio/SoundManager.h"

#include "engine/scene/View.h"
#include "game/state/GameSetting.h"

namespace game {

bool SoundManager::SoundOn() {
  auto* setting = GameSetting::Instance();
  // Without a settings object, sound counts as switched on.
  return setting ? setting->SoundOn() : true;
}

void SoundManager::Awake() {
  audioSourceEffect = GetView()->GetComponent<engine::AudioSource>();
  if (!audioSourceEffect) audioSourceEffect = GetView()->AddComponent<engine::AudioSource>();
  audioSourceEffect->SetVolume(0.7f);
}

void SoundManager::loadAudioClip(const std::string& name) {
  if (_soundDictionary.count(name)) return;
  // A missing resource is remembered as empty so it is not looked up again.
  _soundDictionary[name] = engine::AudioBackend::Get().Load("AudioClip/" + name);
}

std::shared_ptr<engine::AudioClip> SoundManager::clipForName(const std::string& name) {
  loadAudioClip(name);
  // The load above has already made an entry, so this returns the cached clip, or null for a
  // missing resource; callers must check.
  return _soundDictionary[name];
}

void SoundManager::PlayAudioEffect(const std::string& audioEffectName, bool loop) {
  if (!SoundOn() || !audioSourceEffect) return;
  auto clip = clipForName(audioEffectName);
  if (!clip) return;
  // There is one effect source, so a new effect takes the place of the one before.
  audioSourceEffect->SetClip(clip);
  audioSourceEffect->SetLoop(loop);
  audioSourceEffect->Play();
}

void SoundManager::StopAudioEffect() {
  if (audioSourceEffect) audioSourceEffect->Stop();
}

void SoundManager::PlayUISoundEffect(UIAFX afxType) {
  if (!SoundOn()) return;
  // Five kinds of click share two clips.
  switch (afxType) {
    case UIAFX::buy_click:
    case UIAFX::close_click:
    case UIAFX::ui_click:
      PlayUIAudio(SoundKey::click);
      break;
    case UIAFX::play_click:
    case UIAFX::next_click:
      PlayUIAudio(SoundKey::play);
      break;
  }
}

// The click source is made on first use and then kept, on a view of its own apart from the effect
// source.
engine::AudioSource* SoundManager::UIAudioSource() {
  if (!_uiAudioSource) {
    auto* v = engine::View::Create("UIAudioSource", GetView());
    _uiAudioSource = v->AddComponent<engine::AudioSource>();
    _uiAudioSource->SetVolume(1.f);
    _uiAudioSource->SetLoop(false);
  }
  return _uiAudioSource;
}

void SoundManager::PlayUIAudio(const std::string& name) {
  if (!SoundOn()) return;
  auto clip = clipForName(name);
  if (!clip) return;
  auto* source = UIAudioSource();
  source->SetClip(clip);
  source->Play();
}

}  // namespace game
