#pragma once
// An offscreen software window and a device over it, with a scratch assets
// folder whose pictures the tests write themselves.

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/Window.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"

namespace sky::test {

// A picture of w x h pixels, each given by fn(x, yFromBottom) -> Color.
template <typename Fn>
Image MakeImage(int w, int h, Fn fn) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color c = fn(x, y);
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(c.r * 255 + 0.5f);
      p[1] = static_cast<std::uint8_t>(c.g * 255 + 0.5f);
      p[2] = static_cast<std::uint8_t>(c.b * 255 + 0.5f);
      p[3] = static_cast<std::uint8_t>(c.a * 255 + 0.5f);
    }
  return img;
}

inline constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1},
    kBlack{0, 0, 0, 1}, kYellow{1, 1, 0, 1};

// Channel values as 0-255 integers, for readable failures.
struct Rgb {
  int r, g, b;
  friend bool operator==(Rgb, Rgb) = default;
  friend std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
  }
};
inline Rgb RgbAt(const Image& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0], p[1], p[2]};
}
inline Rgb ToRgb(Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}
inline bool Near(Rgb a, Rgb b, int tol = 2) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  // The renderer the device draws with; a GPU one may be missing (a
  // sanitizer run's dummy video driver), and then the test is skipped.
  virtual RendererKind Kind() const { return RendererKind::Software; }

  void SetUp() override {
    SetLogSink(LogSink::None);
    ClearLog();
    assets_ = folder_.path();
    std::filesystem::create_directories(assets_ / "pictures");
    std::filesystem::create_directories(assets_ / "fonts");
    WindowOptions options;
    options.offscreen = true;
    options.renderer = Kind();
    options.width = kWidth;
    options.height = kHeight;
    if (Kind() == RendererKind::Software) {
      window_ = std::make_unique<Window>(options);
    } else {
      try {
        window_ = std::make_unique<Window>(options);
      } catch (const WindowError& e) {
        GTEST_SKIP() << "no GPU renderer here: " << e.what();
      }
    }
    device_ = std::make_unique<RenderDevice>(window_->renderer(), assets_);
  }
  void TearDown() override {
    device_.reset();
    window_.reset();
    SetLogSink(LogSink::StandardError);
  }

  void WritePicture(const std::string& name, const Image& img) {
    ASSERT_TRUE(SaveImage((assets_ / "pictures" / name).string(), img));
  }
  // One frame: clear to black, run `draw`, read the result back.
  template <typename Fn>
  Image Frame(Fn draw, Color clear = kBlack) {
    device_->BeginFrame(clear);
    draw(*device_);
    device_->EndFrame();
    Image img;
    EXPECT_TRUE(device_->Capture(img));
    return img;
  }

  ::sky::test::TempFolder folder_{"render"};
  std::filesystem::path assets_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<RenderDevice> device_;
};

}  // namespace sky::test
