// The widgets drawn for real: an offscreen software window, the render
// device and the interface renderer, read back and saved as a PNG
// (skyswing_ui_widgets.png in the temporary folder) to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "UiFixture.h"
#include "platform/host/Window.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/InterfaceRenderer.h"
#include "platform/ui/UiGeometry.h"

namespace sky {
namespace {

// Draws a title, three bars filled by 1, 0.5 and 0, and an enabled and a disabled button into an
// offscreen window, then compares single pixels of the captured frame with computed colours. SetUp
// writes the bar's picture, opens the window and the device on it, and builds the widgets under
// the fixture's canvas; Render then draws them as they stand, without stepping the engine. Sampled
// pixels and wanted colours both become whole-number channels, which are compared with a small
// tolerance. Image rows are counted from the bottom, like the interface's own coordinates.
struct Rgb {
  int r, g, b;
  friend bool operator==(Rgb, Rgb) = default;
  friend std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }
};
Rgb At(const Image& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0], p[1], p[2]};
}
// Adding 0.5 rounds to the nearest byte; plain truncation could turn a stored 60 / 255 into 59.
Rgb ToRgb(Color c) { return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}; }
// Each channel has to be within the tolerance by itself, so a large error in one is not averaged
// away by the others.
bool Near(Rgb a, Rgb b, int tol = 3) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
// Blends a translucent colour onto an opaque one: a channel of 1 at alpha 0.4 over 0.5 gives 0.4 +
// 0.3 = 0.7. The result is opaque, so it compares directly with a screen pixel.
Color Over(Color top, Color under) {
  return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
          top.b * top.a + under.b * (1 - top.a), 1};
}

constexpr Color kSky = Color::FromBytes(27, 34, 51);
constexpr Color kGreen = Color::FromBytes(60, 200, 90);
constexpr Color kYellow = Color::FromBytes(250, 210, 60);
constexpr Color kTrack = Color::FromBytes(70, 70, 90);
constexpr Color kOrange = Color::FromBytes(255, 140, 0);

// 960x540: half a screen pixel per reference pixel.
class WidgetScreenshot : public UiFixture {
 protected:
  static constexpr int kW = 960, kH = 540;

  // The order matters: the picture is in place before anything is drawn, and the window exists
  // before the device that uses its renderer.
  void SetUp() override {
    std::filesystem::create_directories(pictures());
    // The bar's picture: green on its left half, yellow on its right, so a
    // cut bar and a squeezed one look different.
    Image bar;
    bar.width = 64;
    bar.height = 8;
    for (int y = 0; y < bar.height; ++y)
      for (int x = 0; x < bar.width; ++x) {
        const Color c = x < bar.width / 2 ? kGreen : kYellow;
        bar.rgba.insert(bar.rgba.end(), {std::uint8_t(c.r * 255 + 0.5f), std::uint8_t(c.g * 255 + 0.5f),
                                         std::uint8_t(c.b * 255 + 0.5f), 255});
      }
    ASSERT_TRUE(SaveImage((pictures() / "Bar.png").string(), bar));
    WindowOptions options;
    options.offscreen = true;
    options.renderer = RendererKind::Software;
    options.width = kW;
    options.height = kH;
    window_ = std::make_unique<Window>(options);
    // The device's root is the parent of pictures(), which is how the name "Bar" leads to the file
    // saved above.
    device_ = std::make_unique<RenderDevice>(window_->renderer(), engine.assets() / "ui_screenshot");
    BuildScreen();
  }
  // The device holds on to the window's renderer, so it goes first. Both are gone before the
  // fixture's destructor removes the assets folder.
  void TearDown() override {
    device_.reset();
    window_.reset();
  }
  std::filesystem::path pictures() const { return engine.assets() / "ui_screenshot" / "pictures"; }

  void BuildScreen() {
    Text& title = Widget("Title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -60}, {1400, 200}}).AddComponent<Text>();
    title.text = "Best 42";
    title.fontSize = 120;
    title.outline = true;
    title.effectColor = {0, 0, 0, 1};
    title.effectSize = 5;
    const float fills[] = {1, 0.5f, 0};
    for (int i = 0; i < 3; ++i) {
      // The tracks sit 120, 0 and -120 reference pixels from the centre, which at half scale is
      // 60, 0 and -60 around y = 270.
      GameObject& track = Widget("Track" + std::to_string(i), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120.0f - 120 * i}, {1000, 70}});
      track.AddComponent<Panel>().color = kTrack;
      // Stretched over its track, so whatever the fill leaves uncovered shows the track's colour.
      UiImage& fill = Widget("Fill", RectLayout::Stretch(), &track).AddComponent<UiImage>();
      fill.picture = {"Bar"};
      fill.fillAmount = fills[i];
    }
    for (int i = 0; i < 2; ++i) {
      Button& b = MakeButton(i == 0 ? "Play" : "Locked", {i == 0 ? -300.0f : 300.0f, -330});
      // Replaces the 300x150 that MakeButton sets.
      b.gameObject().GetComponent<RectTransform>()->sizeDelta = {400, 150};
      b.gameObject().GetComponent<UiImage>()->color = kOrange;
      b.interactable = i == 0;
      Text& label = Widget("Label", RectLayout::Stretch(), &b.gameObject()).AddComponent<Text>();
      label.text = i == 0 ? "Play" : "Locked";
      label.fontSize = 64;
      label.color = Color::FromBytes(40, 20, 0);
    }
  }

  Image Render() {
    device_->BeginFrame(kSky);
    ui_.Draw(engine, *device_);
    device_->EndFrame();
    Image img;
    // A fatal assertion cannot be used in a function that returns a value, so a failed capture is
    // recorded here and the image is returned regardless.
    EXPECT_TRUE(device_->Capture(img));
    return img;
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<RenderDevice> device_;
  InterfaceRenderer ui_;
};

TEST_F(WidgetScreenshot, ATextAFilledBarAndADisabledButtonLookAsTheyShould) {
  const Image img = Render();
  const auto png = std::filesystem::temp_directory_path() / "skyswing_ui_widgets.png";
  EXPECT_TRUE(device_->SaveScreenshot(png.string()));
  std::cout << "screenshot: " << png.string() << "\n";
  // Stops the test before any pixel is read from an image of the wrong width.
  ASSERT_EQ(img.width, kW);

  // Tracks are 500x35 pixels from x = 230; the bars at y = 330, 270, 210.
  struct Bar {
    int y;
    Rgb quarter, justUnderHalf, threeQuarters;
  };
  // The samples at x = 355, 475 and 605 lie at 25%, 49% and 75% of the track. The half-filled bar
  // tells cutting from squeezing: cut at x = 480 it is still green at 475, while a squeezed
  // picture would already be yellow there.
  for (const Bar b : {Bar{330, ToRgb(kGreen), ToRgb(kGreen), ToRgb(kYellow)},
                      Bar{270, ToRgb(kGreen), ToRgb(kGreen), ToRgb(kTrack)},
                      Bar{210, ToRgb(kTrack), ToRgb(kTrack), ToRgb(kTrack)}}) {
    SCOPED_TRACE(b.y);
    EXPECT_TRUE(Near(At(img, 355, b.y), b.quarter)) << At(img, 355, b.y);
    EXPECT_TRUE(Near(At(img, 475, b.y), b.justUnderHalf)) << At(img, 475, b.y);
    EXPECT_TRUE(Near(At(img, 605, b.y), b.threeQuarters)) << At(img, 605, b.y);
  }

  // Buttons are 200x75 pixels from y = 67.5: Play from x = 230, Locked from 530.
  // Near their left edge, away from the labels.
  EXPECT_TRUE(Near(At(img, 236, 105), ToRgb(kOrange))) << At(img, 236, 105);
  // The disabled colour multiplies the button's own, alpha included, and the blend over the
  // background accounts for any translucency that results.
  const Color dimmed = Over(Multiply(kOrange, engine.Find("Locked")->GetComponent<Button>()->disabledColor), kSky);
  EXPECT_TRUE(Near(At(img, 536, 105), ToRgb(dimmed))) << At(img, 536, 105) << " want " << ToRgb(dimmed);

  // The title's letters are white with a black outline, in the top band.
  long white = 0, black = 0;
  // The title's box spans y = 410 to 510 and the highest track ends below 348, so starting at 400
  // takes in the title alone.
  for (int y = 400; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Smoothed edge pixels match neither colour, and the background (27, 34, 51) is too far from
      // black to count, so these totals come from solid letter and outline pixels.
      white += Near(At(img, x, y), {255, 255, 255}, 10);
      black += Near(At(img, x, y), {0, 0, 0}, 10);
    }
  EXPECT_GT(white, 500);
  EXPECT_GT(black, 300);
}

TEST_F(WidgetScreenshot, MakingTheButtonInteractableBrightensItOnTheNextFrame) {
  Button* locked = engine.Find("Locked")->GetComponent<Button>();
  const Rgb before = At(Render(), 536, 105);
  // Nothing is rebuilt and no engine frame runs between the two renders, so the new colour has to
  // come from the flag being read when the button is drawn.
  locked->interactable = true;
  const Rgb after = At(Render(), 536, 105);
  EXPECT_NE(before, after);
  // Being different is not enough: the full orange must be there at once, not part of the way
  // through a fade.
  EXPECT_TRUE(Near(after, ToRgb(kOrange))) << after;
}

}  // namespace
}  // namespace sky
