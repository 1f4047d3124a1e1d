// Sound effects and music through SDL_mixer, from the game's own synth.
// Music has a channel of its own that loops its chunk, so a track joins end
// to start without a gap; effects share the other channels. Without an audio
// device every call still works and nothing is heard.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace dakon {

class SdlAudio : public Audio {
 public:
  // Opens the device and makes the effects; the music is made beside the first frames.
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void sound(std::string_view name, int priority) override;
  void music(MusicAction action, std::string_view track) override;
  void music_gain(double gain) override;
  void sound_gain(std::string_view name, double gain) override;
  void volume(double volume) override;

  bool is_open() const { return open_; }
  // While the player has turned away nothing is heard: the effects stop,
  // the music holds where it is and goes on when they are back (unless the
  // game itself has paused it), and effects asked for meanwhile are dropped.
  void mute(bool muted);

 private:
  static constexpr int kChannels = 16;
  static constexpr int kMusicChannel = 0;

  struct Clip {
    std::vector<std::int16_t> frames;  // mono, the device's format
    Mix_Chunk* chunk = nullptr;
  };
  using Clips = std::map<std::string, Clip, std::less<>>;

  void make(Clips& clips, std::string_view name, std::vector<std::int16_t> mono);
  // The tracks once they are made (waiting for them if need be).
  void take_music();
  Mix_Chunk* find(const Clips& clips, std::string_view name) const;

  bool open_ = false;
  bool own_subsystem_ = false;
  Clips sounds_;
  Clips tracks_;
  std::future<std::vector<std::pair<std::string, std::vector<std::int16_t>>>> music_made_;
  std::string playing_;        // the track on the music channel, paused or not
  bool music_paused_ = false;  // by the game
  bool muted_ = false;
  std::array<int, kChannels> priority_{};  // of the effect on each channel
  std::array<long, kChannels> started_{};  // when it started, in effects played
  long started_count_ = 0;
  int music_volume_ = -1;
  int effects_volume_ = -1;
};

}  // namespace dakon
