/*
 * Runs the SDL audio back end on real sound files in a temporary directory, with SDL's dummy audio
 * driver unless the environment names another. Clips come from the back end's Load and are handed
 * to AudioSource components in a World, whose calls are expected to reach whatever is installed in
 * engine::AudioBackend. That pointer and the resource root are shared by the whole process, so the
 * tests that set them put the root back and uninstall the back end while it still exists. The
 * header-length test needs neither and calls SoundFileSeconds on paths directly.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundFileLength.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/support/TempDir.h"

namespace {

// A 16-bit mono PCM WAV of a sine tone.
void WriteWav(const std::string& path, double seconds, int rate = 22050) {
  // A fraction of a sample is cut off: 0.5 s at 22050 Hz gives 11025 samples, or 22050 bytes of
  // data.
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  std::vector<std::int16_t> pcm(samples);
  for (std::uint32_t i = 0; i < samples; ++i)
    pcm[i] = static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159 * 440 / rate));
  std::ofstream out(path, std::ios::binary);
  // Both helpers write a number as it lies in memory, so the header comes out right on a
  // little-endian machine, the order WAV uses.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out the 8 bytes written so far: 36 bytes of headers remain, then the
  // samples. For 11025 samples that is 22086.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  // In order: chunk length, PCM format, one channel, samples per second, bytes per second, bytes
  // per sample frame and bits per sample. At 22050 Hz the byte rate is 44100.
  u32(16), u16(1), u16(1), u32(static_cast<std::uint32_t>(rate)), u32(static_cast<std::uint32_t>(rate) * 2), u16(2),
      u16(16);
  out.write("data", 4);
  u32(samples * 2);
  out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A driver already chosen in the environment is kept, so the same tests can be run on a real
    // device.
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::create_directories(dir.Path() / "AudioClip");
    WriteWav(dir.File("AudioClip/beep.wav"), 0.5);
    // It exists and starts with the right tag, so it has to be refused for its content, unlike a
    // clip whose file is missing.
    std::ofstream(dir.File("AudioClip/broken.wav")) << "RIFF not really a wave file";
    previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(dir.Path().string());
    // A failure here skips the test body, but TearDown still runs and puts the root back.
    ASSERT_TRUE(audio.Open());
    engine::AudioBackend::Install(&audio);
  }
  // Runs before the fixture's members are destroyed, so the global pointer is cleared while audio
  // is still alive.
  void TearDown() override {
    engine::AudioBackend::Install(nullptr);
    engine::Resources::SetRoot(previousRoot);
  }
  // Members are destroyed in reverse order: the back end goes before the directory that holds its
  // clips.
  testsupport::TempDir dir{"glyphora-audio"};
  std::string previousRoot;
  platform::SdlAudio audio;
};

TEST_F(SdlAudioTest, LoadsClipsAndRefusesMissingOrBrokenOnes) {
  auto clip = audio.Load("AudioClip/beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "AudioClip/beep");
  EXPECT_NEAR(clip->length(), 0.5f, 0.02f);
  // The same pointer comes back, so sources using one name share one clip.
  EXPECT_EQ(audio.Load("AudioClip/beep"), clip);  // loaded once
  EXPECT_EQ(audio.Load("AudioClip/none"), nullptr);
  // Capture starts after the missing clip was tried, so the warning found below can only come from
  // the broken one.
  engine::Log::StartCapture();
  EXPECT_EQ(audio.Load("AudioClip/broken"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("broken.wav", engine::LogLevel::Warning));
  engine::Log::StopCapture();
}

TEST_F(SdlAudioTest, SourcesPlayOnTheirOwnChannels) {
  engine::World world;
  auto* music = world.CreateRoot("Music")->AddComponent<engine::AudioSource>();
  auto* effect = world.CreateRoot("Effect")->AddComponent<engine::AudioSource>();
  auto clip = audio.Load("AudioClip/beep");
  music->SetClip(clip);
  // Looping keeps the half-second clip from running out while the checks below are made.
  music->SetLoop(true);
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(effect->isPlaying());
  // A one-shot takes a free channel of its own: the music keeps playing.
  effect->PlayOneShot(clip);
  EXPECT_TRUE(music->isPlaying());
  // A channel of -1 means the source holds none. This also keeps the later comparison of the two
  // channels from passing on an unset value.
  EXPECT_NE(music->backendChannel, -1);
  effect->SetClip(clip);
  effect->Play();
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_NE(effect->backendChannel, music->backendChannel);
  music->SetMute(true);  // muted sources keep their place, silently
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(effect->isPlaying());
}

TEST_F(SdlAudioTest, MoreSourcesThanChannelsStillPlay) {
  engine::World world;
  auto clip = audio.Load("AudioClip/beep");
  std::vector<engine::AudioSource*> sources;
  // Eight more than there are at the start, so the back end has to add channels instead of
  // refusing or cutting off a source.
  const int count = audio.Channels() + 8;
  for (int i = 0; i < count; ++i) {
    auto* s = world.CreateRoot("S" + std::to_string(i))->AddComponent<engine::AudioSource>();
    s->SetClip(clip);
    s->Play();
    sources.push_back(s);
  }
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
  EXPECT_GE(audio.Channels(), count);
  // A destroyed source gives its channel back.
  const int channel = sources[0]->backendChannel;
  // The channel number was copied out first, since the source must not be used once its view is
  // destroyed. The world is stepped before the new source asks for a channel, while the other
  // sources still hold theirs.
  sources[0]->GetView()->Destroy();
  world.Step();
  auto* late = world.CreateRoot("Late")->AddComponent<engine::AudioSource>();
  late->SetClip(clip);
  late->Play();
  EXPECT_EQ(late->backendChannel, channel);
}

// Music streams from its file; opened late, the device plays the music asked for before.
TEST(SdlAudioMusic, StreamsMusicAndPlaysWhatWaitedForTheDevice) {
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  testsupport::TempDir dir{"glyphora-music"};
  std::filesystem::create_directories(dir.Path() / "AudioClip");
  std::filesystem::copy_file(std::string(GLYPHORA_ASSETS_DIR) + "/AudioClip/bgm.ogg", dir.File("AudioClip/bgm.ogg"));
  WriteWav(dir.File("AudioClip/beep.wav"), 0.5);
  std::ofstream(dir.File("AudioClip/broken.ogg")) << "OggS but not really";
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(dir.Path().string());
  {
    // Installed but not opened yet, so that the sources below can ask for sound before there is a
    // device.
    platform::SdlAudio audio;
    engine::AudioBackend::Install(&audio);
    engine::World world;
    auto* music = world.CreateRoot("Music")->AddComponent<engine::AudioSource>();
    auto* effect = world.CreateRoot("Effect")->AddComponent<engine::AudioSource>();
    // Before the device opens: clips name their files, nothing decodes, music waits.
    auto song = audio.Load("AudioClip/bgm");
    ASSERT_TRUE(song);
    // Zero stands for a length not known yet.
    EXPECT_EQ(song->length(), 0.f);
    music->SetClip(song);
    music->SetLoop(true);
    music->Play();
    effect->SetClip(audio.Load("AudioClip/beep"));
    effect->Play();  // an effect before the device is simply not heard
    EXPECT_FALSE(effect->isPlaying());

    ASSERT_TRUE(audio.Open());
    // No second Play was made: opening the device starts the waiting request by itself.
    EXPECT_TRUE(music->isPlaying());
    // This is the clip object loaded before the device opened, so its length is filled in place
    // and holders need not load it again.
    EXPECT_GT(song->length(), 10.f);  // its length is known once it is open, without decoding it all
    EXPECT_EQ(audio.Load("AudioClip/broken"), nullptr);
    // Effects play on channels beside the music; stopping one leaves the other.
    effect->Play();
    // The clip given to the source before the device opened is usable now without another Load.
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(effect->isPlaying());
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    // Done inside the block because audio ends with it. The world, declared later, is destroyed
    // first, while the back end still exists though it is no longer installed.
    engine::AudioBackend::Install(nullptr);
  }
  engine::Resources::SetRoot(previousRoot);
}

// Lengths read from the headers: what the silent back end times clips by, and what tells an
// effect from the music.
TEST(SoundFileSeconds, ReadsWavAndOggHeadersAndRefusesTheRest) {
  testsupport::TempDir dir{"glyphora-lengths"};
  const std::string assets = std::string(GLYPHORA_ASSETS_DIR) + "/AudioClip/";
  WriteWav(dir.File("beep.wav"), 0.5);
  {
    std::ifstream in(assets + "coin.ogg", std::ios::binary);
    // An Ogg file's length follows from the position stored in its last page, so a file cut after
    // 200 bytes starts correctly but gives no length.
    std::string head(200, '\0');
    in.read(head.data(), 200);
    std::ofstream(dir.File("cut.ogg"), std::ios::binary) << head;  // the first page without the rest
  }
  std::ofstream(dir.File("junk.ogg")) << "OggS but not really anything at all, not even one page";
  std::ofstream(dir.File("song.mp3")) << "ID3 tags and frames";
  struct Case {
    std::string file;
    double seconds;  // < 0: no length
  } cases[] = {
      {assets + "bgm.ogg", 48.0},  {assets + "coin.ogg", 0.34},   {assets + "gamewin.ogg", 2.48},
      {dir.File("beep.wav"), 0.5}, {dir.File("cut.ogg"), -1},     {dir.File("junk.ogg"), -1},
      {dir.File("song.mp3"), -1},  {dir.File("missing.ogg"), -1},
  };
  for (const auto& c : cases) {
    const auto seconds = engine::SoundFileSeconds(c.file);
    if (c.seconds < 0) {
      EXPECT_FALSE(seconds.has_value()) << c.file;
    } else {
      // Stops the test here, because the next line reads the value.
      ASSERT_TRUE(seconds.has_value()) << c.file;
      EXPECT_NEAR(*seconds, c.seconds, 0.01) << c.file;
    }
  }
}

// A short Ogg is an effect: decoded whole, it plays beside the streamed music and over itself.
TEST(SdlAudioMusic, ShortOggFilesAreEffectsBesideTheMusic) {
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  testsupport::TempDir dir{"glyphora-effects"};
  std::filesystem::create_directories(dir.Path() / "AudioClip");
  for (const char* name : {"bgm.ogg", "coin.ogg", "gamewin.ogg"})
    std::filesystem::copy_file(std::string(GLYPHORA_ASSETS_DIR) + "/AudioClip/" + name,
                               dir.File(std::string("AudioClip/") + name));
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(dir.Path().string());
  {
    platform::SdlAudio audio;
    engine::AudioBackend::Install(&audio);
    engine::World world;
    auto* music = world.CreateRoot("Music")->AddComponent<engine::AudioSource>();
    auto* effect = world.CreateRoot("Effect")->AddComponent<engine::AudioSource>();
    effect->SetClip(audio.Load("AudioClip/gamewin"));
    effect->Play();  // before the device opens an effect is not heard, and does not wait
    ASSERT_TRUE(audio.Open());
    // Unlike music, which is remembered until the device opens, the effect's request was dropped.
    EXPECT_FALSE(effect->isPlaying());

    music->SetClip(audio.Load("AudioClip/bgm"));
    music->SetLoop(true);
    music->Play();
    EXPECT_EQ(music->backendChannel, -1) << "the music streams, on no mixer channel";
    auto coin = audio.Load("AudioClip/coin");
    ASSERT_TRUE(coin);
    EXPECT_NEAR(coin->length(), 0.34f, 0.02f) << "decoded whole, its length is its samples'";
    // Plays the clip set before the device opened; the dropped Play did not take it from the
    // source.
    effect->Play();
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_NE(effect->backendChannel, -1);
    effect->PlayOneShot(coin);  // coins overlap: the same effect again on channels of their own
    effect->PlayOneShot(coin);
    // Counts busy mixer channels: the source's own clip of about 2.5 s and two coins of 0.34 s
    // make 3. The music adds nothing, as it has no channel.
    EXPECT_GE(Mix_Playing(-1), 3);
    EXPECT_TRUE(music->isPlaying()) << "effects leave the music playing";
    engine::AudioBackend::Install(nullptr);
  }
  engine::Resources::SetRoot(previousRoot);
}

}  // namespace
