// first_fade: the dimming overlay of the match, a black rectangle over the
// whole view. The match's own blocks set how dark it is (it follows the
// phase); this controller holds that value and draws it.
#pragma once

#include "core/context.h"
#include "engine/controller.h"

namespace dakon {

class FirstFade : public Controller {
 public:
  explicit FirstFade(Context context) : ctx_(context) {}

  void update() override {}
  void draw(DrawList& out) const override;
  std::string_view prefix() const override { return "play"; }
  void visit(FieldSink& sink) override { sink.field("pingsut_fade", pingsut_fade); }

  double pingsut_fade = 0;

 private:
  Context ctx_;
};

}  // namespace dakon
