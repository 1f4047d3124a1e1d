#include "platform/sdl/sdl_platform.h"

#include <SDL_ttf.h>

#include "platform/disk/file_store.h"

namespace dakon {
namespace {

// When the user's folder cannot be had, settings are neither read nor kept,
// and the game plays on as on a first run.
class UnavailableStore : public SettingsStore {
 public:
  bool exists() const override { return false; }
  std::optional<std::string> read() override { return std::nullopt; }
  bool write(std::string_view /*bytes*/) override { return false; }
};

std::unique_ptr<SettingsStore> open_settings() {
  char* folder = SDL_GetPrefPath("dakon", "dakon");
  if (!folder) {
    SDL_Log("dakon: no private folder (%s); settings will not be kept", SDL_GetError());
    return std::make_unique<UnavailableStore>();
  }
  auto store = std::make_unique<FileSettingsStore>(folder);
  SDL_free(folder);
  return store;
}

// splitmix64, so that the second stream's seed is unrelated to the first's.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

}  // namespace

SdlPlatform::TtfSession::TtfSession() {
  if (TTF_Init() != 0) SDL_Log("dakon: no text (%s)", TTF_GetError());
}

SdlPlatform::TtfSession::~TtfSession() { TTF_Quit(); }

SdlPlatform::SdlPlatform()
    : settings_(open_settings()),
      random_(mix(SDL_GetPerformanceCounter())),
      cosmetic_(mix(mix(SDL_GetPerformanceCounter()))),
      platform_{window_, audio_,  input_,   *settings_, adverts_,
                links_,  window_, screens_, random_,    cosmetic_} {}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::begin_frame() {
  int w = 0, h = 0;
  window_.window_size(w, h);
  input_.set_geometry(window_.view(), window_.display(), w, h);
}

void SdlPlatform::handle(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) begin_frame();
  input_.handle(event);
}

void SdlPlatform::end_frame(const DrawList& frame) {
  banner_.reset();
  adverts_.draw(banner_);
  window_.present(frame, banner_);
  input_.end_frame();
}

}  // namespace dakon
