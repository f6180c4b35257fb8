#pragma once
// Private to the drawing layer: what a picture's pixels tell before it
// becomes a texture (whether it is opaque, where it is see-through), worked
// out on any thread, so that the main loop only uploads it.

#include <cstddef>
#include <cstdint>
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
// row within a level and a half by straight lines between them, with one at
// each edge (a texture filtered over it holds its first and last rows'
// colours to its edges); empty for any other picture, or one that would need
// more than `kMaxGradientStops`. Drawn from them, the picture needs no
// texture sampling: a gradient of vertex colours, or one colour a row.
constexpr int kMaxGradientStops = 48;
std::vector<GradientStop> MeasureGradient(SDL_Surface* argb);

// Where a big picture has anything to show, finer than its visible box: a
// city layer's sky between and above its buildings, the gaps between clouds.
// Rectangles in texels from the top-left (ends exclusive), made of square
// cells of `kVisibleCell` with a pixel that is not fully transparent (or
// one next to it, which filtering reaches), merged along rows and then down
// rows. Empty for a picture too small to be worth it or one that fills its
// box anyway; then the box is drawn.
struct TexelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend constexpr bool operator==(const TexelBox&, const TexelBox&) = default;
};
constexpr int kVisibleCell = 32;
std::vector<TexelBox> MeasureVisibleCells(SDL_Surface* argb);

// Where a big picture that is not opaque all over (a city layer) is opaque
// nonetheless: the biggest few rectangles (texels from the top-left, ends
// exclusive) of square cells of `kOpaqueCell` whose every texel is opaque,
// each a texel in from its edges, so that whatever filtering reads there
// is opaque too. What is drawn under it there is never seen. Empty for a
// picture too small to be worth it.
constexpr int kOpaqueCell = 16;
constexpr int kMaxOpaqueBoxes = 8;
std::vector<TexelBox> MeasureOpaqueBoxes(SDL_Surface* argb);

// ARGB8888 pixels kept as runs of one colour: our vector pictures are flat
// colours with soft edges, a few runs a row (a city layer or a story panel
// takes a tenth to a fiftieth of its size), so the pictures made ahead of
// the next scenes hold little memory while they wait to be drawn.
struct PackedPixels {
  int width = 0, height = 0;
  // Row by row, no run crossing a row's end: a count, then its colour.
  std::vector<std::uint32_t> runs;
  bool empty() const { return width <= 0 || height <= 0; }
  std::size_t bytes() const { return runs.capacity() * sizeof(std::uint32_t); }
};

// The runs of an ARGB8888 surface (which stays the caller's); empty when
// they would take more than half its size (a photograph, a fine gradient
// across the rows), then the pixels are better kept as they are.
PackedPixels Pack(const SDL_Surface* argb);
// A new ARGB8888 surface with the packed pixels; null if none can be made.
SDL_Surface* Unpack(const PackedPixels& packed);
// The packed pixels written into rows of `pitch` bytes at `pixels`
// (packed.width x packed.height of them).
void UnpackInto(const PackedPixels& packed, void* pixels, int pitch);

// A picture ready to become a texture: its pixels in ARGB8888 (the software
// renderer's own format, kept as the texture's `pixels`) and their measures.
// While it waits (made ahead) its pixels may be packed instead.
struct PixelFacts {
  SDL_Surface* argb = nullptr;  // owned: freed by whoever ends up with it
  PackedPixels packed;          // when `argb` is null: the pixels, packed
  Coverage coverage;
  Rows rows;
  std::vector<GradientStop> gradient;
  std::vector<TexelBox> cells;
  std::vector<TexelBox> opaqueBoxes;
  // The pixel bytes it holds.
  std::size_t bytes() const;
};

// Takes `surface` (any format; freed here) and gives its pixels in ARGB8888,
// measured; an empty PixelFacts for a null surface or a failed conversion.
// Touches no renderer: safe on worker threads.
PixelFacts Analyse(SDL_Surface* surface);

}  // namespace sky
