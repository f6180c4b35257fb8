// The world's pictures as the game rasterises them: their soft gradients
// (sky, depth, shading) really change colour along their axis. The library
// that reads our SVG files draws some gradient forms flat without a word,
// and a flat sky looks like a prototype.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/Window.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"

namespace sky::test {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const Image& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0], p[1], p[2]};
}

int Difference(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(WorldPictures, GradientsChangeColourFromTopToBottom) {
  SetLogSink(LogSink::None);
  struct Case {
    const char* picture;
    float x;       // where to look across the picture, 0 to 1 (clear of windows and shade)
    float margin;  // and how far in from the top and bottom (clear of trims)
  };
  const Case cases[] = {{"Sky", 0.5f, 0.1f},          {"TowerColumn0", 0.04f, 0.1f}, {"TowerColumn3", 0.04f, 0.1f},
                        {"TowerLedge2", 0.03f, 0.2f}, {"SmallBuilding0", 0.03f, 0.1f}};
  constexpr int kW = 64, kH = 360;
  WindowOptions options;
  options.offscreen = true;
  options.renderer = RendererKind::Software;
  options.width = kW;
  options.height = kH;
  Window window(options);
  RenderDevice device(window.renderer(), std::string(SKYSWING_SOURCE_DIR) + "/assets");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    ASSERT_FALSE(device.IsPlaceholder(device.Texture(c.picture)));
    device.BeginFrame({0, 0, 0, 1});
    device.DrawSprite(c.picture, {kW / 2.0f, kH / 2.0f}, {kW, kH}, 0, {1, 1, 1, 1});
    device.EndFrame();
    Image img;
    ASSERT_TRUE(device.Capture(img));
    const int x = static_cast<int>(c.x * kW);
    const int in = static_cast<int>(c.margin * kH);  // rows count from the bottom
    Rgb top = At(img, x, kH - 1 - in), middle = At(img, x, kH / 2), bottom = At(img, x, in);
    EXPECT_GE(Difference(top, bottom), 12) << "flat: the gradient is not drawn";
    // The middle lies between the ends, as a blend does.
    EXPECT_LT(Difference(top, middle), Difference(top, bottom) + 3);
    EXPECT_LT(Difference(middle, bottom), Difference(top, bottom) + 3);
    EXPECT_GT(Difference(top, middle), 0);
    EXPECT_GT(Difference(middle, bottom), 0);
  }
}

}  // namespace
}  // namespace sky::test
