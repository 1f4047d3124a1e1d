#include "platform/synth/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

namespace dakon {
namespace {

constexpr double kPi = 3.14159265358979323846;

// xorshift64*: the same numbers on every machine and compiler.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed | 1) {}
  double unit() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<double>((state_ * 0x2545F4914F6CDD1DULL) >> 11) * (1.0 / 9007199254740992.0);
  }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

 private:
  std::uint64_t state_;
};

// One ringing mode of a struck body: amplitude · e^(-t/decay) · sin(2πft).
struct Mode {
  double freq;
  double amp;
  double decay;  // seconds to fall by e
};

// Adds struck modes from `start` until each has died away (5 decay times,
// about -43 dB). In a loop the tails run on from the end into the start, so
// the join is as smooth as any other instant.
//
// A damped sine obeys y[n] = 2r^k cos(kw) y[n-k] - r^2k y[n-2k] for any step
// k. With k = 16 the sixteen lanes of a block are independent, so the
// processor works on them together instead of waiting on each sample in turn.
constexpr int kLanes = 16;

void strike(std::vector<float>& out, std::size_t start, std::span<const Mode> modes, bool wrap) {
  const std::size_t n = out.size();
  if (n == 0 || start >= n) return;
  float* samples = out.data();
  for (const Mode& m : modes) {
    if (m.freq <= 0 || m.freq >= kSynthRate / 2.0 || m.amp == 0) continue;
    const double w = 2 * kPi * m.freq / kSynthRate;
    const double r = std::exp(-1.0 / (m.decay * kSynthRate));
    const double rk = std::pow(r, kLanes);
    const float c = static_cast<float>(2 * rk * std::cos(kLanes * w));
    const float d = static_cast<float>(rk * rk);
    // The first two blocks directly; sample 0 is 0, so the mode starts without a step.
    float older[kLanes], old[kLanes];
    for (int j = 0; j < kLanes; ++j) {
      older[j] = static_cast<float>(m.amp * std::pow(r, j) * std::sin(w * j));
      old[j] = static_cast<float>(m.amp * std::pow(r, j + kLanes) * std::sin(w * (j + kLanes)));
    }
    std::size_t left = std::min(static_cast<std::size_t>(5 * m.decay * kSynthRate), wrap ? n : n - start);
    std::size_t i = start;
    const auto step = [&] {
      for (int j = 0; j < kLanes; ++j) {
        const float next = c * old[j] - d * older[j];
        older[j] = old[j];
        old[j] = next;
      }
    };
    while (left > 0) {
      // Whole blocks that fit before the end of the buffer, then one block
      // split across the loop's end (or the last, short one).
      const std::size_t blocks = std::min(left, n - i) / kLanes;
      float* at_i = samples + i;
      for (std::size_t b = 0; b < blocks; ++b) {
        for (int j = 0; j < kLanes; ++j) at_i[kLanes * b + j] += older[j];
        step();
      }
      i += kLanes * blocks;
      left -= kLanes * blocks;
      if (left == 0) break;
      const std::size_t part = std::min<std::size_t>(left, kLanes);
      for (std::size_t j = 0; j < part; ++j) samples[(i + j) % n] += older[j];
      step();
      i = (i + part) % n;
      left -= part;
    }
  }
}

// A brief scrape of contact noise, low-passed by `tone` (0 dull .. 1 bright).
void burst(std::vector<float>& out, std::size_t start, double seconds, double amp, double tone,
           Noise& noise) {
  const std::size_t len = static_cast<std::size_t>(seconds * kSynthRate);
  const double decay = std::exp(-5.0 / static_cast<double>(std::max<std::size_t>(len, 1)));
  double env = amp;
  double low = 0;
  for (std::size_t k = 0; k < len && start + k < out.size(); ++k) {
    low += tone * (noise.range(-1, 1) - low);
    out[start + k] += static_cast<float>(env * low);
    env *= decay;
  }
}

std::size_t at(double seconds) { return static_cast<std::size_t>(seconds * kSynthRate); }

Pcm to_pcm(std::vector<float>& mix, double peak_target, bool fade_out) {
  if (fade_out) {
    // The last few milliseconds go to silence so a cut-off tail cannot click.
    const std::size_t fade = std::min<std::size_t>(mix.size(), at(0.006));
    for (std::size_t k = 0; k < fade; ++k) mix[mix.size() - 1 - k] *= static_cast<float>(k) / fade;
  }
  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::abs(s));
  const double gain = peak > 0 ? peak_target * 32767.0 / peak : 0;
  Pcm pcm(mix.size());
  for (std::size_t k = 0; k < mix.size(); ++k) {
    const double v = std::clamp(mix[k] * gain, -32767.0, 32767.0);
    pcm[k] = static_cast<std::int16_t>(v < 0 ? v - 0.5 : v + 0.5);
  }
  return pcm;
}

// ---- Sowing effects --------------------------------------------------------

// A cowrie knocking on another: small, hard and high.
void shell_tick(std::vector<float>& out, std::size_t start, double amp, double brightness, Noise& noise) {
  const double f = noise.range(2300, 4200) * (0.8 + 0.2 * brightness);
  const std::array<Mode, 3> modes{{
      {f, amp, noise.range(0.004, 0.008)},
      {f * noise.range(1.5, 1.8), amp * 0.5 * brightness, 0.003},
      {noise.range(900, 1300), amp * 0.25, 0.006},
  }};
  strike(out, start, modes, false);
  burst(out, start, 0.0015, amp * 0.35, 0.3 + 0.5 * brightness, noise);
}

// Taking up a hole's seeds: a handful of shells rattling in the hand. More
// seeds take longer and the knocks crowd together.
Pcm take_up(int size) {
  static constexpr std::array<double, 3> kSeconds{0.14, 0.26, 0.42};
  static constexpr std::array<int, 3> kKnocks{4, 11, 26};
  Noise noise(0xA3B1 + static_cast<std::uint64_t>(size));
  const double length = kSeconds[size];
  std::vector<float> mix(at(length + 0.05));
  // The fingers brushing the wooden hole as they close on the seeds.
  const std::array<Mode, 2> knock{{{360 - 30.0 * size, 0.35, 0.02}, {780, 0.12, 0.01}}};
  strike(mix, 0, knock, false);
  burst(mix, 0, 0.03 + 0.02 * size, 0.12, 0.15, noise);
  for (int k = 0; k < kKnocks[size]; ++k) {
    // Most knocks come early, as the hand closes; a few settle after.
    const double u = noise.unit();
    const double t = length * u * u;
    // One draw per statement: the order of a call's arguments is the compiler's choice.
    const double amp = noise.range(0.35, 1.0) * (1 - 0.4 * u);
    const double brightness = noise.range(0.6, 1.0);
    shell_tick(mix, at(t), amp, brightness, noise);
  }
  return to_pcm(mix, 0.6, true);
}

// One seed put down into a hole: a woody click. A fuller hole sounds duller
// and the seed knocks the ones already lying there.
Pcm put_down(int fullness) {
  static constexpr std::array<double, 3> kBody{980, 900, 820};
  static constexpr std::array<double, 3> kBright{1.0, 0.6, 0.35};
  static constexpr std::array<int, 3> kCrowd{0, 2, 4};
  Noise noise(0x5EED + static_cast<std::uint64_t>(fullness));
  const double bright = kBright[fullness];
  std::vector<float> mix(at(0.09 + 0.025 * fullness));
  const double f = kBody[fullness];
  const std::array<Mode, 4> click{{
      {f, 1.0, 0.018},
      {f * 2.37, 0.5 * bright, 0.006},
      {f * 4.18, 0.3 * bright, 0.003},
      {f * 0.52, 0.35, 0.012},
  }};
  strike(mix, 0, click, false);
  burst(mix, 0, 0.002, 0.5, 0.25 + 0.6 * bright, noise);
  for (int k = 0; k < kCrowd[fullness]; ++k) {
    const double t = noise.range(0.008, 0.05);
    const double amp = noise.range(0.2, 0.35);
    shell_tick(mix, at(t), amp, bright, noise);
  }
  return to_pcm(mix, 0.55, true);
}

// ---- Music -----------------------------------------------------------------

// Five tones to the octave, in cents above the first.
struct Tuning {
  double base_hz;
  std::array<double, 5> cents;
};
// Slendro: five nearly equal steps. Pelog's five-tone "bem" set: small and large steps.
constexpr Tuning kSlendro{276.0, {0, 238, 482, 719, 958}};
constexpr Tuning kPelog{262.0, {0, 122, 272, 676, 788}};

struct Piece {
  std::string_view name;
  const Tuning* tuning;
  // The core melody, one tone (1 2 3 5 6) a beat; the big gong falls on the last beat.
  std::string_view melody;
  double beat_seconds;
};

constexpr std::array<Piece, 3> kPieces{{
    {"bgm_bumper", &kSlendro, "6532 3561", 0.8},
    {"bgm_menu", &kSlendro, "2353 6532 5356 1653", 0.9},
    {"bgm_play", &kPelog, "3235 6532 1216 5321 5653 2123 6535 3216", 0.62},
}};

double pitch(const Tuning& tuning, int degree, int octave) {
  const int step = ((degree % 5) + 5) % 5;
  const int oct = octave + (degree - step) / 5;
  return tuning.base_hz * std::pow(2.0, oct + tuning.cents[static_cast<std::size_t>(step)] / 1200.0);
}

int degree_of(char tone) {
  switch (tone) {
    case '1':
      return 0;
    case '2':
      return 1;
    case '3':
      return 2;
    case '5':
      return 3;
    default:
      return 4;
  }
}

// A bronze key: the bar's inharmonic modes, and for the ringing keys a twin
// a few hertz apart, as the paired instruments of an ensemble beat together.
void key(std::vector<float>& out, std::size_t start, double f, double amp, double decay, bool twin) {
  const std::array<Mode, 4> modes{{
      {f, amp, decay},
      {f * 2.76, amp * 0.22, decay * 0.3},
      {f * 5.40, amp * 0.07, decay * 0.12},
      {f + 2.5, twin ? amp * 0.55 : 0, decay * 0.9},
  }};
  strike(out, start, modes, true);
}

// A hanging gong or a pot gong: a low hum with a slow beat.
void gong(std::vector<float>& out, std::size_t start, double f, double amp, double decay) {
  const std::array<Mode, 4> modes{{
      {f, amp, decay},
      {f * 1.004 + 0.9, amp * 0.7, decay * 0.95},
      {f * 2.01, amp * 0.3, decay * 0.45},
      {f * 2.98, amp * 0.12, decay * 0.25},
  }};
  strike(out, start, modes, true);
}

Pcm compose(const Piece& piece) {
  std::vector<int> melody;
  for (char c : piece.melody) {
    if (c != ' ') melody.push_back(degree_of(c));
  }
  const std::size_t beats = melody.size();
  const std::size_t beat = at(piece.beat_seconds);
  std::vector<float> mix(beats * beat);
  const Tuning& tuning = *piece.tuning;
  const std::size_t quarter = std::max<std::size_t>(beats / 4, 1);
  for (std::size_t i = 0; i < beats; ++i) {
    // Tones sit in the middle of their beat so that none starts on the loop's first sample.
    const std::size_t t = i * beat + beat / 2;
    const int tone = melody[i];
    const int next = melody[(i + 1) % beats];
    key(mix, t, pitch(tuning, tone, 0), 0.5, 0.55, true);
    // The small high keys play each coming tone twice, ahead of the melody.
    key(mix, t, pitch(tuning, tone, 1), 0.16, 0.3, false);
    key(mix, t + beat / 2, pitch(tuning, next, 1), 0.16, 0.3, false);
    // A deep key rings under every other tone.
    if (i % 2 == 1) key(mix, t, pitch(tuning, tone, -1), 0.32, 1.2, true);
    const bool phrase_end = (i + 1) % quarter == 0;
    if (phrase_end && i + 1 != beats) gong(mix, t, pitch(tuning, tone, -1), 0.22, 1.2);
    if (i + 1 == beats) gong(mix, t, pitch(tuning, tone, -2), 0.75, 2.2);
  }
  return to_pcm(mix, 0.5, false);
}

constexpr std::array<std::string_view, 6> kSoundNames{"sfx_ambil_1", "sfx_ambil_2", "sfx_ambil_3",
                                                      "sfx_taruh_1", "sfx_taruh_2", "sfx_taruh_3"};
constexpr std::array<std::string_view, 3> kMusicNames{"bgm_bumper", "bgm_menu", "bgm_play"};

}  // namespace

Pcm synth_sound(std::string_view name) {
  for (std::size_t k = 0; k < kSoundNames.size(); ++k) {
    if (kSoundNames[k] != name) continue;
    const int size = static_cast<int>(k % 3);
    return k < 3 ? take_up(size) : put_down(size);
  }
  return {};
}

Pcm synth_music(std::string_view track) {
  for (const Piece& piece : kPieces) {
    if (piece.name == track) return compose(piece);
  }
  return {};
}

std::span<const std::string_view> synth_sound_names() { return kSoundNames; }
std::span<const std::string_view> synth_music_names() { return kMusicNames; }

}  // namespace dakon
