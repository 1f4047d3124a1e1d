/*
 * Holds one scripted input state and one list of JSON events between which the game runs. The run
 * changes input_ through calls such as move and press; the game reads it through input(), and
 * end_frame then drops the edges but keeps what is held down. What the game asks of the platform
 * is stored as events stamped with frame_, so set_frame has to come before the calls it should
 * label. take_events hands the list over and leaves it empty.
 */
#include "platform/headless/headless_platform.h"

namespace dakon {

// platform_ is declared last, so the members it is given here are already constructed. It is tied
// to this very object through *this, so a copy would still talk to the old one. The cast gives
// both arms of the choice the type MatchStore&, as two sibling classes have no common type of
// their own.
HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options)
    : options_(options),
      file_(options.data_dir),
      match_file_(options.data_dir),
      format_file_(options.data_dir, kFormatFileName),
      random_(options.seed),
      cosmetic_(cosmetic_seed(options.seed)),
      platform_{*this,
                *this,
                *this,
                *this,
                *this,
                *this,
                *this,
                *this,
                random_,
                cosmetic_,
                options.match_on_disk ? static_cast<MatchStore&>(match_file_) : match_memory_,
                &format_file_} {}

void HeadlessPlatform::move(double x, double y) {
  input_.x = x;
  input_.y = y;
}

// Only the edge is set beside the held state, so a press and release within one frame leave down
// false but pressed and released both true, and the click is still seen.
void HeadlessPlatform::press(Button button) {
  auto& b = input_.buttons[static_cast<int>(button)];
  b.down = true;
  b.pressed = true;
}

void HeadlessPlatform::release(Button button) {
  auto& b = input_.buttons[static_cast<int>(button)];
  b.down = false;
  b.released = true;
}

void HeadlessPlatform::back_press() {
  input_.back.down = true;
  input_.back.pressed = true;
}

void HeadlessPlatform::back_release() {
  input_.back.down = false;
  input_.back.released = true;
}

void HeadlessPlatform::key_press(PlayKey key, int hole) {
  ButtonState& k = input_.key(key);
  k.down = true;
  k.pressed = true;
  // Other keys leave hole_key as it was.
  if (key == PlayKey::press) input_.hole_key = hole;
}

void HeadlessPlatform::key_release(PlayKey key) {
  ButtonState& k = input_.key(key);
  k.down = false;
  k.released = true;
}

void HeadlessPlatform::end_frame() {
  for (auto& b : input_.buttons) b.pressed = b.released = false;
  input_.back.pressed = input_.back.released = false;
  for (auto& k : input_.keys) k.pressed = k.released = false;
  // The hole belongs to the edge: a press key still held in the next frame no longer names one.
  input_.hole_key = 0;
}

std::vector<Json> HeadlessPlatform::take_events() {
  std::vector<Json> taken;
  taken.swap(events_);
  return taken;
}

// The reference points into events_ and holds only until the next event is added, so callers fill
// it in at once.
Json& HeadlessPlatform::record(std::string_view kind) {
  Json event = Json::object();
  event["frame"] = frame_;
  event["kind"] = kind;
  events_.push_back(std::move(event));
  return events_.back();
}

void HeadlessPlatform::sound(std::string_view name, int priority) {
  if (!recording_) return;
  auto& e = record("sound");
  e["name"] = name;
  e["priority"] = priority;
}

void HeadlessPlatform::music(MusicAction action, std::string_view track) {
  if (!recording_) return;
  // Indexed by the enum's value, so the names must stand in MusicAction's order.
  static constexpr const char* kActions[] = {"play", "stop", "pause", "resume"};
  auto& e = record("music");
  e["action"] = kActions[static_cast<int>(action)];
  e["track"] = track;
}

void HeadlessPlatform::music_gain(double gain) {
  if (recording_) record("music_gain")["gain"] = gain;
}

void HeadlessPlatform::sound_gain(std::string_view name, double gain) {
  if (!recording_) return;
  auto& e = record("sound_gain");
  e["name"] = name;
  e["gain"] = gain;
}

void HeadlessPlatform::volume(double value) {
  if (recording_) record("volume")["volume"] = value;
}

void HeadlessPlatform::on_save() {
  if (recording_) record("save");
}
void HeadlessPlatform::on_load() {
  if (recording_) record("load");
}

BannerSize HeadlessPlatform::banner_size(int size_class) const { return standard_banner(size_class); }

void HeadlessPlatform::banner_enable(int size_class, int x, int y) {
  if (!recording_) return;
  auto& e = record("banner_enable");
  e["class"] = size_class;
  e["x"] = x;
  e["y"] = y;
}

void HeadlessPlatform::banner_move(int x, int y) {
  if (!recording_) return;
  auto& e = record("banner_move");
  e["x"] = x;
  e["y"] = y;
}

void HeadlessPlatform::banner_disable(int size_class) {
  if (recording_) record("banner_disable")["class"] = size_class;
}
void HeadlessPlatform::interstitial() {
  if (recording_) record("interstitial");
}
void HeadlessPlatform::open(std::string_view address) {
  if (recording_) record("link")["address"] = address;
}
void HeadlessPlatform::power_saving(bool on) {
  if (recording_) record("power_saving")["value"] = on ? "on" : "off";
}

void HeadlessPlatform::go_to(ScreenId screen) {
  if (recording_) record("screen")["name"] = to_name(screen);
  // Outside the recording test: the change of screen must happen even when no events are kept.
  Screens::go_to(screen);
}

void HeadlessPlatform::restart() {
  if (recording_) record("restart");
  Screens::restart();
}

void HeadlessPlatform::end_app() {
  if (recording_) record("end_app");
  Screens::end_app();
}

}  // namespace dakon
