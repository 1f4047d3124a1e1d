#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "support/temp_dir.h"

namespace dakon {
namespace {

constexpr int kMusic = 0;
constexpr int kEffectChannels = 15;

// On SDL's dummy audio device, which needs no sound card. Every effect is
// paused as soon as it starts, so channels stay busy however slow the machine.
class SdlAudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    audio_ = std::make_unique<SdlAudio>();
  }
  static void TearDownTestSuite() { audio_.reset(); }
  void SetUp() override {
    ASSERT_TRUE(audio_->is_open());
    Mix_HaltChannel(-1);
    audio_->volume(1);
    audio_->music_gain(1);
  }
  void play(std::string_view name, int priority) {
    audio_->sound(name, priority);
    Mix_Pause(-1);
  }
  // Which effect each busy channel is playing, as the set of distinct chunks.
  static std::set<Mix_Chunk*> chunks_playing() {
    std::set<Mix_Chunk*> chunks;
    for (int c = kMusic + 1; c <= kEffectChannels; ++c) {
      if (Mix_Playing(c)) chunks.insert(Mix_GetChunk(c));
    }
    return chunks;
  }
  static int busy() {
    int n = 0;
    for (int c = kMusic + 1; c <= kEffectChannels; ++c) n += Mix_Playing(c) ? 1 : 0;
    return n;
  }

  static std::unique_ptr<SdlAudio> audio_;
};

std::unique_ptr<SdlAudio> SdlAudioTest::audio_;

TEST_F(SdlAudioTest, EffectsPlayOnceAndUnknownOnesNotAtAll) {
  play("sfx_taruh_1", 1);
  EXPECT_EQ(busy(), 1);
  play("sfx_no_such_sound", 1);
  EXPECT_EQ(busy(), 1);
  EXPECT_FALSE(Mix_Playing(kMusic));
}

TEST_F(SdlAudioTest, WhenEveryChannelIsBusyTheLeastImportantEffectGivesWay) {
  for (int k = 0; k < kEffectChannels; ++k) play("sfx_taruh_1", 1);
  ASSERT_EQ(busy(), kEffectChannels);
  ASSERT_EQ(chunks_playing().size(), 1u);
  play("sfx_ambil_1", 0);
  EXPECT_EQ(chunks_playing().size(), 1u) << "a lesser effect takes no channel";
  play("sfx_ambil_2", 2);
  EXPECT_EQ(chunks_playing().size(), 2u) << "a greater one takes one";
  play("sfx_ambil_3", 1);
  EXPECT_EQ(chunks_playing().size(), 3u) << "an equal one takes one of its own rank";
  for (int k = 0; k < kEffectChannels; ++k) play("sfx_taruh_2", 1);
  // The priority 2 effect outlasts every effect of priority 1.
  const std::set<Mix_Chunk*> left = chunks_playing();
  EXPECT_EQ(left.size(), 2u);
  EXPECT_FALSE(Mix_Playing(kMusic));
}

TEST_F(SdlAudioTest, MusicLoopsOnItsOwnChannelAndOnlyItsTrackControlsIt) {
  audio_->music(MusicAction::play, "bgm_menu");
  EXPECT_TRUE(Mix_Playing(kMusic));
  const Mix_Chunk* menu = Mix_GetChunk(kMusic);
  audio_->music(MusicAction::stop, "bgm_play");
  EXPECT_TRUE(Mix_Playing(kMusic)) << "stopping another track leaves this one";
  audio_->music(MusicAction::pause, "bgm_menu");
  EXPECT_TRUE(Mix_Paused(kMusic));
  audio_->music(MusicAction::resume, "bgm_menu");
  EXPECT_FALSE(Mix_Paused(kMusic));
  audio_->music(MusicAction::play, "bgm_play");
  EXPECT_NE(Mix_GetChunk(kMusic), menu);
  audio_->music(MusicAction::play, "bgm_no_such_track");
  EXPECT_TRUE(Mix_Playing(kMusic));
  audio_->music(MusicAction::stop, "bgm_play");
  EXPECT_FALSE(Mix_Playing(kMusic));
  // Effects never land on the music's channel, even with every other one busy.
  for (int k = 0; k < kEffectChannels + 3; ++k) play("sfx_taruh_1", 5);
  EXPECT_FALSE(Mix_Playing(kMusic));
}

// A player who turns away hears nothing; back, the music goes on where it
// held, unless the game itself paused it meanwhile.
TEST_F(SdlAudioTest, MutedNothingIsHeardAndTheMusicComesBackAsTheGameLeftIt) {
  audio_->music(MusicAction::play, "bgm_menu");
  audio_->sound("sfx_taruh_1", 1);
  ASSERT_EQ(busy(), 1);
  audio_->mute(true);
  EXPECT_EQ(busy(), 0) << "the effects stop";
  EXPECT_TRUE(Mix_Paused(kMusic));
  audio_->sound("sfx_taruh_1", 1);
  EXPECT_EQ(busy(), 0) << "an effect asked for meanwhile is dropped";
  audio_->music(MusicAction::resume, "bgm_menu");
  EXPECT_TRUE(Mix_Paused(kMusic)) << "the game's resume waits for the player";
  audio_->music(MusicAction::play, "bgm_play");
  EXPECT_TRUE(Mix_Paused(kMusic)) << "a track started meanwhile waits too";
  audio_->mute(false);
  EXPECT_FALSE(Mix_Paused(kMusic));
  EXPECT_TRUE(Mix_Playing(kMusic));

  audio_->music(MusicAction::pause, "bgm_play");
  audio_->mute(true);
  audio_->mute(false);
  EXPECT_TRUE(Mix_Paused(kMusic)) << "music the game paused stays paused";
  audio_->music(MusicAction::stop, "bgm_play");
}

TEST_F(SdlAudioTest, GainsAreClampedAndKeptApart) {
  const struct {
    double gain;
    int mixer;
  } cases[] = {{0, 0}, {0.5, 64}, {1, 128}, {20, 128}, {-3, 0}};
  for (const auto& c : cases) {
    audio_->music_gain(c.gain);
    EXPECT_EQ(Mix_Volume(kMusic, -1), c.mixer) << c.gain;
    audio_->volume(c.gain);
    EXPECT_EQ(Mix_Volume(1, -1), c.mixer) << c.gain;
    EXPECT_EQ(Mix_Volume(kEffectChannels, -1), c.mixer) << c.gain;
  }
  // The effects' volume leaves the music's alone, and the other way round.
  audio_->music_gain(1);
  audio_->volume(0);
  EXPECT_EQ(Mix_Volume(kMusic, -1), 128);
  audio_->music_gain(0.25);
  EXPECT_EQ(Mix_Volume(1, -1), 0);
  // A per-effect gain lands on that effect's chunk only.
  play("sfx_taruh_1", 1);
  play("sfx_taruh_2", 1);
  std::set<Mix_Chunk*> both = chunks_playing();
  ASSERT_EQ(both.size(), 2u);
  audio_->sound_gain("sfx_taruh_1", 0.5);
  audio_->sound_gain("sfx_taruh_2", 7);
  std::multiset<int> volumes;
  for (Mix_Chunk* chunk : both) volumes.insert(Mix_VolumeChunk(chunk, -1));
  EXPECT_EQ(volumes, (std::multiset<int>{64, 128}));
}

// The game's audio opened as the game opens it, but through ALSA with the
// given configuration standing in for the machine's, and everything written
// to stderr meanwhile.
class SdlAudioOnAlsa : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "the audio must start here, as in the game";
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "alsa", SDL_HINT_OVERRIDE);
  }
  void TearDown() override {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    unsetenv("ALSA_CONFIG_PATH");
  }
  // Whether the device opened, and what was printed.
  std::pair<bool, std::string> open_audio(const std::string& alsa_config) {
    const auto config = dir_.path() / "asound.conf", err = dir_.path() / "err";
    std::ofstream(config) << alsa_config;
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, 2);
    close(file);
    bool opened = false;
    {
      SdlAudio audio;
      opened = audio.is_open();
    }
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::ifstream printed(err);
    return {opened, std::string(std::istreambuf_iterator<char>(printed), {})};
  }

  TempDir dir_;
};

TEST_F(SdlAudioOnAlsa, WithNoSoundCardOnlyOurOwnLineIsPrinted) {
  const auto [opened, err] = open_audio("pcm.!default { type hw card \"no_such_card\" }\n");
  EXPECT_FALSE(opened);
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("playing on in silence"), std::string::npos) << err;
}

TEST_F(SdlAudioOnAlsa, ADeviceThatIsThereStillOpensAndSaysNothing) {
  // ALSA's null device takes the sound as a card would and throws it away.
  const auto [opened, err] = open_audio("pcm.!default { type null }\n");
  EXPECT_TRUE(opened);
  EXPECT_EQ(err, "");
}

}  // namespace
}  // namespace dakon
