/*
 * Routes sounds to SDL_mixer two ways: streamed clips go to its single music stream, decoded
 * chunks to mixer channels. Load caches clips by path, Play and PlayOneShot decode them if needed
 * and pick where they sound. Stop, SetVolume and IsPlaying then find a source's sound through
 * musicOwner_, or through its backendChannel checked against owners_. These are plain pointers to
 * sources, so Release has to run before a source is destroyed. Until Open succeeds, Play can only
 * park one source in waiting_, which Open then starts.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/SoundFileLength.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace platform {
namespace {
constexpr int kInitialChannels = 32;
// The game's sounds and music are all recorded at 22,050 Hz: mixing at that rate rather than
// 44,100 halves the mixer's work and spares converting the music's rate as it streams.
constexpr int kMixRate = 22050;

// Maps 0..1 to the mixer's integer scale of 0 to 128, clamping first: 0.7 gives 89.6, rounded to
// 90, and 1.2 gives 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

// A compressed file is music, streamed as it plays, unless its headers say it is short: a short
// compressed clip is an effect, decoded whole on first use like a WAV (it may overlap itself).
constexpr double kEffectSeconds = 10;

// Only .ogg and .mp3 have their length looked up. A 9.9 s file is an effect, while one of exactly
// 10 s, or whose length can't be read, is streamed.
bool IsStreamed(const std::string& file) {
  const auto dot = file.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : file.substr(dot);
  if (ext != ".ogg" && ext != ".mp3") return false;
  const auto seconds = engine::SoundFileSeconds(file);
  return !seconds || *seconds >= kEffectSeconds;
}

class SdlAudio::Clip final : public engine::AudioClip {
 public:
  Clip(std::string name, std::string file, float length)
      : AudioClip(std::move(name), length), file_(std::move(file)), streamed_(IsStreamed(file_)) {}
  ~Clip() override {
    if (chunk_) Mix_FreeChunk(chunk_);  // halts any channel still playing it
    if (music_) Mix_FreeMusic(music_);  // halts it when it is the music playing
  }
  const std::string& File() const { return file_; }
  bool Streamed() const { return streamed_; }
  bool Decoded() const { return chunk_ || music_; }
  Mix_Chunk* Chunk() const { return chunk_; }
  Mix_Music* Music() const { return music_; }
  void Set(Mix_Chunk* chunk, Mix_Music* music) { chunk_ = chunk, music_ = music; }

 private:
  // Must stay declared before streamed_: members initialise in declaration order, and streamed_ is
  // computed from file_.
  std::string file_;
  bool streamed_;
  // At most one of chunk_ and music_ is set, matching streamed_; both are null until Decode
  // succeeds.
  Mix_Chunk* chunk_ = nullptr;
  Mix_Music* music_ = nullptr;
};

SdlAudio::~SdlAudio() {
  if (&engine::AudioBackend::Get() == this) engine::AudioBackend::Install(nullptr);
  if (!open_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  // Dropped while the mixer is still open, since ~Clip calls into it to free its data.
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On failure the audio subsystem is shut down again, so Open can retry with another driver. The
// buffer of 1024 frames is about 46 ms at kMixRate.
bool SdlAudio::TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool SdlAudio::Open() {
  if (open_) return true;
  if (!TryOpen()) {
    engine::Log::Warning(std::string("Sound device could not be opened (") + SDL_GetError() +
                         "): falling back to the silent dummy driver");
    // Set before the second attempt because SDL reads the variable when its audio subsystem
    // starts.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!TryOpen()) {
      engine::Log::Error(std::string("No sound: even the dummy audio driver failed (") + SDL_GetError() + ")");
      failed_ = true;
      return false;
    }
  }
  open_ = true;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), nullptr);
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "unknown";
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  engine::Log::Info("Sound: " + driver_ + " driver, " + std::to_string(freq) + " Hz, " +
                    std::to_string(owners_.size()) + " channels");
  // Needs open_ already true, or Play would just park the source again. waiting_ is emptied first,
  // because IsPlaying reports a waiting source as playing whatever the mixer does.
  if (engine::AudioSource* waiting = std::exchange(waiting_, nullptr)) Play(*waiting);
  return true;
}

// Fills the clip on first use and sets its real length; later calls return at once. A failure
// leaves the clip empty, so the next play tries again.
bool SdlAudio::Decode(Clip& clip) {
  if (clip.Decoded()) return true;
  if (clip.Streamed()) {
    // Opens the file and reads its header; the sound itself decodes as it plays.
    Mix_Music* music = Mix_LoadMUS(clip.File().c_str());
    if (!music) {
      engine::Log::Warning("Sound " + clip.File() + " could not be read: " + Mix_GetError());
      return false;
    }
    clip.Set(nullptr, music);
    const double seconds = Mix_MusicDuration(music);
    clip.SetLength(seconds > 0 ? static_cast<float>(seconds) : 0.f);
    return true;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(clip.File().c_str());
  if (!chunk) {
    engine::Log::Warning("Sound " + clip.File() + " could not be read: " + Mix_GetError());
    return false;
  }
  clip.Set(chunk, nullptr);
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // Mix_LoadWAV converts to the device's format, so the length comes from that, not from the
  // file's. With 16-bit stereo at 22,050 Hz a frame is 4 bytes, and 44,100 bytes last 0.5 s.
  Mix_QuerySpec(&freq, &format, &channels);
  const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  clip.SetLength(
      freq > 0 && bytesPerFrame > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(freq * bytesPerFrame) : 0.f);
  return true;
}

std::shared_ptr<engine::AudioClip> SdlAudio::Load(const std::string& resourcePath) {
  if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
  auto file = engine::Resources::FindFile(resourcePath, {".wav", ".ogg", ".mp3"});
  if (!file) return nullptr;
  if (failed_) return nullptr;
  auto clip = std::make_shared<Clip>(resourcePath, *file, 0.f);
  // Before the device opens the clip only names its file; it decodes when first played.
  if (open_ && !Decode(*clip)) return nullptr;
  // Cached only after any decoding succeeded, so a failed file is tried again on the next Load.
  clips_[resourcePath] = clip;
  return clip;
}

void SdlAudio::PlayMusic(engine::AudioSource& source, Clip& clip) {
  if (musicOwner_ && musicOwner_ != &source) musicOwner_->backendChannel = -1;
  musicOwner_ = &source;
  source.backendChannel = -1;
  Mix_VolumeMusic(source.mute() ? 0 : MixVolume(source.volume()));
  // Mix_PlayMusic counts plays, so 1 means once; Mix_PlayChannel counts extra repeats, so there
  // once is 0. In both, -1 loops without end.
  if (Mix_PlayMusic(clip.Music(), source.loop() ? -1 : 1) != 0)
    engine::Log::Warning("Music " + clip.File() + " could not play: " + Mix_GetError());
}

// Doubles the channels and returns the first new index, such as 32 when going from 32 to 64, or -1
// if the mixer gave no more.
int SdlAudio::Grow() {
  const int before = static_cast<int>(owners_.size());
  const int now = Mix_AllocateChannels(std::max(kInitialChannels, before * 2));
  owners_.resize(static_cast<std::size_t>(std::max(now, before)), nullptr);
  return now > before ? before : -1;
}

// Keeps the source on the channel it already owns, so playing again replaces its earlier sound.
// Otherwise it claims the first channel that is both unowned and silent: one-shots play on unowned
// channels and would be cut off.
int SdlAudio::ChannelOf(engine::AudioSource& source) {
  const int ch = source.backendChannel;
  if (ch >= 0 && ch < Channels() && owners_[static_cast<std::size_t>(ch)] == &source) return ch;
  for (int i = 0; i < Channels(); ++i)
    if (!owners_[static_cast<std::size_t>(i)] && !Mix_Playing(i)) {
      owners_[static_cast<std::size_t>(i)] = &source;
      return source.backendChannel = i;
    }
  const int fresh = Grow();
  if (fresh < 0) return -1;
  owners_[static_cast<std::size_t>(fresh)] = &source;
  return source.backendChannel = fresh;
}

// Leaves the channel unowned, so it's free again as soon as the one-shot ends.
int SdlAudio::FreeChannel() {
  for (int i = 0; i < Channels(); ++i)
    if (!owners_[static_cast<std::size_t>(i)] && !Mix_Playing(i)) return i;
  return Grow();
}

void SdlAudio::Play(engine::AudioSource& source) {
  auto* clip = dynamic_cast<Clip*>(source.clip().get());
  if (!clip) return;
  if (!open_) {
    // Only streamed clips wait for the device, and a later request replaces an earlier one.
    // Effects are dropped rather than heard late.
    if (!failed_ && clip->Streamed()) waiting_ = &source;
    return;
  }
  if (!Decode(*clip)) return;
  if (clip->Music()) {
    PlayMusic(source, *clip);
    return;
  }
  // Ends the source's music before it moves to a channel; otherwise musicOwner_ would still match
  // and Stop, SetVolume and IsPlaying would act on the music.
  if (musicOwner_ == &source) Stop(source);
  const int ch = ChannelOf(source);
  if (ch < 0) return;
  Mix_Volume(ch, source.mute() ? 0 : MixVolume(source.volume()));
  Mix_PlayChannel(ch, clip->Chunk(), source.loop() ? -1 : 0);
}

void SdlAudio::PlayOneShot(engine::AudioSource& source, const engine::AudioClip& clip, float volumeScale) {
  if (!open_ || source.mute()) return;
  auto* c = dynamic_cast<Clip*>(const_cast<engine::AudioClip*>(&clip));
  if (!c || c->Streamed() || !Decode(*c)) return;  // music never plays as a one-shot over itself
  const int ch = FreeChannel();
  if (ch < 0) return;
  // Set for each one-shot, since a channel keeps the volume of its previous use. The product is
  // clamped, so 0.8 scaled by 1.5 plays at full volume.
  Mix_Volume(ch, MixVolume(source.volume() * volumeScale));
  Mix_PlayChannel(ch, c->Chunk(), 0);
}

void SdlAudio::Stop(engine::AudioSource& source) {
  if (waiting_ == &source) waiting_ = nullptr;
  if (musicOwner_ == &source) {
    if (open_) Mix_HaltMusic();
    musicOwner_ = nullptr;
    return;
  }
  const int ch = source.backendChannel;
  // The source still owns the channel after the halt, so its next Play reuses it; Release gives it
  // up.
  if (open_ && ch >= 0 && ch < Channels() && owners_[static_cast<std::size_t>(ch)] == &source) Mix_HaltChannel(ch);
}

void SdlAudio::SetVolume(engine::AudioSource& source) {
  if (musicOwner_ == &source) {
    if (open_) Mix_VolumeMusic(source.mute() ? 0 : MixVolume(source.volume()));
    return;
  }
  const int ch = source.backendChannel;
  if (open_ && ch >= 0 && ch < Channels() && owners_[static_cast<std::size_t>(ch)] == &source)
    Mix_Volume(ch, source.mute() ? 0 : MixVolume(source.volume()));
}

bool SdlAudio::IsPlaying(const engine::AudioSource& source) const {
  if (waiting_ == &source) return true;  // it sounds as soon as the device opens
  if (musicOwner_ == &source) return open_ && Mix_PlayingMusic() != 0;
  const int ch = source.backendChannel;
  return open_ && ch >= 0 && ch < Channels() && owners_[static_cast<std::size_t>(ch)] == &source &&
         Mix_Playing(ch) != 0;
}

// Unlike Stop, goes on to the channel after halting music, so no pointer to the source is left
// under its backendChannel.
void SdlAudio::Release(engine::AudioSource& source) {
  if (waiting_ == &source) waiting_ = nullptr;
  if (musicOwner_ == &source) {
    if (open_) Mix_HaltMusic();
    musicOwner_ = nullptr;
  }
  const int ch = source.backendChannel;
  if (ch >= 0 && ch < Channels() && owners_[static_cast<std::size_t>(ch)] == &source) {
    if (open_) Mix_HaltChannel(ch);
    owners_[static_cast<std::size_t>(ch)] = nullptr;
  }
  source.backendChannel = -1;
}

}  // namespace platform
