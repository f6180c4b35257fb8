// Pictures whose every row is one colour (the sky, its hazes) are drawn from
// their colours instead of their texels: they must look as the picture
// does, and a see-through one laid exactly over an opaque one becomes a
// single pass that shows what blending the two would.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/PixelFacts.h"

namespace sky::test {
namespace {

// A picture's column of colours, top row first (straight colours).
using Column = std::vector<Color>;

SDL_Surface* ColumnSurface(const Column& rows, int width, int oddColumn = -1) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, static_cast<int>(rows.size()), 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    const SDL_Color c = {static_cast<Uint8>(rows[y].r * 255 + 0.5f), static_cast<Uint8>(rows[y].g * 255 + 0.5f),
                         static_cast<Uint8>(rows[y].b * 255 + 0.5f), static_cast<Uint8>(rows[y].a * 255 + 0.5f)};
    for (int x = 0; x < s->w; ++x)
      row[x] = x == oddColumn ? 0xFF000000u : SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
  }
  return s;
}

Color Mix(Color a, Color b, float f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

// From `top` to `bottom` over `n` rows, through `middle` at `at` of the height.
Column Ramp(int n, Color top, Color middle, Color bottom, float at = 0.5f) {
  Column c(n);
  for (int y = 0; y < n; ++y) {
    const float t = (y + 0.5f) / n;
    c[y] = t < at ? Mix(top, middle, t / at) : Mix(middle, bottom, (t - at) / (1 - at));
  }
  return c;
}

constexpr Color kSkyTop{0.70f, 0.76f, 0.86f, 1}, kSkyBottom{1, 1, 1, 1};
constexpr Color kHazeTop{0.44f, 0.58f, 0.78f, 0.45f}, kHazeMiddle{1, 1, 1, 0}, kHazeBottom{1, 0.8f, 0.5f, 0.6f};

TEST(GradientMeasureTest, OnlyPicturesOfOneColourARowAreGradientsAndTheirPointsRebuildEveryRow) {
  struct Case {
    const char* name;
    Column rows;
    int oddColumn;
    bool gradient;
  };
  Column stripes(200);
  for (int y = 0; y < 200; ++y) stripes[y] = y % 2 ? kWhite : kBlack;
  const Case cases[] = {
      {"a sky", Ramp(1162, kSkyTop, Mix(kSkyTop, kSkyBottom, 0.5f), kSkyBottom), -1, true},
      {"a haze, clear in the middle", Ramp(1162, kHazeTop, kHazeMiddle, kHazeBottom, 0.55f), -1, true},
      {"one colour", Column(64, kRed), -1, true},
      {"one column differs", Ramp(300, kSkyTop, kWhite, kSkyBottom), 5, false},
      {"stripes need too many points", stripes, -1, false},
      {"a single row", Column(1, kRed), -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* s = ColumnSurface(c.rows, 17, c.oddColumn);
    const std::vector<GradientStop> stops = MeasureGradient(s);
    ASSERT_EQ(!stops.empty(), c.gradient);
    if (stops.empty()) {
      SDL_FreeSurface(s);
      continue;
    }
    EXPECT_LE(static_cast<int>(stops.size()), kMaxGradientStops);
    EXPECT_EQ(stops.front().t, 0);
    EXPECT_EQ(stops.back().t, 1);
    // Every row, as it shows (a colour by its alpha), within a level and a half.
    for (int y = 0; y < s->h; ++y) {
      const float t = (y + 0.5f) / s->h;
      std::size_t i = 1;
      while (i + 1 < stops.size() && stops[i].t < t) ++i;
      const float f = stops[i].t > stops[i - 1].t ? (t - stops[i - 1].t) / (stops[i].t - stops[i - 1].t) : 0;
      const Color got = Mix(stops[i - 1].color, stops[i].color, std::clamp(f, 0.0f, 1.0f));
      Uint8 r, g, b, a;
      SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[0], s->format, &r, &g, &b, &a);
      ASSERT_NEAR(got.a * 255, a, 1.6) << "row " << y;
      ASSERT_NEAR(got.r * got.a * 255, r * a / 255.0f, 1.6) << "row " << y;
      ASSERT_NEAR(got.g * got.a * 255, g * a / 255.0f, 1.6) << "row " << y;
      ASSERT_NEAR(got.b * got.a * 255, b * a / 255.0f, 1.6) << "row " << y;
    }
    SDL_FreeSurface(s);
  }
}

// Both renderers: the gradient path is theirs alike.
class GradientTest : public RenderFixture, public ::testing::WithParamInterface<RendererKind> {
 protected:
  RendererKind Kind() const override { return GetParam(); }

  void WriteColumn(const std::string& name, const Column& rows) {
    const int h = static_cast<int>(rows.size());
    WritePicture(name, MakeImage(8, h, [&](int, int y) { return rows[h - 1 - y]; }));
  }
};

// The colour a column stretched over the screen's height shows at screen
// row y (from the bottom): texels filtered between their centres.
Color ShownAt(const Column& rows, float y, bool flipY, int screenHeight) {
  const float fromTop = flipY ? (y + 0.5f) / screenHeight : 1 - (y + 0.5f) / screenHeight;
  const float at = std::clamp(fromTop * rows.size() - 0.5f, 0.0f, static_cast<float>(rows.size() - 1));
  const int i = static_cast<int>(at);
  return Mix(rows[i], rows[std::min<std::size_t>(i + 1, rows.size() - 1)], at - i);
}

Color Over(Color top, Color under) {
  return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a), top.b * top.a + under.b * (1 - top.a), 1};
}

TEST_P(GradientTest, AGradientPictureLooksAsItsTexelsWouldTintedAndFlipped) {
  const Column sky = Ramp(1100, kSkyTop, Mix(kSkyTop, kSkyBottom, 0.3f), kSkyBottom, 0.7f);
  WriteColumn("sky.png", sky);
  constexpr Color tint{0.87f, 0.67f, 0.49f, 1};
  for (bool flipY : {false, true}) {
    SCOPED_TRACE(flipY ? "flipped" : "upright");
    Image img = Frame([&](RenderDevice& d) {
      d.DrawSprite("sky", {kWidth / 2.0f, kHeight / 2.0f}, {kWidth * 3.0f, kHeight}, 0, tint, false, flipY);
    });
    for (int y = 0; y < kHeight; y += 7) {
      Color want = ShownAt(sky, y, flipY, kHeight);
      want = {want.r * tint.r, want.g * tint.g, want.b * tint.b, 1};
      for (int x : {0, kWidth / 2, kWidth - 1})
        ASSERT_TRUE(Near(RgbAt(img, x, y), ToRgb(want), 3)) << x << "," << y << " " << RgbAt(img, x, y) << " want " << ToRgb(want);
    }
  }
}

TEST_P(GradientTest, AHazeLaidExactlyOverTheSkyIsOnePassShowingBoth) {
  // Taller than an atlas page takes, as the game's are: a picture on a page
  // stays in its page's batch instead.
  const Column sky = Ramp(1100, kSkyTop, Mix(kSkyTop, kSkyBottom, 0.5f), kSkyBottom);
  const Column haze = Ramp(1100, kHazeTop, kHazeMiddle, kHazeBottom, 0.55f);
  WriteColumn("sky.png", sky);
  WriteColumn("haze.png", haze);
  struct Case {
    const char* name;
    float hazeHeight;  // of the screen's; 1: the sky's own rectangle
    long draws;
  };
  const Case cases[] = {{"same rectangle", 1, 1}, {"haze lower", 0.5f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    long before = 0;
    Image img = Frame([&](RenderDevice& d) {
      d.Texture("sky");
      d.Texture("haze");
      before = d.batchFlushCount();
      d.DrawSprite("sky", {kWidth / 2.0f, kHeight / 2.0f}, {kWidth * 2.0f, kHeight}, 0, kWhite);
      d.DrawSprite("haze", {kWidth / 2.0f, kHeight * c.hazeHeight / 2}, {kWidth * 2.0f, kHeight * c.hazeHeight}, 0, kWhite);
    });
    EXPECT_EQ(device_->batchFlushCount() - before, c.draws);
    for (int y = 1; y < kHeight; y += 6) {
      Color want = ShownAt(sky, y, false, kHeight);
      if (y < kHeight * c.hazeHeight) {
        const float hy = (y + 0.5f) / c.hazeHeight - 0.5f;
        want = Over(ShownAt(haze, hy, false, kHeight), want);
      }
      ASSERT_TRUE(Near(RgbAt(img, kWidth / 3, y), ToRgb(want), 3))
          << y << " " << RgbAt(img, kWidth / 3, y) << " want " << ToRgb(want);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, GradientTest, ::testing::Values(RendererKind::Software, RendererKind::OpenGL),
                         [](const auto& info) { return info.param == RendererKind::Software ? "Software" : "OpenGL"; });

}  // namespace
}  // namespace sky::test
