#pragma once
// Private to the drawing layer: what a picture's pixels tell before it
// becomes a texture (whether it is opaque, where it is see-through), worked
// out on any thread, so that the main loop only uploads it.

#include <vector>

#include "platform/render/RenderDevice.h"

struct SDL_Surface;

namespace sky {

// Whether every pixel is opaque, and the part of the picture (fractions
// from its bottom-left) outside which every pixel is fully transparent.
struct Coverage {
  bool opaque = true;
  Rect visible{0, 0, 1, 1};
};

Coverage Measure(SDL_Surface* s);

// Of a picture copied 1:1 (no filtering): the box outside which every
// pixel is fully transparent, and the longest run of rows in it that are
// fully opaque across the box, which may be copied without blending. Pixel
// rows from the top; ends exclusive.
struct Rows {
  int left = 0, right = 0, top = 0, bottom = 0;
  int opaqueTop = 0, opaqueBottom = 0;
};

Rows MeasureRows(SDL_Surface* argb);

// One point of a picture whose every row is a single colour (a sky, a
// haze): `t` is the height from the picture's top (0) to its bottom (1), the
// colour is straight (not premultiplied), 0 to 1.
struct GradientStop {
  float t = 0;
  Color color;
};

// Such a picture's colours down its height, as few points as rebuild every
// row within about half a level by straight lines between them, with one at
// each edge (a texture filtered over it holds its first and last rows'
// colours to its edges); empty for any other picture, or one that would need
// more than `kMaxGradientStops`. Drawn from them, the picture needs no
// texture sampling: a gradient of vertex colours, or one colour a row.
constexpr int kMaxGradientStops = 48;
std::vector<GradientStop> MeasureGradient(SDL_Surface* argb);

// A picture ready to become a texture: its pixels in ARGB8888 (the software
// renderer's own format, kept as the texture's `pixels`) and their measures.
struct PixelFacts {
  SDL_Surface* argb = nullptr;  // owned: freed by whoever ends up with it
  Coverage coverage;
  Rows rows;
  std::vector<GradientStop> gradient;
};

// Takes `surface` (any format; freed here) and gives its pixels in ARGB8888,
// measured; an empty PixelFacts for a null surface or a failed conversion.
// Touches no renderer: safe on worker threads.
PixelFacts Analyse(SDL_Surface* surface);

}  // namespace sky
