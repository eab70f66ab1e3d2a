#pragma once
// Sound through SDL_mixer: clips from "AudioClip/x" (.wav, .ogg or .mp3), one mixer channel per
// AudioSource, one-shots on any free channel. When no sound device opens, it falls back to SDL's
// dummy driver (silent, but clips still load and play on time), and without even that every call
// is a harmless no-op. Compressed files (.ogg, .mp3) of 10 s or more, or of unknown length, are
// music: streamed from the file as they play (one at a time), never decoded whole; shorter ones
// are effects like the WAVs. The device may open after the game started (so the
// first frame does not wait for it): clips asked for before that decode when first played, and
// a looping music started before that plays once the device is open.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"

namespace platform {

class SdlAudio final : public engine::AudioBackend {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device; the dummy driver when the real one fails. False when no sound at all.
  bool Open();
  // True once Open failed: nothing will sound.
  bool Failed() const { return failed_; }
  bool IsOpen() const { return open_; }
  const std::string& Driver() const { return driver_; }
  int Channels() const { return static_cast<int>(owners_.size()); }

  std::shared_ptr<engine::AudioClip> Load(const std::string& resourcePath) override;
  void Play(engine::AudioSource& source) override;
  void PlayOneShot(engine::AudioSource& source, const engine::AudioClip& clip, float volumeScale) override;
  void Stop(engine::AudioSource& source) override;
  void SetVolume(engine::AudioSource& source) override;
  bool IsPlaying(const engine::AudioSource& source) const override;
  void Release(engine::AudioSource& source) override;

 private:
  class Clip;
  bool TryOpen();
  bool Decode(Clip& clip);
  void PlayMusic(engine::AudioSource& source, Clip& clip);
  int ChannelOf(engine::AudioSource& source);
  int FreeChannel();
  int Grow();

  bool open_ = false;
  bool failed_ = false;
  std::string driver_;
  engine::AudioSource* musicOwner_ = nullptr;  // the source whose music streams now
  engine::AudioSource* waiting_ = nullptr;     // music asked for before the device opened
  std::vector<engine::AudioSource*> owners_;   // per mixer channel: the source it belongs to
  std::unordered_map<std::string, std::shared_ptr<Clip>> clips_;
};

}  // namespace platform
