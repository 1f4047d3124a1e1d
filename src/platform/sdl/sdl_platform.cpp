#include "platform/sdl/sdl_platform.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "app/game_images.h"
#include "platform/disk/file_store.h"
#include "platform/disk/match_store.h"
#include "platform/sdl/game_files.h"
#include "platform/sdl/sdl_draw.h"

namespace dakon {
namespace {

// A file of the game's own kept by the settings store beside its file, for
// a platform whose settings come without a folder (the browser's, whose
// store carries such files into its database).
class BesideFile final : public SettingsStore {
 public:
  BesideFile(SettingsStore& settings, std::string_view name) : settings_(settings), name_(name) {}
  bool exists() const override { return settings_.read_beside(name_).has_value(); }
  std::optional<std::string> read() override { return settings_.read_beside(name_); }
  bool write(std::string_view bytes) override { return settings_.write_beside(name_, bytes); }

 private:
  SettingsStore& settings_;
  std::string name_;
};

// When the user's folder cannot be had, settings are neither read nor kept,
// and the game plays on as on a first run.
class UnavailableStore : public SettingsStore {
 public:
  bool exists() const override { return false; }
  std::optional<std::string> read() override { return std::nullopt; }
  bool write(std::string_view /*bytes*/) override { return false; }
};

// SDL's per-user folder for the game; empty when it cannot be had.
std::filesystem::path own_folder() {
  char* folder = SDL_GetPrefPath("dakon", "dakon");
  if (!folder) {
    SDL_Log("dakon: no private folder (%s); settings will not be kept", SDL_GetError());
    return {};
  }
  std::filesystem::path path(folder);
  SDL_free(folder);
  return path;
}

std::unique_ptr<SettingsStore> open_settings(const std::filesystem::path& folder) {
  if (folder.empty()) return std::make_unique<UnavailableStore>();
  return std::make_unique<FileSettingsStore>(folder);
}

std::unique_ptr<MatchStore> open_match(const std::filesystem::path& folder) {
  if (folder.empty()) return std::make_unique<NoMatchStore>();
  return std::make_unique<FileMatchStore>(folder);
}

bool starts_fullscreen(const std::filesystem::path& folder, bool asked) {
  if (asked || folder.empty()) return asked;
  return read_fullscreen_choice(folder / kWindowFileName).value_or(false);
}

// splitmix64, so that nearby counter readings give unrelated seeds.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// One line when no artwork is found at all, rather than one per missing file.
void log_art_problems() {
  const std::string& folder = data_folder();
  std::error_code error;
  if (!std::filesystem::is_directory(folder + "images", error)) {
    char* base = SDL_GetBasePath();
    std::string tried;
    for (const std::string& candidate : data_folder_candidates(base ? base : ""))
      tried += (tried.empty() ? "" : " nor ") + candidate + "images";
    SDL_free(base);
    SDL_Log("dakon: no artwork in %s; the game draws without it", tried.c_str());
    return;
  }
  for (const std::string& problem : check_images(game_images(), folder + "images/"))
    SDL_Log("dakon: %s", problem.c_str());
  for (const std::string& fault : picture_faults(game_images(), folder + "images/"))
    SDL_Log("dakon: %s", fault.c_str());
}

}  // namespace

std::uint64_t fresh_seed() { return mix(SDL_GetPerformanceCounter()); }

SdlPlatform::TtfSession::TtfSession() {
  if (TTF_Init() != 0) SDL_Log("dakon: no text (%s)", TTF_GetError());
}

SdlPlatform::TtfSession::~TtfSession() { TTF_Quit(); }

SdlPlatform::SdlPlatform(std::uint64_t seed, std::unique_ptr<SettingsStore> settings, bool fullscreen,
                         std::unique_ptr<MatchStore> match)
    : folder_(settings ? std::filesystem::path() : own_folder()),
      window_(game_images(), starts_fullscreen(folder_, fullscreen)),
      settings_(settings ? std::move(settings) : open_settings(folder_)),
      match_(match ? std::move(match) : open_match(folder_)),
      format_store_(folder_.empty() ? std::unique_ptr<SettingsStore>(
                                          std::make_unique<BesideFile>(*settings_, kFormatFileName))
                                    : std::make_unique<FileSettingsStore>(folder_, kFormatFileName)),
      random_(seed),
      cosmetic_(cosmetic_seed(seed)),
      platform_{*this,   audio_,   *this,   *settings_, adverts_, links_,
                window_, screens_, random_, cosmetic_,  *match_,  format_store_.get()} {
  // Art or fonts that are missing or broken are named once at start-up, never left a silent blank.
  SDL_Log("dakon: %s", describe_fonts(game_fonts()).c_str());
  log_art_problems();
  update_geometry();
}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::update_geometry() {
  int w = 0, h = 0;
  window_.window_size(w, h);
  input_.set_geometry(window_.view(), window_.display(), w, h);
}

void SdlPlatform::begin_frame() {
  update_geometry();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) closed_ = true;
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_geometry();
      // What the window showed may be gone; the next frame is drawn afresh.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) window_.invalidate();
    }
    // A renderer that lost its textures' contents has lost the kept picture too.
    if (event.type == SDL_RENDER_TARGETS_RESET) window_.invalidate();
    if (event.type == SDL_RENDER_DEVICE_RESET) window_.invalidate(/*textures_lost=*/true);
    const bool was_visible = input_.visible();
    input_.handle(event);
    // What the window showed before it was out of sight may be gone.
    if (input_.visible() && !was_visible) window_.invalidate();
  }
  // Turned away, nothing is heard.
  audio_.mute(input_.input().hidden);
  if (input_.take_fullscreen_request()) toggle_fullscreen();
}

void SdlPlatform::toggle_fullscreen() {
#ifndef __EMSCRIPTEN__  // a page goes fullscreen through the browser, from its own keys and taps
  const bool on = !window_.fullscreen();
  if (!window_.set_fullscreen(on) || folder_.empty()) return;
  if (!write_fullscreen_choice(folder_ / kWindowFileName, on))
    SDL_Log("dakon: could not keep the fullscreen choice in %s", (folder_ / kWindowFileName).c_str());
#endif
}

void SdlPlatform::present(const DrawList& frame) {
  banner_.reset();
  adverts_.draw(banner_);
  window_.present(frame, banner_);
}

}  // namespace dakon
