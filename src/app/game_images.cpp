#include "app/game_images.h"

#include "computer/computer_turn.h"
#include "match_screen/images.h"
#include "menu/images.h"
#include "shell/images.h"

namespace dakon {

const ImageCatalogue& game_images() {
  // Built once, on first use, and never changed after.
  static const ImageCatalogue catalogue{match_screen::images(), computer::images(), menu::images(),
                                        shell::images()};
  return catalogue;
}

}  // namespace dakon
