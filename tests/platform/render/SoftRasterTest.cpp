// Pictures copied at their own size by our raster: every texel lands where
// it should, blended by its alpha and tinted, whatever the screen's channel
// order, and nothing outside the clip or the picture changes.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/render/SoftRaster.h"

namespace sky::test {
namespace {

Uint32* PixelAt(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
}

// Texels of every kind: clear, opaque and in between, in varied colours.
SDL_Surface* Texels(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  const Uint8 alphas[] = {0, 255, 1, 128, 254, 255, 0, 77};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      *PixelAt(s, x, y) = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 37 + y * 11), static_cast<Uint8>(255 - x * 13),
                                      static_cast<Uint8>(y * 29 + 5), alphas[(x + 3 * y) % 8]);
  return s;
}

SDL_Surface* Screen(Uint32 format, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      *PixelAt(s, x, y) = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(200 - y * 3), 90, 255);
  return s;
}

TEST(RasterCopyTest, TexelsBlendByAlphaAndTintOnEveryChannelOrder) {
  struct Case {
    const char* name;
    Uint32 format;
    SDL_Color color;
  };
  const Case cases[] = {
      {"as it is", SDL_PIXELFORMAT_XRGB8888, {255, 255, 255, 255}},
      {"tinted", SDL_PIXELFORMAT_XRGB8888, {255, 230, 204, 255}},
      {"faded and tinted", SDL_PIXELFORMAT_XRGB8888, {100, 255, 30, 140}},
      {"other channel order", SDL_PIXELFORMAT_ABGR8888, {255, 255, 255, 255}},
      {"other order, tinted", SDL_PIXELFORMAT_ABGR8888, {40, 250, 128, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* tex = Texels(24, 16);
    SDL_Surface* screen = Screen(c.format, 40, 30);
    SDL_Surface* before = SDL_DuplicateSurface(screen);
    const SDL_Rect clip{0, 0, 40, 30}, src{2, 3, 20, 12};
    RasterCopy(screen, clip, tex, src, 9, 7, c.color);
    int worst = 0, changedOutside = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        Uint8 r0, g0, b0, r1, g1, b1;
        SDL_GetRGB(*PixelAt(before, x, y), before->format, &r0, &g0, &b0);
        SDL_GetRGB(*PixelAt(screen, x, y), screen->format, &r1, &g1, &b1);
        const int tx = x - 9 + src.x, ty = y - 7 + src.y;
        if (x < 9 || y < 7 || x >= 9 + src.w || y >= 7 + src.h) {
          changedOutside += r0 != r1 || g0 != g1 || b0 != b1;
          continue;
        }
        Uint8 r, g, b, a;
        SDL_GetRGBA(*PixelAt(tex, tx, ty), tex->format, &r, &g, &b, &a);
        const float k = a / 255.0f * c.color.a / 255.0f;
        auto want = [&](Uint8 s, Uint8 tint, Uint8 d) {
          return static_cast<int>(std::lround(s * tint / 255.0f * k + d * (1 - k)));
        };
        worst = std::max({worst, std::abs(r1 - want(r, c.color.r, r0)), std::abs(g1 - want(g, c.color.g, g0)),
                          std::abs(b1 - want(b, c.color.b, b0))});
        if (a == 0) EXPECT_EQ(*PixelAt(screen, x, y), *PixelAt(before, x, y)) << "a clear texel changed " << x << "," << y;
      }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(changedOutside, 0);
    SDL_FreeSurface(before);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(tex);
  }
}

TEST(RasterCopyTest, OnlyPixelsInsideTheClipAndThePictureChange) {
  struct Case {
    const char* name;
    SDL_Rect clip, src;
    int x, y;
    SDL_Rect changes;  // the pixels that may change
  };
  const Case cases[] = {
      {"clipped on the right", {0, 0, 15, 30}, {0, 0, 24, 16}, 5, 5, {5, 5, 10, 16}},
      {"past the screen's top-left", {0, 0, 40, 30}, {0, 0, 24, 16}, -10, -4, {0, 0, 14, 12}},
      {"part outside the picture", {0, 0, 40, 30}, {16, 10, 20, 20}, 30, 20, {30, 20, 8, 6}},
      {"past the screen's bottom-right", {0, 0, 40, 30}, {0, 0, 24, 16}, 30, 25, {30, 25, 10, 5}},
      {"clip outside the screen", {50, 0, 10, 10}, {0, 0, 24, 16}, 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* tex = SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(tex, nullptr, 0xFF112233u);
    SDL_Surface* screen = Screen(SDL_PIXELFORMAT_XRGB8888, 40, 30);
    SDL_Surface* before = SDL_DuplicateSurface(screen);
    RasterCopy(screen, c.clip, tex, c.src, c.x, c.y, {255, 255, 255, 255});
    int wrong = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool inside = x >= c.changes.x && y >= c.changes.y && x < c.changes.x + c.changes.w && y < c.changes.y + c.changes.h;
        const Uint32 want = inside ? 0x112233u : *PixelAt(before, x, y) & 0xFFFFFFu;
        wrong += (*PixelAt(screen, x, y) & 0xFFFFFFu) != want;
      }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(before);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(tex);
  }
}

}  // namespace
}  // namespace sky::test
