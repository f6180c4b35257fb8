#pragma once
// Triangles drawn straight into a 32-bit pixel surface: the drawing
// device's path for strips, turned sprites and radial fills on the software
// renderer. SDL's own software geometry makes and frees a scratch surface
// for every blended triangle, hundreds of allocations a frame for one web;
// this allocates nothing.
//
// Pixel centres are sampled; edges follow the top-left rule, so triangles
// sharing an edge cover every pixel once (a see-through strip shows no
// seams). Colours interpolate across the triangle and multiply the texture,
// which is sampled bilinearly at the interpolated coordinates.

#include <SDL.h>

#include <span>

namespace sky {

// Whether `target` has 8 bits a channel in 32-bit pixels.
bool CanRasterInto(const SDL_Surface* target);

// `target`: a surface CanRasterInto takes. `texture`: ARGB8888, or null for plain
// colour. `blend`: false writes the colour as it is (opaque pictures).
// Only pixels inside `clip` change.
void RasterTriangles(SDL_Surface* target, const SDL_Rect& clip, std::span<const SDL_Vertex> vertices,
                     std::span<const int> indices, SDL_Surface* texture, bool blend);

// An upright copy of part of an ARGB8888 `texture` stretched over `dst`
// (pixels, y down), sampled bilinearly at each covered pixel centre and
// multiplied by `color`; `blend` false writes opaque pixels as they are.
// `src` is in texels from the top-left; the flips mirror it within `dst`.
// Only pixels inside `clip` are touched, so a picture far wider than the
// screen costs only what shows; SDL's own renderer stretches such a copy
// into a temporary surface of its whole size first.
void RasterScaledCopy(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture, const SDL_FRect& src,
                      const SDL_FRect& dst, bool flipX, bool flipY, SDL_Color color, bool blend);

// Part `src` of an ARGB8888 `texture` laid over the screen at its own size,
// its top-left at (x, y), multiplied by `color` and blended by its alpha.
// Clear texels cost a test, opaque ones a copy: the see-through rows of a
// skyline (sky between the buildings) go this way; SDL's blitter blends
// every texel of them.
void RasterCopy(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture, const SDL_Rect& src, int x, int y,
                SDL_Color color);

// One row of a gradient: a height in pixels (y down) and the colour there,
// straight, 0 to 1.
struct GradientRow {
  float y = 0;
  float r = 1, g = 1, b = 1, a = 1;
};

// Every pixel row between the first and the last of `rows` (by its centre)
// takes the colour interpolated at its centre, across the pixels whose
// centres lie from `left` to `right`: a sky is one fill per row, nothing
// sampled. `blend` false writes the colours as they are (opaque).
void RasterGradient(SDL_Surface* target, const SDL_Rect& clip, float left, float right, std::span<const GradientRow> rows,
                    bool blend);

}  // namespace sky
