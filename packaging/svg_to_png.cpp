// Build-time tool: rasterizes an SVG file to a square PNG of the size asked,
// with the same rasterizer the game draws its art with, so the desktop icons
// look as the game does. Usage: svg_to_png IN.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: svg_to_png IN.svg SIZE OUT.png\n");
    return 2;
  }
  char* end = nullptr;
  const long size = std::strtol(argv[2], &end, 10);
  if (*end != '\0' || size < 1 || size > 4096) {
    std::fprintf(stderr, "svg_to_png: %s is not a size from 1 to 4096\n", argv[2]);
    return 2;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    std::fprintf(stderr, "svg_to_png: no PNG writer: %s\n", IMG_GetError());
    return 1;
  }
  int status = 0;
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* picture =
      in ? IMG_LoadSizedSVG_RW(in, static_cast<int>(size), static_cast<int>(size)) : nullptr;
  if (in) SDL_RWclose(in);
  if (!picture) {
    std::fprintf(stderr, "svg_to_png: cannot read %s: %s\n", argv[1], SDL_GetError());
    status = 1;
  } else if (picture->w != size || picture->h != size) {
    // The icon themes want exactly this size; a picture that is not square would be stretched.
    std::fprintf(stderr, "svg_to_png: %s is not square (%d x %d at %ld)\n", argv[1], picture->w, picture->h,
                 size);
    status = 1;
  } else if (IMG_SavePNG(picture, argv[3]) != 0) {
    std::fprintf(stderr, "svg_to_png: cannot write %s: %s\n", argv[3], IMG_GetError());
    status = 1;
  }
  SDL_FreeSurface(picture);
  IMG_Quit();
  return status;
}
