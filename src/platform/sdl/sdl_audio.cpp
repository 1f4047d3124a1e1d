#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/synth/synth.h"

namespace dakon {
namespace {

int mixer_volume(double gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// ALSA prints its errors straight to stderr. With no sound card, SDL's ALSA
// backend failing to open the default device makes it print eight lines of
// configuration errors before our one line says the same thing. While one of
// these lives, ALSA's errors on this thread are held instead of printed;
// print() lets them out, as ALSA would have written them, when the device
// opened after all. The library is SDL's own copy if SDL loaded it.
class AlsaErrorsHeld {
 public:
  AlsaErrorsHeld() {
#if defined(__linux__) && !defined(__ANDROID__)
    library_ = SDL_LoadObject("libasound.so.2");
    if (!library_) return;
    set_local_ = reinterpret_cast<SetLocal>(SDL_LoadFunction(library_, "snd_lib_error_set_local"));
    strerror_ = reinterpret_cast<StrError>(SDL_LoadFunction(library_, "snd_strerror"));
    if (!set_local_ || !strerror_) return;
    active_ = this;
    previous_ = set_local_(&hold);
#endif
  }
  ~AlsaErrorsHeld() {
    if (active_ == this) {
      set_local_(previous_);
      active_ = nullptr;
    }
    if (library_) SDL_UnloadObject(library_);
  }
  AlsaErrorsHeld(const AlsaErrorsHeld&) = delete;
  AlsaErrorsHeld& operator=(const AlsaErrorsHeld&) = delete;

  void print() {
    std::fputs(held_.c_str(), stderr);
    held_.clear();
  }

 private:
  // ALSA's handler for one thread's errors, and the setter that swaps it.
  using Local = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                         va_list args);
  using SetLocal = Local (*)(Local);
  using StrError = const char* (*)(int);

  static void hold(const char* file, int line, const char* function, int err, const char* fmt, va_list args) {
    AlsaErrorsHeld* self = active_;
    if (!self) return;
    char text[512];
    std::vsnprintf(text, sizeof text, fmt, args);
    self->held_ +=
        "ALSA lib " + std::string(file) + ":" + std::to_string(line) + ":(" + function + ") " + text;
    if (err) self->held_ += std::string(": ") + self->strerror_(err);
    self->held_ += '\n';
  }

  static thread_local AlsaErrorsHeld* active_;
  void* library_ = nullptr;
  SetLocal set_local_ = nullptr;
  StrError strerror_ = nullptr;
  Local previous_ = nullptr;
  std::string held_;
};

thread_local AlsaErrorsHeld* AlsaErrorsHeld::active_ = nullptr;

}  // namespace

SdlAudio::SdlAudio() {
  AlsaErrorsHeld alsa;  // dropped unheard if the device does not open
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      SDL_Log("dakon: no audio (%s); playing on in silence", SDL_GetError());
      return;
    }
    own_subsystem_ = true;
  }
  // Asking for no changes makes SDL convert to whatever the device is, so
  // the synth's samples can be handed over as they are.
  // Mono, as the synth makes every sound: SDL spreads it to the device's
  // channels, and the music's samples are held once, not twice.
  if (Mix_OpenAudioDevice(kSynthRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
    SDL_Log("dakon: no audio device (%s); playing on in silence", Mix_GetError());
    return;
  }
  alsa.print();
  open_ = true;
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);  // channel 0 is the music's; effects never take it
  for (std::string_view name : synth_sound_names()) make(sounds_, name, synth_sound(name));
    // The music takes a tenth of a second to make: it is made beside the first
    // frames, and a track is waited for only if it is asked for sooner. A page
    // has no second thread: there it is made when first asked for.
#ifdef __EMSCRIPTEN__
  constexpr auto kMaking = std::launch::deferred;
#else
  constexpr auto kMaking = std::launch::async;
#endif
  music_made_ = std::async(kMaking, [] {
    std::vector<std::pair<std::string, Pcm>> tracks;
    for (std::string_view name : synth_music_names())
      tracks.emplace_back(std::string(name), synth_music(name));
    return tracks;
  });
}

void SdlAudio::take_music() {
  if (!music_made_.valid()) return;
  for (auto& [name, pcm] : music_made_.get()) make(tracks_, name, std::move(pcm));
}

SdlAudio::~SdlAudio() {
  if (music_made_.valid()) music_made_.wait();
  if (open_) {
    Mix_HaltChannel(-1);
    for (Clips* clips : {&sounds_, &tracks_}) {
      for (auto& [name, clip] : *clips) Mix_FreeChunk(clip.chunk);
    }
    Mix_CloseAudio();
  }
  if (own_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::make(Clips& clips, std::string_view name, std::vector<std::int16_t> mono) {
  if (mono.empty()) return;
  Clip& clip = clips[std::string(name)];
  clip.frames = std::move(mono);
  // The chunk plays straight from our buffer, which lives as long as the chunk.
  clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.frames.data()),
                                 static_cast<Uint32>(clip.frames.size() * sizeof(std::int16_t)));
}

Mix_Chunk* SdlAudio::find(const Clips& clips, std::string_view name) const {
  const auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second.chunk;
}

void SdlAudio::mute(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  if (!open_) return;
  if (muted) {
    for (int c = kMusicChannel + 1; c < kChannels; ++c) Mix_HaltChannel(c);
    Mix_Pause(kMusicChannel);
  } else if (!music_paused_) {
    Mix_Resume(kMusicChannel);
  }
}

void SdlAudio::sound(std::string_view name, int priority) {
  Mix_Chunk* chunk = open_ && !muted_ ? find(sounds_, name) : nullptr;
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) {
    // Every channel busy: the least important effect gives way, the oldest
    // among equals, unless every one matters more than this one.
    int weakest = -1;
    for (int c = kMusicChannel + 1; c < kChannels; ++c) {
      if (priority_[c] > priority) continue;
      if (weakest < 0 || priority_[c] < priority_[weakest] ||
          (priority_[c] == priority_[weakest] && started_[c] < started_[weakest])) {
        weakest = c;
      }
    }
    if (weakest < 0) return;
    channel = Mix_PlayChannel(weakest, chunk, 0);
  }
  if (channel < 0 || channel >= kChannels) return;
  priority_[channel] = priority;
  started_[channel] = ++started_count_;
}

void SdlAudio::music(MusicAction action, std::string_view track) {
  if (!open_) return;
  if (action == MusicAction::play) {
    take_music();
    if (Mix_Chunk* chunk = find(tracks_, track)) {
      Mix_PlayChannel(kMusicChannel, chunk, -1);
      playing_ = track;
      music_paused_ = false;
      if (muted_) Mix_Pause(kMusicChannel);
    }
    return;
  }
  // Stopping or pausing a track that is not the one playing leaves the music alone.
  if (playing_.empty() || (!track.empty() && track != playing_)) return;
  switch (action) {
    case MusicAction::stop:
      Mix_HaltChannel(kMusicChannel);
      playing_.clear();
      break;
    case MusicAction::pause:
      music_paused_ = true;
      Mix_Pause(kMusicChannel);
      break;
    case MusicAction::resume:
      music_paused_ = false;
      if (!muted_) Mix_Resume(kMusicChannel);
      break;
    case MusicAction::play:
      break;
  }
}

void SdlAudio::music_gain(double gain) {
  const int v = mixer_volume(gain);
  if (!open_ || v == music_volume_) return;
  music_volume_ = v;
  Mix_Volume(kMusicChannel, v);
}

void SdlAudio::sound_gain(std::string_view name, double gain) {
  if (Mix_Chunk* chunk = open_ ? find(sounds_, name) : nullptr) Mix_VolumeChunk(chunk, mixer_volume(gain));
}

void SdlAudio::volume(double volume) {
  const int v = mixer_volume(volume);
  if (!open_ || v == effects_volume_) return;
  effects_volume_ = v;
  for (int c = kMusicChannel + 1; c < kChannels; ++c) Mix_Volume(c, v);
}

}  // namespace dakon
