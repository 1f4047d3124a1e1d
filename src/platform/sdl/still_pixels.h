// The pixels of a still part of the picture drawn once over a clear
// background, so that while the view eases it can stand in for the many
// pictures it was drawn from.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace dakon {

// Blending onto a clear picture leaves each pixel's colour multiplied by
// its coverage; turned back into plain colour, the picture blends over
// another as the pictures it was drawn from would have; pixels all but
// opaque are taken as opaque. Returns the largest
// rectangle of whole cells of `cell` pixels that is wholly opaque (empty
// when there is none), which can be copied without blending at all.
// `pixels` are ARGB8888, `pitch` pixels to a row.
SDL_Rect straighten(std::uint32_t* pixels, int w, int h, int pitch, int cell = 8);

}  // namespace dakon
