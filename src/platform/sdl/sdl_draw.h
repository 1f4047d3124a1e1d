// Executes a draw list on any SDL renderer: the window's, or the software
// renderer of an off-screen shot, so both show the same picture. Owns the
// fonts, the rendered texts and the rasterized images of that renderer.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <map>
#include <string>
#include <tuple>

#include <set>
#include <vector>

#include "engine/draw_list.h"
#include "engine/image_catalogue.h"
#include "engine/platform.h"
#include "engine/view_fit.h"
#include "platform/sdl/game_files.h"

namespace dakon {

// What is wrong with the catalogue's artwork in `images_folder`: one line per
// frame whose file is missing or does not have the size the catalogue gives,
// and with `rasterize_all` (slow: every picture is drawn once) whose artwork
// cannot be drawn at all. Nothing when all is well.
std::vector<std::string> check_images(const ImageCatalogue& images, const std::string& images_folder,
                                      bool rasterize_all = false);

class SdlDrawer {
 public:
  // The renderer must outlive the drawer; TTF must be initialised for text.
  // The artwork is read from `images_folder`, each face's font from `fonts`.
  SdlDrawer(SDL_Renderer* renderer, const ImageCatalogue& images,
            const std::string& images_folder = data_folder() + "images/",
            const FontFiles& fonts = game_fonts());
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // The whole picture: the list's background in the fitted view, bars outside it, the commands.
  void draw_frame(const DrawList& list, const View& view, DisplaySize display);
  // Commands whose units are display pixels, over what is already drawn.
  void draw_overlay(const DrawList& list);

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    SDL_Texture* turned = nullptr;   // the same turned by half a turn, made when first wanted
    SDL_Surface* surface = nullptr;  // the pixels it was made from, for the turned copy
    int full_w = 0, full_h = 0;      // the whole picture's size in pixels
    SDL_Rect crop{};                 // the part of it the texture holds
    bool ground = false;             // laid on the ground: opaque
    Color ground_color;
    int w = 0, h = 0;
    double scale = 0;    // images: the fit scale it was rasterized at
    long last_used = 0;  // texts: the frame it was last drawn in
  };
  // One font object per face, resized per use: a text whose scale animates
  // would otherwise reopen the file for every size it passes through.
  struct FontSlot {
    TTF_Font* font = nullptr;
    bool tried = false;
    int pixels = 0;
  };
  // (text, face, pixel size, line alignment, colour)
  using TextKey = std::tuple<std::string, int, int, int, std::uint8_t, std::uint8_t, std::uint8_t>;

  void draw_commands(const DrawList& list, const View& view, const ViewFit& fit);
  void draw(const DrawRect& rect, const View& view, const ViewFit& fit);
  void draw(const DrawText& text, const View& view, const ViewFit& fit);
  void draw(const DrawImage& image, const View& view, const ViewFit& fit);
  TTF_Font* font(FontFace face, int pixels);
  const Texture* text_texture(const std::string& text, FontFace face, int pixels, Align lines, Color color,
                              bool turned);
  const Texture* image_texture(const ImageInfo& image, int frame, double scale, bool turned);
  void make_turned(Texture& t);
  // The picture made at the size and opacity it is shown at, once they have held; nothing meanwhile.
  const Texture* variant(const ImageInfo& image, int frame, const Texture& base, int w, int h,
                         std::uint8_t alpha);
  void forget_old_sizes();
  void release(Texture& t);
  void alpha_mod(const Texture& t, std::uint8_t alpha);
  // Copies a texture onto the area: straight, by its turned copy, or turned and mirrored by the renderer.
  void copy(const Texture& t, const SDL_FRect& area, double rotation, SDL_FPoint pivot, int flip);
  void forget_old_texts();
  // A tile of one colour, as large as the picture up to a bound, for see-through rectangles.
  const Texture* shade_tile(Color color);
  // Words of the text table onto a rasterized image, in the frame's language.
  void write_caption(SDL_Surface* surface, const Caption& caption, int language, double scale);
  // Logs a problem with the artwork the first time it is met.
  void tell_once(const std::string& problem);

  SDL_Renderer* renderer_;
  const ImageCatalogue& images_;
  Color ground_;  // the canvas's colour, under the art that lies on it
  FontFiles font_files_;
  std::string image_folder_;
  long frame_ = 0;
  std::array<FontSlot, 4> fonts_;  // by FontFace
  std::map<TextKey, Texture> texts_;
  std::map<std::pair<const ImageInfo*, int>, Texture> textures_;  // (image, frame)
  std::set<std::string> told_;
  std::map<std::uint32_t, Texture> shades_;                           // by colour
  using SizedKey = std::tuple<const ImageInfo*, int, int, int, int>;  // (image, frame, width, height, alpha)
  std::map<SizedKey, Texture> sized_;
  std::map<std::pair<const ImageInfo*, int>, std::tuple<int, int, int>>
      wanted_;  // the size and alpha asked last
};

}  // namespace dakon
