// Pictures packed into atlas pages with the OpenGL renderer (Mesa here):
// runs of sprites from one page go to the renderer as one draw call, and a
// packed picture draws as it would from a texture of its own.

#include <string>

#include "RenderFixture.h"

namespace sky::test {
namespace {

class AtlasTest : public RenderFixture {
 protected:
  RendererKind Kind() const override { return RendererKind::OpenGL; }
};

Image Solid(Color c, int side = 8) {
  return MakeImage(side, side, [c](int, int) { return c; });
}

TEST_F(AtlasTest, SpritesOfDifferentPicturesAndPlainShapesBetweenThemMakeOneDrawCall) {
  WritePicture("red.png", Solid(kRed));
  WritePicture("green.png", Solid(kGreen));
  WritePicture("blue.png", Solid(kBlue));
  const char* names[] = {"red", "green", "blue"};
  long before = 0;
  Image img = Frame([&](RenderDevice& d) {
    for (const char* n : names) d.Texture(n);  // loaded before counting
    before = d.batchFlushCount();
    for (int i = 0; i < 9; ++i) d.DrawSprite(names[i % 3], {20.0f + i * 30, 40}, {20, 20}, 0, kWhite);
    d.FillRect({10, 100, 40, 20}, kYellow);
    StripPoint line[] = {{{80, 110}, 6, kWhite}, {{200, 110}, 6, kWhite}};
    d.DrawStrip(line);
    d.DrawSprite("green", {280, 110}, {20, 20}, 30, kWhite);
  });
  EXPECT_EQ(device_->batchFlushCount() - before, 1);
  EXPECT_EQ(device_->atlasPageCount(), 1);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const Color expected[] = {kRed, kGreen, kBlue};
    EXPECT_TRUE(Near(RgbAt(img, 20 + i * 30, 40), ToRgb(expected[i % 3]))) << RgbAt(img, 20 + i * 30, 40);
  }
  EXPECT_TRUE(Near(RgbAt(img, 30, 110), ToRgb(kYellow))) << RgbAt(img, 30, 110);
  EXPECT_TRUE(Near(RgbAt(img, 140, 110), ToRgb(kWhite))) << RgbAt(img, 140, 110);
  EXPECT_TRUE(Near(RgbAt(img, 280, 110), ToRgb(kGreen))) << RgbAt(img, 280, 110);
}

TEST_F(AtlasTest, APackedPictureNeverShowsItsNeighbourAtItsEdges) {
  // Packed side by side on one shelf; blown up twenty times, the blue
  // one's outermost texels are filtered only with themselves.
  WritePicture("red.png", Solid(kRed, 4));
  WritePicture("blue.png", Solid(kBlue, 4));
  WritePicture("clear.png", MakeImage(4, 4, [](int, int) { return Color{1, 1, 1, 0}; }));
  Image img = Frame([&](RenderDevice& d) {
    d.Texture("red");
    d.Texture("blue");
    d.Texture("clear");
    d.DrawSprite("blue", {160, 90}, {80, 80}, 0, kWhite);
  });
  for (int x = 121; x < 200; x += 6) {
    SCOPED_TRACE(x);
    EXPECT_EQ(RgbAt(img, x, 51), ToRgb(kBlue));
    EXPECT_EQ(RgbAt(img, x, 128), ToRgb(kBlue));
  }
  for (int y = 51; y < 130; y += 6) {
    SCOPED_TRACE(y);
    EXPECT_EQ(RgbAt(img, 120, y), ToRgb(kBlue));
    EXPECT_EQ(RgbAt(img, 199, y), ToRgb(kBlue));
  }
  EXPECT_EQ(RgbAt(img, 118, 90), ToRgb(kBlack));
}

TEST_F(AtlasTest, PicturesTooBigForAPageKeepTexturesOfTheirOwn) {
  WritePicture("wide.png", MakeImage(1500, 4, [](int, int) { return kGreen; }));
  Image img = Frame([&](RenderDevice& d) { d.DrawSprite("wide", {160, 90}, {300, 20}, 0, kWhite); });
  EXPECT_EQ(device_->atlasPageCount(), 0);
  EXPECT_EQ(RgbAt(img, 160, 90), ToRgb(kGreen));
}

// Tall pictures leave a page no room for another shelf: a short one goes
// on a shelf taller than it (a few wasted rows) rather than opening a second
// page, which would cost 4 MB and its creation time at the start.
TEST_F(AtlasTest, AShortPictureTakesATallShelfBeforeANewPage) {
  // Two shelves filled across, a third half: 990 of 1024 rows taken.
  const struct {
    const char* name;
    int height;
  } tall[] = {{"a1", 300}, {"a2", 300}, {"b1", 380}, {"b2", 380}, {"c", 300}};
  for (const auto& t : tall) WritePicture(std::string(t.name) + ".png", MakeImage(500, t.height, [](int, int) { return kBlue; }));
  WritePicture("yellow.png", MakeImage(60, 100, [](int, int) { return kYellow; }));
  Image img = Frame([&](RenderDevice& d) {
    for (const auto& t : tall) d.Texture(t.name);
    d.DrawSprite("yellow", {60, 60}, {60, 100}, 0, kWhite);
    d.DrawSprite("c", {200, 90}, {50, 160}, 0, kWhite);
  });
  EXPECT_EQ(device_->atlasPageCount(), 1);
  EXPECT_EQ(RgbAt(img, 60, 60), ToRgb(kYellow));
  EXPECT_EQ(RgbAt(img, 60, 108), ToRgb(kYellow));
  EXPECT_EQ(RgbAt(img, 60, 112), ToRgb(kBlack));
  EXPECT_EQ(RgbAt(img, 200, 90), ToRgb(kBlue));
}

TEST_F(AtlasTest, ColumnsTallerThanAPageShareATallPageAndDrawInOneCall) {
  // A tower's column at 1080 pixels is 1046 texels high, more than a page.
  WritePicture("columnA.png", MakeImage(40, 1046, [](int, int) { return kRed; }));
  WritePicture("columnB.png", MakeImage(60, 1046, [](int, int) { return kBlue; }));
  long before = 0;
  Image img = Frame([&](RenderDevice& d) {
    d.Texture("columnA");
    d.Texture("columnB");
    before = d.batchFlushCount();
    for (int i = 0; i < 6; ++i) d.DrawSprite(i % 2 ? "columnB" : "columnA", {30.0f + i * 50, 90}, {30, 160}, 0, kWhite);
  });
  EXPECT_EQ(device_->batchFlushCount() - before, 1);
  EXPECT_EQ(device_->atlasPageCount(), 1);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(RgbAt(img, 30 + i * 50, 90), ToRgb(i % 2 ? kBlue : kRed));
    EXPECT_EQ(RgbAt(img, 30 + i * 50, 20), ToRgb(i % 2 ? kBlue : kRed));
  }
}

TEST_F(AtlasTest, TheRunsColumnsShareOneTallPageAndDrawTexelForTexelAtTheirOwnSize) {
  // The four towers' columns and windows as the run draws them at 1080
  // pixels: short enough for an ordinary page, too many for one of its
  // width. Striped a texel red, a texel blue: drawn at their own size from
  // a centre off the pixel grid, every pixel is one texel, never a blend.
  const int widths[] = {122, 153, 183, 214};
  auto stripes = [](int x, int) { return x % 2 ? kRed : kBlue; };
  for (int i = 0; i < 4; ++i) {
    WritePicture("column" + std::to_string(i) + ".png", MakeImage(widths[i], 962, stripes));
    WritePicture("windows" + std::to_string(i) + ".png", MakeImage(widths[i], 880, stripes));
  }
  WritePicture("dot.png", Solid(kYellow));
  long before = 0;
  Image img = Frame([&](RenderDevice& d) {
    for (int i = 0; i < 4; ++i) {
      d.Texture("column" + std::to_string(i));
      d.Texture("windows" + std::to_string(i));
    }
    d.Texture("dot");
    before = d.batchFlushCount();
    for (int i = 0; i < 4; ++i) {
      const float w = static_cast<float>(widths[i]);
      d.DrawSprite("column" + std::to_string(i), {10.3f + i * 70 + w / 2, 470.4f}, {w + 0.2f, 962.3f}, 0, kWhite);
      d.DrawSprite("windows" + std::to_string(i), {10.3f + i * 70 + w / 2, 500.6f}, {w - 0.3f, 880}, 0, kWhite);
    }
  });
  EXPECT_EQ(device_->batchFlushCount() - before, 1);
  int blended = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 12; x < kWidth; ++x) {
      const auto rgb = RgbAt(img, x, y);
      if (rgb != ToRgb(kRed) && rgb != ToRgb(kBlue)) ++blended;
    }
  EXPECT_EQ(blended, 0);
  // Drawn a little bigger or smaller than that, they are filtered again.
  img = Frame([&](RenderDevice& d) {
    d.DrawSprite("column1", {160, 90}, {153 * 1.1f, 962 * 1.1f}, 0, kWhite);
  });
  blended = 0;
  for (int x = 100; x < 220; ++x) blended += RgbAt(img, x, 90) != ToRgb(kRed) && RgbAt(img, x, 90) != ToRgb(kBlue);
  EXPECT_GT(blended, 60);
  // Tall pages plus the ordinary one (the dot): at most one tall page.
  EXPECT_LE(device_->atlasPageCount(), 2);
}

TEST_F(AtlasTest, OnlyTheVisibleBoxIsPackedAndAPartDrawnPastItStaysClear) {
  // Clear above and left of a green block, as a tower's windows are: too
  // tall for a page whole, its visible box fits one.
  WritePicture("windows.png", MakeImage(100, 1600, [](int x, int y) {
                 return x >= 30 && y < 900 ? kGreen : Color{1, 0, 0, 0};
               }));
  // A column too: pictures over half a page high share their own pages.
  WritePicture("dot.png", MakeImage(8, 600, [](int, int) { return kYellow; }));
  long before = 0;
  Image img = Frame([&](RenderDevice& d) {
    d.Texture("windows");
    d.Texture("dot");
    before = d.batchFlushCount();
    // Whole, 1:10; then its middle half only (uv), stretched over a box
    // that takes the clear part too; a packed neighbour in the same call.
    d.DrawSprite("windows", {60, 90}, {10, 160}, 0, kWhite);
    d.DrawImage(d.Texture("windows"), {150, 20, 100, 140}, kWhite, 1, FillMethod::Horizontal, {0, 0.25f, 1, 0.5f});
    d.DrawSprite("dot", {290, 90}, {20, 20}, 0, kWhite);
  });
  EXPECT_EQ(device_->batchFlushCount() - before, 1);
  EXPECT_EQ(RgbAt(img, 62, 40), ToRgb(kGreen));
  EXPECT_EQ(RgbAt(img, 62, 150), ToRgb(kBlack));   // above the block: clear
  EXPECT_EQ(RgbAt(img, 56, 40), ToRgb(kBlack));    // left of it: clear
  // Rows 400..1200 of 1600 from the bottom: green from 30 % of the width
  // up to row 900 (5/8 of the box, y 107), clear above.
  EXPECT_EQ(RgbAt(img, 200, 60), ToRgb(kGreen));
  EXPECT_EQ(RgbAt(img, 160, 60), ToRgb(kBlack));
  EXPECT_EQ(RgbAt(img, 200, 150), ToRgb(kBlack));
  EXPECT_EQ(RgbAt(img, 290, 90), ToRgb(kYellow));
  // Half a radial fill (clockwise from the top: the right half), whole uv:
  // green only in the block's right half, clear above it as before.
  img = Frame([&](RenderDevice& d) {
    d.DrawImage(d.Texture("windows"), {100, 10, 100, 160}, kWhite, 0.5f, FillMethod::Radial);
  });
  EXPECT_EQ(RgbAt(img, 180, 40), ToRgb(kGreen));
  EXPECT_EQ(RgbAt(img, 140, 40), ToRgb(kBlack));   // the left half is not swept yet
  EXPECT_EQ(RgbAt(img, 180, 150), ToRgb(kBlack));  // above the block: clear
}

}  // namespace
}  // namespace sky::test
