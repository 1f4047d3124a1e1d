#include "platform/synth/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace dakon {
namespace {

struct Clip {
  std::string name;
  Pcm pcm;
};

// Made once: the music takes a moment, and every test reads the same clips.
const std::vector<Clip>& all_clips() {
  static const std::vector<Clip> clips = [] {
    std::vector<Clip> out;
    for (std::string_view n : synth_sound_names()) out.push_back({std::string(n), synth_sound(n)});
    for (std::string_view n : synth_music_names()) out.push_back({std::string(n), synth_music(n)});
    return out;
  }();
  return clips;
}

const Pcm& clip(std::string_view name) {
  for (const Clip& c : all_clips()) {
    if (c.name == name) return c.pcm;
  }
  static const Pcm none;
  return none;
}

int peak(const Pcm& pcm) {
  int p = 0;
  for (std::int16_t s : pcm) p = std::max(p, std::abs(static_cast<int>(s)));
  return p;
}

// Mean step between neighbouring samples over mean level: higher is brighter.
double brightness(const Pcm& pcm, std::size_t count) {
  double steps = 0, level = 0;
  for (std::size_t k = 1; k < std::min(count, pcm.size()); ++k) {
    steps += std::abs(pcm[k] - pcm[k - 1]);
    level += std::abs(static_cast<int>(pcm[k]));
  }
  return level > 0 ? steps / level : 0;
}

double rms(const Pcm& pcm, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t k = from; k < to; ++k) sum += static_cast<double>(pcm[k]) * pcm[k];
  return std::sqrt(sum / static_cast<double>(to - from));
}

double seconds(const Pcm& pcm) { return static_cast<double>(pcm.size()) / kSynthRate; }

TEST(Synth, EveryClipIsAudibleWithoutClippingAndTheSameEachTime) {
  ASSERT_EQ(all_clips().size(), 9u);
  for (const Clip& c : all_clips()) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.pcm.empty());
    EXPECT_GT(peak(c.pcm), 32767 / 10);
    EXPECT_LT(peak(c.pcm), 32767 * 95 / 100);
    const Pcm again = c.name.starts_with("bgm") ? synth_music(c.name) : synth_sound(c.name);
    EXPECT_EQ(again, c.pcm);
  }
}

TEST(Synth, UnknownNamesGiveNothing) {
  EXPECT_TRUE(synth_sound("sfx_nothing").empty());
  EXPECT_TRUE(synth_music("bgm_nothing").empty());
  // Effects and music are separate sets.
  EXPECT_TRUE(synth_sound("bgm_menu").empty());
  EXPECT_TRUE(synth_music("sfx_taruh_1").empty());
}

TEST(Synth, EffectsAreShortAndEndInSilence) {
  for (std::string_view name : synth_sound_names()) {
    SCOPED_TRACE(std::string(name));
    const Pcm& pcm = clip(name);
    EXPECT_LT(seconds(pcm), 0.6);
    EXPECT_LE(std::abs(static_cast<int>(pcm.back())), 1);
  }
}

TEST(Synth, BiggerHandfulsRattleLonger) {
  EXPECT_LT(seconds(clip("sfx_ambil_1")), seconds(clip("sfx_ambil_2")));
  EXPECT_LT(seconds(clip("sfx_ambil_2")), seconds(clip("sfx_ambil_3")));
}

TEST(Synth, FullerHolesGiveADullerClick) {
  // The first few milliseconds are the seed's own click, before it knocks the others.
  const std::size_t click = kSynthRate * 7 / 1000;
  EXPECT_GT(brightness(clip("sfx_taruh_1"), click), brightness(clip("sfx_taruh_2"), click));
  EXPECT_GT(brightness(clip("sfx_taruh_2"), click), brightness(clip("sfx_taruh_3"), click));
}

TEST(Synth, MusicLoopsJoinWithoutAClick) {
  for (std::string_view name : synth_music_names()) {
    SCOPED_TRACE(std::string(name));
    const Pcm& pcm = clip(name);
    EXPECT_GE(seconds(pcm), 3.0);
    EXPECT_LE(seconds(pcm), 21.0);
    std::vector<int> steps;
    for (std::size_t k = 1; k < pcm.size(); ++k) steps.push_back(std::abs(pcm[k] - pcm[k - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int usual = steps[steps.size() * 99 / 100];
    // The step from the last sample back to the first is no bigger than the track's ordinary steps.
    EXPECT_LE(std::abs(pcm.front() - pcm.back()), usual);
    // And it is still ringing there: the loop carries the sound over instead of fading to a gap.
    const std::size_t tail = kSynthRate / 100;
    EXPECT_GT(rms(pcm, pcm.size() - tail, pcm.size()), 0.1 * rms(pcm, 0, pcm.size()));
  }
}

}  // namespace
}  // namespace dakon
