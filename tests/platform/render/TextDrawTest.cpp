// Texts on atlas pages and numbers laid out from cached glyphs: the same
// pixels as a text rasterised whole, fewer draw calls, no rasterising when
// a number changes; and atlas spots given back are taken again.

#include <SDL.h>

#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "platform/render/TextureAtlas.h"

namespace sky::test {
namespace {

class TextDrawTest : public RenderFixture, public ::testing::WithParamInterface<RendererKind> {
 protected:
  RendererKind Kind() const override { return GetParam(); }
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    // The game's own bold face, as the display uses it.
    std::filesystem::copy_file(std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets/fonts/DejaVuSans-Bold.ttf",
                               assets_ / "fonts/DejaVuSans-Bold.ttf");
  }
};

INSTANTIATE_TEST_SUITE_P(Renderers, TextDrawTest, ::testing::Values(RendererKind::Software, RendererKind::OpenGL),
                         [](const auto& info) { return info.param == RendererKind::Software ? "Software" : "OpenGL"; });

long Differing(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  long n = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4)
    n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
  return n;
}

TEST_P(TextDrawTest, NumbersFromGlyphsArePixelForPixelTheTextRasterisedWhole) {
  struct Case {
    const char* font;
    int size;
    TextEffect effect;
    Color color;
  };
  // Small sizes, where hinting rounds every advance, to the score's; see-
  // through and coloured letters too (the software renderer keeps a
  // texture a kind of colour). At 6 pixels the bold "-", at 7 the book
  // "4" and "6" reach past their advances: numbers with them are
  // rasterised whole, the others still laid out.
  const Case cases[] = {
      {"DejaVuSans-Bold", 6, TextEffect::Shadow, kWhite},
      {"DejaVuSans-Bold", 9, TextEffect::None, kWhite},      {"DejaVuSans-Bold", 13, TextEffect::Shadow, kYellow},
      {"DejaVuSans-Bold", 24, TextEffect::Shadow, kWhite},   {"DejaVuSans-Bold", 48, TextEffect::Shadow, {1, 1, 1, 0.5f}},
      {"DejaVuSans-Bold", 110, TextEffect::Shadow, kWhite}, {"", 7, TextEffect::None, kGreen},
      {"", 17, TextEffect::Shadow, {0.95f, 0.7f, 0.35f, 1}}, {"", 40, TextEffect::None, {1, 0, 0, 0.6f}},
  };
  const char* numbers[] = {"0", "1234567890", "+25", "-7", "99 %", "1,5", "4.7", "  8 ", "11", "  "};
  WritePicture("red.png", MakeImage(8, 8, [](int, int) { return kRed; }));
  for (const Case& c : cases) {
    // From the sixth on, a picture is drawn too: with a GPU renderer the
    // glyphs go on its atlas page, before they had textures of their own.
    const bool picture = &c - cases >= 5;
    for (const char* number : numbers) {
      SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.size) + " '" + number + "'");
      TextStyle style;
      style.font = c.font;
      style.sizePx = c.size;
      style.color = c.color;
      style.effect = c.effect;
      style.effectColor = {0.1f, 0.2f, 0.6f, 0.8f};
      style.effectPx = 3;
      style.hAlign = HAlign::Left;
      style.vAlign = VAlign::Bottom;
      auto draw = [&](bool glyphs) {
        device_->SetNumberGlyphs(glyphs);
        TextHandle handle;
        Image img = Frame([&](RenderDevice& d) {
          // Beside a picture, as the score is drawn after the display's icons.
          if (picture) d.DrawSprite("red", {15, 15}, {30, 30}, 0, kWhite);
          else d.FillRect({0, 0, 30, 30}, kRed);
          handle = d.DrawText(number, {3, 2, kWidth - 3.0f, kHeight - 2.0f}, style);
        }, {0.4f, 0.4f, 0.4f, 1});
        return std::make_pair(img, handle);
      };
      const auto [whole, wholeHandle] = draw(false);
      const auto [laid, laidHandle] = draw(true);
      EXPECT_EQ(Differing(whole, laid), 0);
      EXPECT_EQ(laidHandle.width, wholeHandle.width);
      EXPECT_EQ(laidHandle.height, wholeHandle.height);
    }
  }
}

TEST_P(TextDrawTest, NumbersDrawnBeforeAndAfterTheFirstSignInAFrameKeepTheirPixels) {
  // "12" from the set of digits, "+3" makes the set with signs, "45" is
  // drawn from that one while "12" still waits in the frame's batch.
  TextStyle style;
  style.font = "DejaVuSans-Bold";
  style.sizePx = 30;
  style.effect = TextEffect::Shadow;
  style.hAlign = HAlign::Left;
  auto draw = [&](bool glyphs) {
    device_->SetNumberGlyphs(glyphs);
    return Frame([&](RenderDevice& d) {
      d.DrawText("12", {10, 10, 100, 50}, style);
      d.DrawText("+3", {110, 10, 100, 50}, style);
      d.DrawText("45", {10, 100, 100, 50}, style);
      d.DrawText("12", {110, 100, 100, 50}, style);
    });
  };
  const Image whole = draw(false);
  EXPECT_EQ(Differing(whole, draw(true)), 0);
  EXPECT_EQ(Differing(whole, Frame([&](RenderDevice& d) {
              d.DrawText("12", {10, 10, 100, 50}, style);
              d.DrawText("+3", {110, 10, 100, 50}, style);
              d.DrawText("45", {10, 100, 100, 50}, style);
              d.DrawText("12", {110, 100, 100, 50}, style);
            })),
            0);
}

TEST_P(TextDrawTest, AChangingNumberIsNeverRasterisedAgain) {
  TextStyle style;
  style.font = "DejaVuSans-Bold";
  style.sizePx = 48;
  style.effect = TextEffect::Shadow;
  TextStyle best = style;
  best.sizePx = 40;
  Frame([&](RenderDevice& d) {
    d.DrawText("0", {0, 0, kWidth, kHeight}, style);
    d.DrawText("0", {0, 0, kWidth, kHeight}, best);
  });
  // A glyph set of digits a size; the first number with a sign makes one
  // with the signs too, once.
  const long digits = device_->textRasterCount();
  Frame([&](RenderDevice& d) { d.DrawText("+1 %", {0, 0, kWidth, kHeight}, best); });
  const long rasters = device_->textRasterCount();
  EXPECT_EQ(rasters, digits + 1);
  for (int score = 1; score < 300; score += 7)
    Frame([&](RenderDevice& d) {
      d.DrawText(std::to_string(score), {0, 0, kWidth, kHeight}, style);
      d.DrawText("+" + std::to_string(score % 50) + " %", {0, 0, kWidth, kHeight}, best);
    });
  EXPECT_EQ(device_->textRasterCount(), rasters);
  // Letters, and an outline (wider than the glyphs' cells), go through the
  // font library as before.
  Frame([&](RenderDevice& d) { d.DrawText("12 GEMS", {0, 0, kWidth, kHeight}, style); });
  EXPECT_EQ(device_->textRasterCount(), rasters + 1);
  TextStyle outlined = style;
  outlined.effect = TextEffect::Outline;
  Frame([&](RenderDevice& d) { d.DrawText("12", {0, 0, kWidth, kHeight}, outlined); });
  EXPECT_EQ(device_->textRasterCount(), rasters + 2);
  EXPECT_TRUE(LogLines().empty());
}

TEST_P(TextDrawTest, TextsKeptDrawingAreFoundAfterManyOthersAreFreed) {
  // Hundreds of texts, two in three left undrawn until freed; every one
  // drawn all along must still be found, not rasterised again.
  TextStyle style;
  style.sizePx = 10;
  for (int i = 0; i < 300; ++i) device_->PrepareText("label " + std::to_string(i), style);
  const long rasters = device_->textRasterCount();
  for (int frame = 0; frame < 700; ++frame) {
    device_->BeginFrame(kBlack);
    for (int i = 0; i < 300; i += 3) device_->PrepareText("label " + std::to_string(i), style);
    device_->EndFrame();
  }
  EXPECT_EQ(device_->textRasterCount(), rasters);
  for (int i = 1; i < 300; i += 3) device_->PrepareText("label " + std::to_string(i), style);
  EXPECT_EQ(device_->textRasterCount(), rasters + 100);
}

class TextOnPagesTest : public RenderFixture {
 protected:
  RendererKind Kind() const override { return RendererKind::OpenGL; }
};

TEST_F(TextOnPagesTest, TextsNumbersAndThePicturesBetweenThemAreOneDrawCall) {
  WritePicture("coin.png", MakeImage(16, 16, [](int, int) { return kYellow; }));
  TextStyle score;
  score.sizePx = 40;
  score.effect = TextEffect::Shadow;
  TextStyle label;
  label.sizePx = 16;
  label.color = kGreen;
  long before = 0;
  Image img = Frame([&](RenderDevice& d) {
    d.Texture("coin");
    d.DrawText("BEST", {0, 0, 10, 10}, label);  // rasterised before counting
    d.DrawText("17", {0, 0, 10, 10}, score);
    before = d.batchFlushCount();
    d.DrawSprite("coin", {20, 160}, {16, 16}, 0, kWhite);
    d.DrawText("17", {40, 140, 80, 40}, score);
    d.DrawText("BEST", {140, 140, 80, 40}, label);
    d.DrawSprite("coin", {300, 160}, {16, 16}, 0, kWhite);
    d.FillRect({0, 0, 40, 10}, kBlue);
  });
  EXPECT_EQ(device_->batchFlushCount() - before, 1);
  EXPECT_EQ(device_->atlasPageCount(), 1);
  EXPECT_EQ(RgbAt(img, 20, 160), ToRgb(kYellow));
  EXPECT_EQ(RgbAt(img, 300, 160), ToRgb(kYellow));
  EXPECT_EQ(RgbAt(img, 20, 5), ToRgb(kBlue));
}

// The atlas alone, over a software renderer (textures are all it needs):
// pages of 64 x 64 texels, pictures of 30 x 14 (32 x 16 with their border).
class AtlasSpots : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr);
    picture_ = Picture(30, 14);
  }
  void TearDown() override {
    atlas_.Clear();
    SDL_FreeSurface(picture_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  static SDL_Surface* Picture(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }
  TextureAtlas::Place Add(int w, int h, bool wide = false) {
    SDL_Surface* s = Picture(w, h);
    TextureAtlas::Place p = atlas_.Add(renderer_, s, wide);
    SDL_FreeSurface(s);
    return p;
  }

  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* picture_ = nullptr;
  TextureAtlas atlas_{64, 64};
};

TEST_F(AtlasSpots, AGivenBackSpotIsTakenAgainBeforeANewPage) {
  // Two a shelf (the white block's shelf is too low): three shelves fill
  // the page's 64 rows but for a few.
  TextureAtlas::Place placed[6];
  for (auto& p : placed) p = atlas_.Add(renderer_, picture_);
  for (const auto& p : placed) ASSERT_EQ(p.page, placed[0].page);
  // A text never opens a page for itself.
  EXPECT_FALSE(atlas_.Add(renderer_, picture_, true, false).valid());
  EXPECT_EQ(atlas_.pageCount(), 1);
  ASSERT_FALSE(atlas_.Add(renderer_, picture_).page == placed[0].page);
  EXPECT_EQ(atlas_.pageCount(), 2);
  // Given back, the middle spot of the full page takes the next one.
  atlas_.Release(placed[2]);
  TextureAtlas::Place again = atlas_.Add(renderer_, picture_);
  EXPECT_EQ(again.page, placed[2].page);
  EXPECT_EQ(again.x, placed[2].x);
  EXPECT_EQ(again.y, placed[2].y);
  EXPECT_EQ(again.uv, placed[2].uv);
}

TEST_F(AtlasSpots, APicturePutNearAPageGoesThereWhenItHasRoom) {
  // Two pages, both with room: asked near the second, a text joins the
  // batch of what was drawn from it; a page without room is passed over.
  TextureAtlas::Place first = atlas_.Add(renderer_, picture_);
  TextureAtlas::Place big = Add(30, 50);  // too high for the first page's rows left
  ASSERT_TRUE(big.valid());
  ASSERT_NE(big.page, first.page);
  // On the big one's shelf, though far lower than it.
  EXPECT_EQ(atlas_.Add(renderer_, picture_, true, false, big.texture).page, big.page);
  EXPECT_EQ(atlas_.Add(renderer_, picture_, true, false).page, first.page);
  // The second page full now.
  EXPECT_EQ(atlas_.Add(renderer_, picture_, true, false, big.texture).page, first.page);
}

TEST_F(AtlasSpots, NeighbouringGapsJoinAndAnEmptiedTopShelfGivesItsRowsBack) {
  TextureAtlas::Place a = Add(19, 14), b = Add(19, 14), c = Add(19, 14);  // 21 wide each: one shelf
  ASSERT_EQ(a.y, b.y);
  ASSERT_EQ(b.y, c.y);
  // Two neighbours given back hold one twice as wide (40 + 2 = 42), as a
  // line of text may be.
  atlas_.Release(a);
  atlas_.Release(b);
  TextureAtlas::Place wide = Add(40, 14, true);
  EXPECT_EQ(wide.page, a.page);
  EXPECT_EQ(wide.y, a.y);
  EXPECT_EQ(wide.x, a.x);
  // Nothing left on the page: freed.
  atlas_.Release(wide);
  atlas_.Release(c);
  EXPECT_EQ(atlas_.pageCount(), 0);
  // A top shelf emptied gives its rows back: they take a picture taller
  // than it, which would otherwise need a page of its own.
  TextureAtlas::Place low = Add(20, 14), high = Add(20, 30);
  ASSERT_GT(high.y, low.y);
  atlas_.Release(high);
  TextureAtlas::Place taller = Add(20, 40);
  EXPECT_EQ(taller.page, low.page);
  EXPECT_EQ(taller.y, high.y);
  EXPECT_EQ(atlas_.pageCount(), 1);
}

}  // namespace
}  // namespace sky::test
