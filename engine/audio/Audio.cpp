#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"

namespace engine {
namespace {

std::vector<PlayedSound>& Log() {
  static std::vector<PlayedSound> played;
  return played;
}

class SilentBackend final : public AudioBackend {
 public:
  std::shared_ptr<AudioClip> Load(const std::string& path) override {
    if (!Resources::FindFile(path, {".wav", ".ogg", ".mp3"})) return nullptr;
    return std::make_shared<AudioClip>(path, 0.f);
  }
  void Play(AudioSource& s) override {
    if (!s.clip()) return;
    Record(s, s.clip()->name(), s.loop(), s.volume());
    playing_.push_back(&s);
  }
  void PlayOneShot(AudioSource& s, const AudioClip& clip, float scale) override {
    Record(s, clip.name(), false, s.volume() * scale);
  }
  void Stop(AudioSource& s) override { std::erase(playing_, &s); }
  void SetVolume(AudioSource&) override {}
  bool IsPlaying(const AudioSource& s) const override {
    // Silent clips end at once unless they loop.
    return s.loop() && std::find(playing_.begin(), playing_.end(), &s) != playing_.end();
  }
  void Release(AudioSource& s) override { std::erase(playing_, &s); }

 private:
  static void Record(AudioSource& s, const std::string& clip, bool loop, float volume) {
    if (s.mute()) return;
    Log().push_back({clip, s.GetView() ? s.GetView()->Name() : "", loop, volume, Time::time()});
  }
  std::vector<AudioSource*> playing_;
};

AudioBackend*& Installed() {
  static AudioBackend* b = nullptr;
  return b;
}

}  // namespace

void AudioBackend::Install(AudioBackend* backend) { Installed() = backend; }
AudioBackend& AudioBackend::Get() {
  static SilentBackend silent;
  return Installed() ? *Installed() : silent;
}

const std::vector<PlayedSound>& SilentAudio::Played() { return Log(); }
void SilentAudio::Clear() { Log().clear(); }

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  AudioBackend::Get().SetVolume(*this);
}
void AudioSource::SetMute(bool m) {
  mute_ = m;
  AudioBackend::Get().SetVolume(*this);
}
void AudioSource::Play() {
  if (!clip_) return;
  AudioBackend::Get().Stop(*this);
  AudioBackend::Get().Play(*this);
}
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (clip) AudioBackend::Get().PlayOneShot(*this, *clip, volumeScale);
}
void AudioSource::Stop() { AudioBackend::Get().Stop(*this); }
bool AudioSource::isPlaying() const { return AudioBackend::Get().IsPlaying(*this); }
void AudioSource::OnDisable() { AudioBackend::Get().Stop(*this); }
void AudioSource::OnDestroy() { AudioBackend::Get().Release(*this); }

}  // namespace engine
