// A frame costs Mesa by the pixels it fills: big pictures are drawn only
// where they show something, and a picture of its own drawn at its own size
// lands on whole pixels, texel for pixel, however its position falls.

#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderFixture.h"
#include "platform/render/PixelFacts.h"

namespace sky::test {
namespace {

// Two small blobs far apart on a clear picture of w x h (y from the top).
bool InBlob(int x, int y) { return (x >= 40 && x < 90 && y >= 300 && y < 340) || (x >= 900 && x < 960 && y >= 20 && y < 60); }

SDL_Surface* Surface(int w, int h, bool (*shows)(int, int)) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = shows(x, y) ? 0xFF3080C0u : 0u;
  return s;
}

TEST(VisibleCellsTest, ABigSparsePictureIsCoveredWhereItShowsAndLittleElse) {
  struct Case {
    const char* name;
    int w, h;
    bool (*shows)(int, int);
    bool cells;
  };
  const Case cases[] = {
      {"two blobs", 1000, 600, InBlob, true},
      {"filled", 1000, 600, [](int, int) { return true; }, false},
      {"too small to be worth it", 300, 300, [](int x, int y) { return x < 20 && y < 20; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* s = Surface(c.w, c.h, c.shows);
    const std::vector<TexelBox> boxes = MeasureVisibleCells(s);
    ASSERT_EQ(!boxes.empty(), c.cells);
    if (c.cells) {
      long area = 0;
      for (const TexelBox& b : boxes) area += static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
      // Each blob and the texel around it, in cells; far less than the box around both.
      EXPECT_LE(area, 2L * 3 * 3 * kVisibleCell * kVisibleCell);
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
          bool near = false;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) near = near || c.shows(x + dx, y + dy);
          if (!near) continue;
          bool covered = false;
          for (const TexelBox& b : boxes) covered = covered || (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1);
          ASSERT_TRUE(covered) << x << "," << y;
        }
    }
    SDL_FreeSurface(s);
  }
}

class FillTest : public RenderFixture {
 protected:
  RendererKind Kind() const override { return RendererKind::OpenGL; }
};

TEST_F(FillTest, ABigSparsePictureFillsLittleAndLooksTheSame) {
  // Too wide for an atlas page: a picture of its own, as a city layer is.
  WritePicture("sparse.png", MakeImage(1000, 600, [](int x, int y) {
                 return InBlob(x, 599 - y) ? Color{0.2f, 0.5f, 0.75f, 1} : Color{1, 1, 1, 0};
               }));
  long before = 0;
  double filled = 0;
  Image img = Frame([&](RenderDevice& d) {
    d.Texture("sparse");
    before = d.batchFlushCount();
    filled = d.filledPixelCount();
    // Scaled to the screen's height: the blob at 900..960 falls off the right.
    d.DrawSprite("sparse", {kWidth / 2.0f + 120, kHeight / 2.0f}, {300, 180}, 0, kWhite);
  });
  EXPECT_EQ(device_->batchFlushCount() - before, 1);
  // The blobs' cells, a small part of the screen the picture spans.
  EXPECT_LT(device_->filledPixelCount() - filled, 0.15 * kWidth * kHeight);
  // The first blob: x 40..90 -> 12..27 from the picture's left at 300 / 1000;
  // y 300..340 from the top -> 90..102 from the top of the screen.
  const int left = kWidth / 2 + 120 - 150;
  EXPECT_TRUE(Near(RgbAt(img, left + 20, kHeight - 96), Rgb{51, 128, 191}, 3)) << RgbAt(img, left + 20, kHeight - 96);
  EXPECT_EQ(RgbAt(img, left + 5, kHeight - 96), (Rgb{0, 0, 0}));
}

TEST_F(FillTest, ASparsePicturePackedOnAPageDrawsItsCellsInPlace) {
  // Small enough for a page (only its visible box is packed, which starts
  // inside its first cells), big enough to be drawn by cells.
  auto shows = [](int x, int y) { return (x >= 41 && x < 90 && y >= 300 && y < 340) || (x >= 400 && x < 450 && y >= 600 && y < 650); };
  WritePicture("sparse.png", MakeImage(500, 700, [&](int x, int y) {
                 return shows(x, 699 - y) ? Color{0.2f, 0.5f, 0.75f, 1} : Color{1, 1, 1, 0};
               }));
  // At its own size, the picture's top-left at the screen's top-left.
  Image img = Frame([&](RenderDevice& d) { d.DrawSprite("sparse", {250, kHeight - 350.0f}, {500, 700}, 0, kWhite); });
  EXPECT_EQ(device_->atlasPageCount(), 1);
  // Rows 300..340 from the picture's top are off this 180-pixel screen;
  // look at the picture's row 170 instead: nothing there but clear.
  for (int x = 0; x < kWidth; x += 3) ASSERT_EQ(RgbAt(img, x, kHeight - 170), (Rgb{0, 0, 0})) << x;
  img = Frame([&](RenderDevice& d) { d.DrawSprite("sparse", {250, kHeight - 350.0f + 250}, {500, 700}, 0, kWhite); });
  // Now picture row 320 is screen row 70 from the top: the blob from x 41 to 89.
  const int y = kHeight - 71;
  EXPECT_EQ(RgbAt(img, 40, y), (Rgb{0, 0, 0}));
  EXPECT_TRUE(Near(RgbAt(img, 41, y), Rgb{51, 128, 191}, 3)) << RgbAt(img, 41, y);
  EXPECT_TRUE(Near(RgbAt(img, 89, y), Rgb{51, 128, 191}, 3)) << RgbAt(img, 89, y);
  EXPECT_EQ(RgbAt(img, 90, y), (Rgb{0, 0, 0}));
}

TEST_F(FillTest, APictureAtItsOwnSizeLandsOnWholePixelsTexelForPixel) {
  // One-pixel columns, black and white: any filtering between texels
  // would show grey.
  WritePicture("stripes.png", MakeImage(600, 100, [](int x, int) { return x % 2 ? kWhite : Color{0, 0, 0, 1}; }));
  for (float offset : {0.0f, 0.3f, 0.5f, 0.8f}) {
    SCOPED_TRACE(offset);
    Image img = Frame([&](RenderDevice& d) {
      d.DrawSprite("stripes", {150 + offset, 90 + offset}, {600, 100}, 0, kWhite);
    });
    for (int x = 1; x < kWidth - 1; ++x) {
      const Rgb c = RgbAt(img, x, 90);
      ASSERT_TRUE(c == (Rgb{0, 0, 0}) || c == (Rgb{255, 255, 255})) << x << " " << c;
      ASSERT_NE(c, RgbAt(img, x + 1, 90)) << x;
    }
  }
}

}  // namespace
}  // namespace sky::test
