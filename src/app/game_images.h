// Every image of the game in one catalogue, put together from the tables of
// the modules that place them.
#pragma once

#include "engine/image_catalogue.h"

namespace dakon {

const ImageCatalogue& game_images();

}  // namespace dakon
