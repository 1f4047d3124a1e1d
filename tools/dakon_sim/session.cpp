#include "dakon_sim/session.h"

namespace dakon::sim {

Session::Session(const HeadlessOptions& options) : platform_(options) {
  platform_.set_frame(0);
  app_ = std::make_unique<App>(platform_.platform());
}

bool Session::frame(DrawList* out) {
  if (app_->ended()) return false;
  platform_.set_frame(app_->frame_number());
  app_->frame(out);
  platform_.end_frame();
  return true;
}

}  // namespace dakon::sim
