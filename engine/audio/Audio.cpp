/*
 * Routes what an AudioSource is asked to do to the installed backend, or to a silent one that logs
 * sounds and times them on the game clock instead of making them. The source keeps its own
 * settings and the name and end time of its latest one-shot, while the backend tracks whether the
 * main clip is playing. Backends may hold a pointer to a source, so OnDestroy must release it
 * before it goes.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/audio/SoundFileLength.h"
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
  // The clip is named after the requested path, not the file found, so the log shows resource
  // names.
  std::shared_ptr<AudioClip> Load(const std::string& path) override {
    auto file = Resources::FindFile(path, {".wav", ".ogg", ".mp3"});
    if (!file) return nullptr;
    return std::make_shared<AudioClip>(path, WavSeconds(*file));
  }
  // Dropping the old entry first leaves at most one per source. A muted source is not logged but
  // still gets an entry, so it counts as playing.
  void Play(AudioSource& s) override {
    if (!s.clip()) return;
    Record(s, s.clip()->name(), s.loop(), s.volume());
    Stop(s);
    playing_.push_back({&s, Time::time() + s.clip()->length()});
  }
  // One-shots get no entry in playing_, so IsPlaying ignores them. A source at 0.5 with scale 0.5
  // is logged at 0.25.
  void PlayOneShot(AudioSource& s, const AudioClip& clip, float scale) override {
    Record(s, clip.name(), false, s.volume() * scale);
  }
  void Stop(AudioSource& s) override {
    std::erase_if(playing_, [&](const Playing& p) { return p.source == &s; });
  }
  void SetVolume(AudioSource&) override {}
  bool IsPlaying(const AudioSource& s) const override {
    // A silent clip "plays" for its length on the game clock, or for ever when looping.
    for (const auto& p : playing_)
      if (p.source == &s) return s.loop() || Time::time() < p.until;
    return false;
  }
  void Release(AudioSource& s) override { Stop(s); }

 private:
  static void Record(AudioSource& s, const std::string& clip, bool loop, float volume) {
    if (s.mute()) return;
    Log().push_back({clip, s.GetView() ? s.GetView()->Name() : "", loop, volume, Time::time()});
  }
  // Length of a WAV or Ogg file from its headers; 0.5 s when it cannot tell.
  static float WavSeconds(const std::string& file) { return static_cast<float>(SoundFileSeconds(file).value_or(0.5)); }
  struct Playing {
    // Not owned; Stop or Release must remove the entry before the source is destroyed.
    AudioSource* source;
    double until;
  };
  std::vector<Playing> playing_;
};

// Returns a reference to the pointer so that Install can assign through it.
AudioBackend*& Installed() {
  static AudioBackend* b = nullptr;
  return b;
}

}  // namespace

// The caller keeps ownership, and null brings the silent backend back.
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
// Mute has no backend call of its own; the volume call tells the backend to look at the source
// again.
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
  if (!clip) return;
  AudioBackend::Get().PlayOneShot(*this, *clip, volumeScale);
  oneShot_ = clip->name();
  // A negative length counts as zero. A later one-shot replaces this name and end time, even if
  // the earlier one is still sounding.
  oneShotUntil_ = Time::time() + std::max(clip->length(), 0.f);
}
void AudioSource::Stop() {
  AudioBackend::Get().Stop(*this);
  oneShotUntil_ = -1;
}
// The main clip wins over a one-shot. The end time is inclusive, so a zero-length one-shot is
// still reported until the clock moves on.
std::string AudioSource::NowPlaying(bool* looping) const {
  if (looping) *looping = false;
  if (clip_ && isPlaying()) {
    if (looping) *looping = loop_;
    return clip_->name();
  }
  if (!oneShot_.empty() && Time::time() <= oneShotUntil_) return oneShot_;
  return "";
}
bool AudioSource::isPlaying() const { return AudioBackend::Get().IsPlaying(*this); }
void AudioSource::OnDisable() { AudioBackend::Get().Stop(*this); }
void AudioSource::OnDestroy() { AudioBackend::Get().Release(*this); }

}  // namespace engine
