#pragma once
// Sound: clips loaded by resource path and channels (AudioSource components) that play them.
// The platform installs a backend (SDL_mixer in the app); without one, a silent backend records
// what would have played, which is what headless runs and tests read.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class AudioClip {
 public:
  explicit AudioClip(std::string name, float length = 0) : name_(std::move(name)), length_(length) {}
  virtual ~AudioClip() = default;
  const std::string& name() const { return name_; }
  float length() const { return length_; }              // seconds
  void SetLength(float seconds) { length_ = seconds; }  // once a clip loaded lazily is decoded

 private:
  std::string name_;
  float length_;
};

class AudioSource;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // nullptr when the resource does not exist or cannot be decoded.
  virtual std::shared_ptr<AudioClip> Load(const std::string& resourcePath) = 0;
  virtual void Play(AudioSource& source) = 0;
  virtual void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
  virtual void Stop(AudioSource& source) = 0;
  virtual void SetVolume(AudioSource& source) = 0;
  virtual bool IsPlaying(const AudioSource& source) const = 0;
  virtual void Release(AudioSource& source) = 0;

  static void Install(AudioBackend* backend);
  // The installed backend, or the silent one.
  static AudioBackend& Get();
};

// What the silent backend heard: one entry per play request, for tests and the headless runner.
struct PlayedSound {
  std::string clip;
  std::string source;  // the name of the view holding the AudioSource
  bool loop;
  float volume;
  double time;
};

class SilentAudio {
 public:
  static const std::vector<PlayedSound>& Played();
  static void Clear();
};

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void SetVolume(float v);
  bool mute() const { return mute_; }
  void SetMute(bool m);

  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);
  void Stop();
  bool isPlaying() const;
  // What the channel sounds now: its own clip while it plays, else a one-shot within its length
  // on the game clock; empty when silent. looping tells whether that sound loops.
  std::string NowPlaying(bool* looping = nullptr) const;

  // Backend bookkeeping (a channel number, say).
  int backendChannel = -1;

  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<AudioClip> clip_;
  std::string oneShot_;
  double oneShotUntil_ = -1;
  bool loop_ = false;
  float volume_ = 1.f;
  bool mute_ = false;
};

}  // namespace engine
