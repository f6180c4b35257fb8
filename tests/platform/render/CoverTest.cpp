// What an opaque picture drawn later covers is left undrawn under it (the
// sky and the city layers under the towers' columns), which only pays if
// the frame looks exactly as it did: no pixel left out at a cover's edge,
// nothing cut that is not covered, and only by what is drawn later.

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "SceneFixture.h"
#include "platform/render/Covers.h"
#include "platform/render/PixelFacts.h"

namespace sky::test {
namespace {

bool Inside(const ScreenBox& b, float x, float y) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; }

TEST(OpaqueBoxesTest, OnlyOpaqueTexelsAndTheirNeighboursAreInABigPicturesOpaqueBoxes) {
  // Buildings of several heights on a clear sky, one with clear windows.
  auto building = [](int x, int y) {
    if (x >= 300 && x < 500 && y >= 380 && (x / 10 + y / 10) % 4 == 0) return false;  // windows
    return (x >= 40 && x < 260 && y >= 200) || (x >= 300 && x < 500 && y >= 350) || (x >= 620 && x < 700 && y >= 100);
  };
  struct Case {
    const char* name;
    int w, h;
    bool (*opaque)(int, int);
    bool boxes;
  };
  const Case cases[] = {
      {"a city layer", 720, 560, +building, true},
      {"clear all over", 720, 560, [](int, int) { return false; }, false},
      {"too small to be worth it", 300, 300, [](int, int) { return true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = c.opaque(x, y) ? 0xFF406080u : 0x20FFFFFFu;
    const std::vector<TexelBox> boxes = MeasureOpaqueBoxes(s);
    SDL_FreeSurface(s);
    ASSERT_EQ(!boxes.empty(), c.boxes);
    EXPECT_LE(static_cast<int>(boxes.size()), kMaxOpaqueBoxes);
    long area = 0;
    for (const TexelBox& b : boxes) {
      area += static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
      for (int y = b.y0 - 1; y <= b.y1; ++y)
        for (int x = b.x0 - 1; x <= b.x1; ++x) ASSERT_TRUE(c.opaque(x, y)) << x << "," << y;
    }
    // The three buildings' plain parts, most of them.
    if (c.boxes) {
      EXPECT_GT(area, (220L * 360 + 200 * 30 + 80 * 460) * 7 / 10);
    }
  }
}

TEST(CutOutTest, ThePartsAndTheCoversTileTheBoxWithNoPointLeftOrTwice) {
  const ScreenBox box{10, 20, 110, 80};
  struct Case {
    const char* name;
    std::vector<ScreenBox> covers;
    int parts;  // -1: any
  };
  std::vector<ScreenBox> many;
  for (int i = 0; i < 40; ++i) many.push_back({12.0f + 2.4f * i, 22, 13.1f + 2.4f * i, 30.0f + i});
  const Case cases[] = {
      {"no cover", {}, 1},
      {"a cover beside it", {{120, 0, 200, 100}}, 1},
      {"a cover touching its edge", {{110, 20, 150, 80}}, 1},
      {"a cover inside it", {{40.25f, 30.5f, 60.75f, 50.5f}}, 4},
      {"a column from above past its bottom", {{30.3f, 0, 52.7f, 60.2f}}, 3},
      {"a cover over all of it", {{0, 0, 200, 200}}, 0},
      {"overlapping covers", {{30, 10, 70, 60}, {50, 40, 90, 90}}, -1},
      {"more cuts than parts can hold", many, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<ScreenBox, kMaxCutParts> parts;
    const int n = CutOut(box, c.covers, parts);
    if (c.parts >= 0) {
      EXPECT_EQ(n, c.parts);
    }
    // Sample points a quarter pixel apart, and the covers' own edges.
    for (float y = 19.75f; y < 81; y += 0.25f)
      for (float x = 9.75f; x < 111; x += 0.25f) {
        int in = 0;
        for (int i = 0; i < n; ++i) in += Inside(parts[i], x, y);
        ASSERT_LE(in, 1) << x << "," << y << " is in two parts";
        bool covered = false;
        for (const ScreenBox& k : c.covers) covered = covered || Inside(k, x, y);
        if (!Inside(box, x, y)) {
          ASSERT_EQ(in, 0) << x << "," << y << " is outside the box";
        } else if (!covered) {
          ASSERT_EQ(in, 1) << x << "," << y << " is left out";
        }
        for (int i = 0; i < n; ++i) {
          // A part never reaches past the box.
          ASSERT_TRUE(parts[i].x0 >= box.x0 && parts[i].x1 <= box.x1 && parts[i].y0 >= box.y0 && parts[i].y1 <= box.y1);
        }
      }
  }
}

class CoverDeviceTest : public RenderFixture {
 protected:
  RendererKind Kind() const override { return RendererKind::OpenGL; }

  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    // A sky of one colour a row (drawn from its colours), a see-through
    // layer with a building (a picture of its own, drawn by cells), and an
    // opaque column with a texel pattern that shows any shift.
    // Taller than an atlas page takes, as the game's sky is.
    WritePicture("sky.png", MakeImage(4, 1100, [](int, int y) { return Color{0.3f, 0.4f + y / 2200.0f, 0.9f, 1}; }));
    WritePicture("layer.png", MakeImage(700, 560, [](int x, int y) {
                   return x > 100 && x < 400 && y < 300 ? Color{0.8f, 0.3f, 0.5f, 1} : Color{1, 1, 1, 0};
                 }));
    WritePicture("column.png", MakeImage(40, 160, [](int x, int y) {
                   return (x + y) % 7 < 3 ? Color{0.1f, 0.2f, 0.3f, 1} : Color{0.9f, 0.8f, 0.1f, 1};
                 }));
    WritePicture("glass.png", MakeImage(40, 160, [](int, int) { return Color{0.2f, 0.9f, 0.2f, 0.5f}; }));
  }

  struct Column {
    Vec2 center, size;
    bool flipX = false;
    const char* picture = "column";
    float alpha = 1;
  };
  // The background, then the columns over it; `cover`: each column's
  // OpaqueCover set for what is drawn before it.
  Image Draw(const std::vector<Column>& columns, bool cover, double* filled = nullptr) {
    std::vector<Quad> quads;
    for (const Column& c : columns) {
      Quad q;
      q.center = c.center;
      q.size = c.size;
      q.flipX = c.flipX;
      q.texture = device_->Texture(c.picture);
      q.color = {1, 1, 1, c.alpha};
      quads.push_back(q);
    }
    device_->Texture("sky");
    device_->Texture("layer");
    const double before = device_->filledPixelCount();
    Image img = Frame([&](RenderDevice& d) {
      std::vector<ScreenBox> covers;
      for (const Quad& q : quads) {
        std::array<ScreenBox, 8> found;
        const int n = d.OpaqueCovers(q, Space::Screen, found);
        if (cover) covers.insert(covers.end(), found.begin(), found.begin() + n);
      }
      d.SetCover(covers);
      d.DrawSprite("sky", {kWidth / 2.0f, kHeight / 2.0f}, {kWidth * 3.0f, kHeight + 0.6f}, 0, kWhite);
      d.DrawSprite("layer", {kWidth / 2.0f - 10.3f, kHeight / 2.0f + 40.2f}, {350, 280}, 0, kWhite);
      d.SetCover({});
      for (const Quad& q : quads) d.DrawQuad(q);
    });
    if (filled) *filled = device_->filledPixelCount() - before;
    return img;
  }
};

TEST_F(CoverDeviceTest, CoveredPartsAreLeftOutAndTheFrameLooksTheSame) {
  struct Case {
    const char* name;
    std::vector<Column> columns;
    bool fillsLess;
  };
  const Case cases[] = {
      {"at its own size, off the pixel grid", {{{100.3f, 70.6f}, {40, 160}}}, true},
      {"scaled, mirrored, edges inside pixels", {{{200.37f, 60.21f}, {53.3f, 171.7f}, true}}, true},
      {"overlapping, one partly off the screen", {{{60, 80}, {40, 160}}, {{80.5f, 90}, {40, 160}}, {{310, 20}, {40, 160}}}, true},
      {"a city layer's opaque part, scaled", {{{160.3f, 70.2f}, {350.5f, 281}, false, "layer"}}, true},
      {"a city layer's opaque part at its own size, mirrored", {{{150.4f, 250.7f}, {700, 560}, true, "layer"}}, true},
      {"see-through: covers nothing", {{{150, 90}, {40, 160}, false, "glass"}}, false},
      {"an opaque picture at half alpha: covers nothing", {{{150, 90}, {40, 160}, false, "column", 0.5f}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double plain = 0, cut = 0;
    const Image want = Draw(c.columns, false, &plain);
    const Image got = Draw(c.columns, true, &cut);
    if (c.fillsLess) {
      EXPECT_LT(cut, plain - 0.5 * 40 * 100);
    } else {
      EXPECT_NEAR(cut, plain, 0.5);
    }
    int off = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // The clear colour showing is a pixel left out between a cover and its cut.
        ASSERT_NE(RgbAt(got, x, y), (Rgb{0, 0, 0})) << x << "," << y;
        ASSERT_TRUE(Near(RgbAt(got, x, y), RgbAt(want, x, y), 2)) << x << "," << y << " " << RgbAt(got, x, y) << " want "
                                                                  << RgbAt(want, x, y);
        off += !(RgbAt(got, x, y) == RgbAt(want, x, y));
      }
    // Cut parts sample their texels as the whole quad does: at most a few
    // pixels a level off where a filtered edge is interpolated anew.
    EXPECT_LE(off, kWidth * kHeight / 200);
  }
}

TEST_F(CoverDeviceTest, OnlyOpaquePicturesDrawnUprightAtFullAlphaCover) {
  const TextureId column = device_->Texture("column"), glass = device_->Texture("glass");
  struct Case {
    const char* name;
    TextureId texture;
    float rotation, alpha;
    Rect uv;
    bool covers;
  };
  const Case cases[] = {
      {"opaque, upright", column, 0, 1, {0, 0, 1, 1}, true},
      {"see-through", glass, 0, 1, {0, 0, 1, 1}, false},
      {"faded", column, 0, 0.99f, {0, 0, 1, 1}, false},
      {"turned", column, 90, 1, {0, 0, 1, 1}, false},
      {"a part of it", column, 0, 1, {0, 0, 0.5f, 1}, false},
      {"a plain box", TextureId{}, 0, 1, {0, 0, 1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quad q;
    q.center = {100.3f, 70.6f};
    q.size = {40, 160};
    q.texture = c.texture;
    q.rotation = c.rotation;
    q.color = {1, 1, 1, c.alpha};
    q.uv = c.uv;
    std::array<ScreenBox, 8> found;
    const int n = device_->OpaqueCovers(q, Space::Screen, found);
    EXPECT_EQ(n, c.covers ? 1 : 0);
    // Exactly where its corners go (on an atlas page, drawn filtered).
    if (c.covers && n == 1) {
      EXPECT_EQ(found[0], (ScreenBox{100.3f - 20, 70.6f - 80, 100.3f + 20, 70.6f + 80}));
    }
  }
}

// The scene's drawing finds the covers itself: an opaque sprite leaves out
// only what is drawn before it.
class CoverSceneTest : public SceneFixture {
 protected:
  void UseGlScreen(int width, int height) {
    try {
      renderer_ = std::make_unique<OffscreenRenderer>(width, height, assets_, RendererKind::OpenGL);
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no GPU renderer here: " << e.what();
    }
    engine_->SetRenderer(renderer_.get());
    engine_->input().SetScreenSize(width, height);
  }
};

TEST_F(CoverSceneTest, AnOpaqueSpriteLeavesOutWhatIsDrawnBeforeItAndNothingAfter) {
  UseGlScreen(200, 100);
  if (IsSkipped()) return;
  WritePicture("red.png", MakeImage(40, 40, [](int, int) { return kRed; }));
  WritePicture("green.png", MakeImage(40, 40, [](int, int) { return kGreen; }));
  // 10 pixels a unit, the origin at the centre (100, 50). Green over red
  // over blue by order; yellow, half see-through, over all three.
  LoadScene("Covers", R"({"objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5, "background": "#000000"}]},
    {"name": "Blue", "components": [{"type": "SpriteRenderer", "size": [20, 10], "color": [0, 0, 1, 1], "sortingLayer": "Background"}]},
    {"name": "Green", "position": [2, 0], "components": [{"type": "SpriteRenderer", "picture": "green", "size": [4, 4], "sortingOrder": 2}]},
    {"name": "Red", "position": [0, 0], "components": [{"type": "SpriteRenderer", "picture": "red", "size": [4, 4], "sortingOrder": 1}]},
    {"name": "Yellow", "position": [-2.5, 0], "components": [{"type": "SpriteRenderer", "size": [2, 2], "color": [1, 1, 0, 0.5], "sortingOrder": 3}]}
  ]})");
  const double before = renderer_->device().filledPixelCount();
  engine_->Frame(0.02f);
  const double filled = renderer_->device().filledPixelCount() - before;
  Image img = Capture();
  EXPECT_EQ(RgbAt(img, 130, 50), ToRgb(kGreen));       // green alone over the blue
  EXPECT_EQ(RgbAt(img, 110, 50), ToRgb(kGreen));       // green over red
  EXPECT_EQ(RgbAt(img, 95, 50), ToRgb(kRed));          // red alone
  EXPECT_TRUE(Near(RgbAt(img, 82, 50), Rgb{255, 128, 0}, 2)) << RgbAt(img, 82, 50);  // yellow half over red
  EXPECT_TRUE(Near(RgbAt(img, 70, 50), Rgb{128, 128, 128}, 2)) << RgbAt(img, 70, 50);  // yellow over blue
  EXPECT_EQ(RgbAt(img, 10, 10), ToRgb(kBlue));
  // The screen, the red and green squares, the yellow one; less what the
  // red and green squares cover of the blue (both, 60 x 40) and what the
  // green one covers of the red (20 x 40).
  const double drawn = 200 * 100 + 2 * 40 * 40 + 20 * 20;
  EXPECT_NEAR(filled, drawn - 60 * 40 - 20 * 40, 1);
}

}  // namespace
}  // namespace sky::test
