// An unhinted renderer choice takes our software renderer only where OpenGL
// would be drawn by the processor: X11 with no GPU device.

#include <gtest/gtest.h>

#include "platform/host/Window.h"

namespace sky::test {
namespace {

TEST(RendererChoice, SoftwareOnlyForAnUnhintedChoiceOnX11WithoutAGpu) {
  struct Case {
    RendererKind asked;
    bool hinted;
    const char* video;
    bool gpu;
    RendererKind chosen;
  };
  const Case cases[] = {
      {RendererKind::Auto, false, "x11", false, RendererKind::Software},
      {RendererKind::Auto, false, "x11", true, RendererKind::Auto},
      {RendererKind::Auto, true, "x11", false, RendererKind::Auto},        // SDL_RENDER_DRIVER wins
      {RendererKind::OpenGL, false, "x11", false, RendererKind::OpenGL},   // asked outright
      {RendererKind::Software, false, "x11", true, RendererKind::Software},
      {RendererKind::Auto, false, "wayland", false, RendererKind::Auto},   // shows frames through GL anyway
      {RendererKind::Auto, false, "offscreen", false, RendererKind::Auto},
      {RendererKind::Auto, false, nullptr, false, RendererKind::Auto},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.asked) << " hinted " << c.hinted << " "
                                    << (c.video ? c.video : "(none)") << " gpu " << c.gpu);
    EXPECT_EQ(ChooseRenderer(c.asked, c.hinted, c.video, c.gpu), c.chosen);
  }
}

// SDL's software renderer claims to wait for the display and does not: the
// window must say it has no vsync, so that the host paces its frames.
TEST(RendererChoice, TheSoftwareRendererLeavesThePacingToTheHost) {
  WindowOptions options;
  options.offscreen = true;
  options.renderer = RendererKind::Software;
  Window window(options);
  EXPECT_TRUE(window.software());
  EXPECT_FALSE(window.vsync());
}

}  // namespace
}  // namespace sky::test
