#pragma once
// Private to the drawing layer: pictures packed into a few large textures
// (pages) for the GPU renderers. Sprites of one page drawn one after the
// other then go to the renderer as one draw call instead of one each; with
// Mesa every draw call costs time and allocates. Pictures are packed once,
// when they are rasterised, never per frame.
//
// Each picture keeps a one-texel border copied from its own edges, so
// filtering at its edges never picks up a neighbour (as a texture of its
// own, clamped at its edges, would draw). Every page also holds a small
// white block: plain-colour draws (webs, trails) sample it and so stay in
// the page's batch.
//
// A spot given back (a text that changed, a picture forgotten) is taken
// again by the next one that fits it, so that a page holding texts that
// come and go never fills up.

#include <vector>

#include "platform/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sky {

class TextureAtlas {
 public:
  // Where a packed picture lies: its page and the part of the page it
  // covers, in fractions from the page's bottom-left (the device's uv).
  struct Place {
    int page = -1;
    SDL_Texture* texture = nullptr;
    Rect uv;
    // The spot taken, border included, in texels from the page's top-left.
    int x = 0, y = 0, width = 0, height = 0;
    bool valid() const { return page >= 0; }
  };

  // Pages of width x height texels; pictures above half a page wide or
  // above a page high get textures of their own. Small pages: with Mesa a
  // texture is plain memory (4 MB a page), and a page half used must not
  // cost much (2048-texel pages drew the run in 16 calls instead of 28, but
  // the window's peak memory grew by 20 to 40 MB).
  explicit TextureAtlas(int width = 1024, int height = 1024) : width_(width), height_(height) {}
  ~TextureAtlas() { Clear(); }
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Packs an ARGB8888 picture; an invalid place when it is too big for a
  // page or the renderer refuses a new page. The surface stays the caller's.
  // `wide`: up to a whole page wide (a line of text), not half. Without
  // `newPage` only a page there is already takes it. `prefer`: a page to
  // try before the others.
  Place Add(SDL_Renderer* renderer, SDL_Surface* argb, bool wide = false, bool newPage = true,
            const SDL_Texture* prefer = nullptr);
  // The picture at `place` is gone: its spot may be taken again, and a
  // page left empty is freed.
  void Release(const Place& place);
  void Clear();

  // The middle of the page's white block, in the device's uv.
  Vec2 WhiteUv() const;
  bool IsPage(const SDL_Texture* texture) const;
  int pageCount() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Gap {
    int x = 0, width = 0;
  };
  struct Shelf {
    int y = 0, height = 0, x = 0;  // left of x taken, but for the gaps
    std::vector<Gap> gaps;         // spots given back, left to right
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    int top = 0;   // rows below the last shelf are free
    int live = 0;  // pictures on it
  };
  // A free w x h spot on the page, top-left corner; false if none. Loose:
  // on any shelf tall enough, never a new shelf.
  bool Find(Page& page, int w, int h, int& x, int& y, bool loose);
  // Where on the shelf a spot w wide fits (a gap first), or -1.
  int FitX(const Shelf& shelf, int w) const;
  int NewPage(SDL_Renderer* renderer);

  int width_, height_;
  std::vector<Page> pages_;
};

}  // namespace sky
