// Pictures copied at their own size by our raster: every texel lands where
// it should, blended by its alpha and tinted, whatever the screen's channel
// order, and nothing outside the clip or the picture changes.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/render/SoftRaster.h"

namespace sky::test {
namespace {

// Draws pictures and turned quads into in-memory SDL surfaces and checks the result pixel by
// pixel, against a blend worked out in floats, a known rectangle, or the same quad drawn a second
// way. Each case makes its own texture and screen, keeps or rebuilds the untouched screen to
// compare with, and frees its surfaces at the end. Pixels are reached by stepping rows in pitch
// bytes and columns in 4-byte units, so the surfaces must be 32 bits a pixel.
Uint32* PixelAt(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
}

// Texels of every kind: clear, opaque and in between, in varied colours.
SDL_Surface* Texels(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // The index moves on by 3 a row, so a column meets different alphas too: texel (2, 3) takes
  // entry (2 + 9) % 8 = 3, which is 128. Colours wrap past 255 through the casts, so x = 7 in row
  // 0 has red 259 - 256 = 3.
  const Uint8 alphas[] = {0, 255, 1, 128, 254, 255, 0, 77};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      *PixelAt(s, x, y) = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 37 + y * 11), static_cast<Uint8>(255 - x * 13),
                                      static_cast<Uint8>(y * 29 + 5), alphas[(x + 3 * y) % 8]);
  return s;
}

// An opaque gradient that depends only on the size and format, so a second call gives the same
// picture again. SDL_MapRGBA places the channels, which keeps the colours equal in either channel
// order.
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
    // The part lies wholly inside the 24 x 16 picture and lands on columns 9 to 27 and rows 7 to
    // 18, so nothing is cut off here and only the blending is tested.
    const SDL_Rect clip{0, 0, 40, 30}, src{2, 3, 19, 12};  // four at a time, then three
    RasterCopy(screen, clip, tex, src, 9, 7, c.color);
    int worst = 0, changedOutside = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        Uint8 r0, g0, b0, r1, g1, b1;
        SDL_GetRGB(*PixelAt(before, x, y), before->format, &r0, &g0, &b0);
        SDL_GetRGB(*PixelAt(screen, x, y), screen->format, &r1, &g1, &b1);
        // The copy run backwards, from a screen pixel to its texel: (9, 7) reads (2, 3). Outside
        // the copied rectangle the result may not be a valid texel, so it is used only after the
        // check below.
        const int tx = x - 9 + src.x, ty = y - 7 + src.y;
        if (x < 9 || y < 7 || x >= 9 + src.w || y >= 7 + src.h) {
          changedOutside += r0 != r1 || g0 != g1 || b0 != b1;
          continue;
        }
        Uint8 r, g, b, a;
        SDL_GetRGBA(*PixelAt(tex, tx, ty), tex->format, &r, &g, &b, &a);
        // Texel alpha and tint alpha multiply into one weight. In the faded case, screen pixel (9,
        // 7) has texel alpha 128 and tint alpha 140, so k is about 0.276; red 107 tinted by 100 is
        // about 42, and over 63 it gives 11.6 + 45.6, rounded to 57.
        const float k = a / 255.0f * c.color.a / 255.0f;
        auto want = [&](Uint8 s, Uint8 tint, Uint8 d) {
          return static_cast<int>(std::lround(s * tint / 255.0f * k + d * (1 - k)));
        };
        worst = std::max({worst, std::abs(r1 - want(r, c.color.r, r0)), std::abs(g1 - want(g, c.color.g, g0)),
                          std::abs(b1 - want(b, c.color.b, b0))});
        // The tolerance of one level isn't enough for a clear texel: the whole 32-bit value must
        // stay as it was, bits outside the colour included.
        if (a == 0) {
          EXPECT_EQ(*PixelAt(screen, x, y), *PixelAt(before, x, y)) << "a clear texel changed " << x << "," << y;
        }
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
  // The last rectangle is what remains after all the cuts. At -10, -4 a 24 x 16 picture keeps 14 x
  // 12; a 20 x 20 part starting at (16, 10) has only 8 x 6 texels left in the picture.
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
    // One opaque colour under a white tint must arrive unchanged, so the comparison can be exact.
    SDL_FillRect(tex, nullptr, 0xFF112233u);
    SDL_Surface* screen = Screen(SDL_PIXELFORMAT_XRGB8888, 40, 30);
    SDL_Surface* before = SDL_DuplicateSurface(screen);
    RasterCopy(screen, c.clip, tex, c.src, c.x, c.y, {255, 255, 255, 255});
    int wrong = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool inside = x >= c.changes.x && y >= c.changes.y && x < c.changes.x + c.changes.w && y < c.changes.y + c.changes.h;
        // The top byte of XRGB8888 holds no colour and is masked off. Pixels missed inside the
        // rectangle and pixels touched outside it both count as wrong.
        const Uint32 want = inside ? 0x112233u : *PixelAt(before, x, y) & 0xFFFFFFu;
        wrong += (*PixelAt(screen, x, y) & 0xFFFFFFu) != want;
      }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(before);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(tex);
  }
}

// A turned sprite is one colour at every corner and takes an integer path of
// its own; corners a level apart take the general one. Both must draw the
// same picture, to a level or two, blended or not, in either channel order.
TEST(RasterTrianglesTest, ASpriteOfOneColourDrawsAsTheGeneralPathDoes) {
  struct Case {
    const char* name;
    Uint32 format;
    SDL_Color color;
    bool blend;
  };
  const Case cases[] = {
      {"white, blended", SDL_PIXELFORMAT_XRGB8888, {255, 255, 255, 255}, true},
      {"tinted, faded", SDL_PIXELFORMAT_XRGB8888, {255, 230, 204, 180}, true},
      {"opaque", SDL_PIXELFORMAT_XRGB8888, {200, 255, 128, 255}, false},
      {"other channel order", SDL_PIXELFORMAT_ABGR8888, {90, 200, 250, 220}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* tex = Texels(16, 16);
    // With a single opaque colour, it doesn't matter which texel is sampled, and the unblended
    // case compares the tint alone.
    if (!c.blend) SDL_FillRect(tex, nullptr, 0xFF3366CCu);
    SDL_Surface* flat = Screen(c.format, 60, 60);
    SDL_Surface* general = SDL_DuplicateSurface(flat);
    // A quad turned by 30 degrees about (30, 30), 40 pixels a side.
    auto quad = [&](SDL_Color last) {
      std::vector<SDL_Vertex> v;
      const float cs = std::cos(0.5236f), sn = std::sin(0.5236f);
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int i = 0; i < 4; ++i) {
        // The farthest a turned corner gets from the centre along an axis is 20 * (0.866 + 0.5) =
        // 27.3 pixels, so the quad stays inside the 60 x 60 screen.
        const float x = corners[i][0] * 20, y = corners[i][1] * 20;
        v.push_back({{30 + x * cs - y * sn, 30 + x * sn + y * cs}, i == 3 ? last : c.color,
                     {(corners[i][0] + 1) / 2, (corners[i][1] + 1) / 2}});
      }
      return v;
    };
    // Corner 3, the one whose colour may differ, belongs to the second triangle only.
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    SDL_Color off = c.color;
    // Steps down from 255, since adding 1 would wrap to 0 and make the corners differ by the whole
    // range instead of one level.
    off.g = static_cast<Uint8>(off.g == 255 ? 254 : off.g + 1);
    const SDL_Rect clip{0, 0, 60, 60};
    RasterTriangles(flat, clip, quad(c.color), indices, tex, c.blend);
    RasterTriangles(general, clip, quad(off), indices, tex, c.blend);
    int worst = 0, changed = 0;
    // Both screens have been drawn on by now, so the starting picture is made afresh.
    SDL_Surface* before = Screen(c.format, 60, 60);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        Uint8 a[3], b[3], o[3];
        SDL_GetRGB(*PixelAt(flat, x, y), flat->format, &a[0], &a[1], &a[2]);
        SDL_GetRGB(*PixelAt(general, x, y), general->format, &b[0], &b[1], &b[2]);
        SDL_GetRGB(*PixelAt(before, x, y), before->format, &o[0], &o[1], &o[2]);
        for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(a[k] - b[k]));
        changed += a[0] != o[0] || a[1] != o[1] || a[2] != o[2];
      }
    EXPECT_LE(worst, 2);
    // Guards against two equal but empty pictures. Five of the eight alphas in the texture are
    // above 1, about 1000 of the 1600 pixels, which leaves some room above the limit.
    EXPECT_GT(changed, 900);  // the quad was drawn (1600 pixels, some texels clear)
    SDL_FreeSurface(before);
    SDL_FreeSurface(general);
    SDL_FreeSurface(flat);
    SDL_FreeSurface(tex);
  }
}

}  // namespace
}  // namespace sky::test
