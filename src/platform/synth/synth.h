// The game's own sounds, made at start-up instead of read from files: the
// sowing effects (shells taken up from a hole, one seed put down) and the
// calm metallophone loops of the screens. Plain mono PCM, deterministic, so
// every start sounds the same and tests can hold the result.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace dakon {

inline constexpr int kSynthRate = 44100;  // samples per second, mono

using Pcm = std::vector<std::int16_t>;

// The effect of that name, played once; empty for a name the game has no sound for.
Pcm synth_sound(std::string_view name);
// The music track of that name, whose last sample runs on into its first.
Pcm synth_music(std::string_view track);

std::span<const std::string_view> synth_sound_names();
std::span<const std::string_view> synth_music_names();

}  // namespace dakon
