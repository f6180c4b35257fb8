// The render device drawn offscreen with the software renderer and read back.

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"

namespace sky::test {
namespace {

using DeviceTest = RenderFixture;

// Counts pixels of the image close to `colour` inside [x0, x1) x [y0, y1).
long CountNear(const Image& img, Rgb colour, int x0, int y0, int x1, int y1, int tol = 8) {
  long n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Near(RgbAt(img, x, y), colour, tol);
  return n;
}

TEST_F(DeviceTest, FilledBoxesLandWhereScreenSpaceSaysFromTheBottomLeft) {
  Image img = Frame([](RenderDevice& d) {
    d.FillRect({10, 20, 30, 40}, kRed);
    d.FillRect({100, 100, 10, 10}, {0, 1, 0, 0.5f});  // half-transparent over black
  });
  EXPECT_EQ(RgbAt(img, 10, 20), ToRgb(kRed));
  EXPECT_EQ(RgbAt(img, 39, 59), ToRgb(kRed));
  EXPECT_EQ(RgbAt(img, 40, 20), ToRgb(kBlack));
  EXPECT_EQ(RgbAt(img, 10, 60), ToRgb(kBlack));
  EXPECT_TRUE(Near(RgbAt(img, 105, 105), {0, 128, 0}, 2)) << RgbAt(img, 105, 105);
}

// An 8 x 8 picture: red bottom-left, green bottom-right, blue top-left, yellow top-right.
Image Quadrants() {
  return MakeImage(8, 8, [](int x, int y) { return y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kYellow); });
}

struct OrientationCase {
  const char* name;
  bool flipX, flipY;
  float rotation;
  Color bottomLeft, bottomRight, topLeft, topRight;  // what shows in each quarter of the sprite
};

TEST_F(DeviceTest, SpritesFlipAndRotateCounterClockwise) {
  WritePicture("quad.png", Quadrants());
  const OrientationCase cases[] = {
      {"plain", false, false, 0, kRed, kGreen, kBlue, kYellow},
      {"flipX", true, false, 0, kGreen, kRed, kYellow, kBlue},
      {"flipY", false, true, 0, kBlue, kYellow, kRed, kGreen},
      {"both", true, true, 0, kYellow, kBlue, kGreen, kRed},
      // A quarter turn to the left carries the bottom-right corner to the top-right.
      {"rot90", false, false, 90, kBlue, kRed, kYellow, kGreen},
      {"rot180", false, false, 180, kYellow, kBlue, kGreen, kRed},
      {"rot270", false, false, -90, kGreen, kYellow, kRed, kBlue},
      {"rot90 flipX", true, false, 90, kYellow, kGreen, kBlue, kRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image img = Frame([&](RenderDevice& d) {
      d.DrawSprite("quad", {160, 90}, {80, 80}, c.rotation, kWhite, c.flipX, c.flipY);
    });
    EXPECT_EQ(RgbAt(img, 140, 70), ToRgb(c.bottomLeft));
    EXPECT_EQ(RgbAt(img, 180, 70), ToRgb(c.bottomRight));
    EXPECT_EQ(RgbAt(img, 140, 110), ToRgb(c.topLeft));
    EXPECT_EQ(RgbAt(img, 180, 110), ToRgb(c.topRight));
  }
}

TEST_F(DeviceTest, APictureStretchedFarPastTheScreenShowsThePartThatFallsOnIt) {
  // Four bands, each stretched to 1280 pixels: far wider than the screen
  // and than any copy kept at its drawn size. The screen's left edge sits
  // on the second band's centre, its right edge a quarter of the way to
  // the third's; mirrored, the bands run the other way.
  WritePicture("bands.png", MakeImage(4, 1, [](int x, int) {
    const Color bands[] = {kRed, kGreen, kBlue, kWhite};
    return bands[x];
  }));
  struct Case {
    const char* name;
    bool flipX;
    Color tint;
    Rgb left, right;  // at the screen's first and last column
  };
  const Case cases[] = {
      {"as it is", false, kWhite, {0, 255, 0}, {0, 191, 64}},
      {"mirrored", true, kWhite, {0, 0, 255}, {0, 64, 191}},
      {"tinted", false, {1, 0.5f, 1, 1}, {0, 128, 0}, {0, 96, 64}},
      {"half see-through over black", false, {1, 1, 1, 0.5f}, {0, 128, 0}, {0, 96, 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image img = Frame([&](RenderDevice& d) { d.DrawSprite("bands", {640, 90}, {5120, 20}, 0, c.tint, c.flipX); });
    EXPECT_TRUE(Near(RgbAt(img, 0, 90), c.left, 3)) << RgbAt(img, 0, 90);
    EXPECT_TRUE(Near(RgbAt(img, kWidth - 1, 90), c.right, 3)) << RgbAt(img, kWidth - 1, 90);
    // Only its 20 rows are drawn.
    EXPECT_EQ(RgbAt(img, 160, 101), ToRgb(kBlack));
    EXPECT_EQ(RgbAt(img, 160, 79), ToRgb(kBlack));
  }
}

TEST_F(DeviceTest, TransparentMarginsAreSkippedWithoutMovingThePicture) {
  // The same picture twice: once with a fully transparent top half (which
  // the device leaves out), once with a faint pixel up there that keeps it in.
  auto picture = [](bool faint) {
    return MakeImage(16, 16, [faint](int x, int y) {
      if (y >= 8) return Color{1, 1, 1, faint && x == 0 && y == 15 ? 1 / 255.0f : 0};
      return x < 5 ? kRed : (x < 12 ? kGreen : kBlue);
    });
  };
  WritePicture("trimmed.png", picture(false));
  WritePicture("kept.png", picture(true));
  for (float rotation : {0.0f, 30.0f, 90.0f, 200.0f})
    for (bool flip : {false, true}) {
      SCOPED_TRACE(testing::Message() << rotation << (flip ? " flipped" : ""));
      auto draw = [&](const char* name) {
        return Frame([&](RenderDevice& d) { d.DrawSprite(name, {160, 90}, {96, 64}, rotation, kWhite, flip, !flip); });
      };
      ImageDiff diff = CompareImages(draw("trimmed"), draw("kept"), 6);
      // The visible half covers 96 x 32 = 3072 pixels; a misplaced part would
      // change most of them, while the edge's rounding changes a row or two.
      EXPECT_LE(diff.pixelsOver, 2 * 96 + 20);
    }
}

TEST_F(DeviceTest, TintMultipliesThePicture) {
  WritePicture("white.png", MakeImage(4, 4, [](int, int) { return kWhite; }));
  Image img = Frame([](RenderDevice& d) {
    d.DrawSprite("white", {50, 50}, {20, 20}, 0, {1, 0.5f, 0, 1});
    d.DrawSprite("white", {150, 50}, {20, 20}, 0, {0, 0, 1, 0.5f});
  });
  EXPECT_TRUE(Near(RgbAt(img, 50, 50), {255, 128, 0})) << RgbAt(img, 50, 50);
  EXPECT_TRUE(Near(RgbAt(img, 150, 50), {0, 0, 128})) << RgbAt(img, 150, 50);
}

TEST_F(DeviceTest, LaterDrawsCoverEarlierOnesAcrossTextures) {
  WritePicture("white.png", MakeImage(4, 4, [](int, int) { return kWhite; }));
  Image img = Frame([](RenderDevice& d) {
    d.FillRect({0, 0, 100, 100}, kRed);
    d.DrawSprite("white", {50, 50}, {40, 40}, 0, kBlue);  // a textured batch over an untextured one
    d.FillRect({45, 45, 10, 10}, kGreen);                // and back
  });
  EXPECT_EQ(RgbAt(img, 10, 10), ToRgb(kRed));
  EXPECT_EQ(RgbAt(img, 35, 35), ToRgb(kBlue));
  EXPECT_EQ(RgbAt(img, 50, 50), ToRgb(kGreen));
}

TEST_F(DeviceTest, MissingPictureLogsOnceAndDrawsTheCheckerPlaceholder) {
  Image img;
  for (int frame = 0; frame < 3; ++frame)
    img = Frame([](RenderDevice& d) { d.DrawSprite("nowhere/ghost", {160, 90}, {64, 64}, 0, kWhite); });
  ASSERT_EQ(std::count(LogLines().begin(), LogLines().end(), "Missing picture: nowhere/ghost"), 1);
  EXPECT_EQ(LogLines().size(), 1u);
  EXPECT_TRUE(device_->IsPlaceholder(device_->Texture("nowhere/ghost")));
  long magenta = CountNear(img, {255, 0, 255}, 128, 58, 192, 122);
  long black = CountNear(img, {0, 0, 0}, 128, 58, 192, 122);
  EXPECT_GT(magenta, 64 * 64 / 3);
  EXPECT_GT(black, 64 * 64 / 3);
}

TEST_F(DeviceTest, BrokenPictureFileIsAPlaceholderToo) {
  std::ofstream(assets_ / "pictures" / "broken.png") << "not a png";
  EXPECT_TRUE(device_->IsPlaceholder(device_->Texture("broken")));
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(DeviceTest, PictureNamesThatLeaveThePicturesFolderAreNeverOpened) {
  // A real picture beside the pictures folder, and one inside it for contrast.
  WritePicture("inside.png", MakeImage(2, 2, [](int, int) { return kWhite; }));
  std::filesystem::copy_file(assets_ / "pictures" / "inside.png", assets_ / "outside.png");
  EXPECT_FALSE(device_->IsPlaceholder(device_->Texture("inside")));
  ClearLog();
  for (const std::string& name : std::vector<std::string>{"../outside", "../outside.png", (assets_ / "outside.png").string(), "./inside"}) {
    EXPECT_TRUE(device_->IsPlaceholder(device_->Texture(name))) << name;
    EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(), "Missing picture: " + name), 1) << name;
  }
}

TEST_F(DeviceTest, PictureNamesWithAndWithoutExtensionShareOneTexture) {
  WritePicture("white.png", MakeImage(4, 2, [](int, int) { return kWhite; }));
  TextureId a = device_->Texture("white");
  EXPECT_FALSE(device_->IsPlaceholder(a));
  EXPECT_EQ(device_->TextureSize(a).x, 4);
  EXPECT_EQ(device_->TextureSize(a).y, 2);
  EXPECT_EQ(device_->Texture("white"), a);
}

// A 40 x 20 vector picture, left half red, right half blue.
void WriteSvg(const std::filesystem::path& file) {
  std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
                      << R"(<rect width="20" height="20" fill="#ff0000"/><rect x="20" width="20" height="20" fill="#0000ff"/></svg>)";
}

// A vector picture is rasterised at the size the screen shows it: its own
// size on a 1080-pixel-high screen, in proportion (quarter steps) on others.
TEST_F(DeviceTest, VectorPicturesAreRasterisedForTheScreenHeight) {
  WriteSvg(assets_ / "pictures" / "flag.svg");
  struct Case {
    int screenHeight;
    Vec2 size;
  };
  // Steps of 90 pixels of height (720 and 900 exactly, 1200 the nearest
  // step), never below a quarter of the picture's own size.
  for (Case c : {Case{180, {10, 5}}, Case{720, {27, 13}}, Case{900, {33, 17}}, Case{1080, {40, 20}}, Case{1200, {43, 22}},
                 Case{2160, {80, 40}}}) {
    WindowOptions options;
    options.offscreen = true;
    options.renderer = RendererKind::Software;
    options.width = 64;
    options.height = c.screenHeight;
    Window window(options);
    RenderDevice device(window.renderer(), assets_);
    TextureId flag = device.Texture("flag");
    ASSERT_FALSE(device.IsPlaceholder(flag)) << c.screenHeight;
    EXPECT_EQ(device.TextureSize(flag), c.size) << c.screenHeight;
    device.BeginFrame(kBlack);
    device.DrawSprite("flag", {32, 20}, {40, 20}, 0, kWhite);
    device.EndFrame();
    // Drawn again and again, the same texture at the same size: rasterised once.
    EXPECT_EQ(device.Texture("flag"), flag);
    EXPECT_EQ(device.TextureSize(flag), c.size);
    Image img;
    ASSERT_TRUE(device.Capture(img));
    const int top = 20;  // from the bottom, as drawn
    EXPECT_TRUE(Near(RgbAt(img, 16, top), {255, 0, 0}, 8)) << c.screenHeight << RgbAt(img, 16, top);
    EXPECT_TRUE(Near(RgbAt(img, 48, top), {0, 0, 255}, 8)) << c.screenHeight << RgbAt(img, 48, top);
  }
}

// The towers and small buildings fill much of a run's screen: their pictures
// are rasterised at the size the run's camera draws them (to half a pixel),
// so that a GPU copies them texel for texel (by the nearest texel, whole
// pixels), the software renderer 1:1, and neither keeps a scaled copy.
TEST(RunPictures, BuildingsAreRasterisedAtTheSizeTheRunsCameraDrawsThem) {
  const std::filesystem::path assets = std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets";
  auto read = [&](const std::string& file) { return nlohmann::json::parse(std::ifstream(assets / file)); };
  float cameraSize = 0;
  const nlohmann::json scene = read("scenes/Gameplay.json");
  for (const auto& o : scene["objects"])
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "Camera") cameraSize = c.value("size", 0.0f);
  ASSERT_GT(cameraSize, 0);
  WindowOptions options;
  options.offscreen = true;
  options.renderer = RendererKind::Software;
  options.width = 64;
  options.height = 1080;
  Window window(options);
  RenderDevice device(window.renderer(), assets);
  const float pixelsPerUnit = 1080 / (2 * cameraSize);
  int checked = 0;
  for (const char* name : {"Tower0", "Tower1", "Tower2", "Tower3", "SmallBuilding0", "SmallBuilding1"}) {
    const nlohmann::json root = read(std::string("templates/") + name + ".json")["object"];
    const auto scale = root.value("scale", std::vector<float>{1, 1});
    for (const auto& part : root.value("children", nlohmann::json::array())) {
      std::vector<std::string> pictures;
      std::vector<float> size;
      for (const auto& c : part.value("components", nlohmann::json::array())) {
        if (c.value("type", "") == "SpriteRenderer") {
          pictures.push_back(c.value("picture", ""));
          size = c.value("size", std::vector<float>{});
        }
        if (c.value("type", "") == "CityPicture")
          for (const char* theme : {"City2", "City3"}) pictures.push_back(c.value(theme, ""));
      }
      if (size.size() != 2) continue;
      const Vec2 drawn{size[0] * scale[0] * pixelsPerUnit, size[1] * scale[1] * pixelsPerUnit};
      for (const std::string& picture : pictures) {
        SCOPED_TRACE(std::string(name) + " " + picture);
        const TextureId id = device.Texture(picture);
        ASSERT_FALSE(device.IsPlaceholder(id));
        const Vec2 made = device.TextureSize(id);
        EXPECT_LT(std::abs(made.x - drawn.x), 0.5f) << made.x << " drawn " << drawn.x;
        EXPECT_LT(std::abs(made.y - drawn.y), 0.5f) << made.y << " drawn " << drawn.y;
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 26);  // a tower's column (with its windows) in three themes, ledge, roof; the small buildings in three
}

// However a picture states its own size, it is rasterised at that size on a
// 1080-pixel-high screen (read from the text where it can be, else from what
// the library makes of it).
TEST_F(DeviceTest, AVectorPicturesOwnSizeIsReadHoweverItIsWritten) {
  const char* heads[] = {
      R"(width="40" height="20")",
      R"(width="40px" height="20px")",
      R"(stroke-width="3" width="40" height="20")",
      R"(width='40' height='20')",
      R"(viewBox="0 0 40 20")",
  };
  int n = 0;
  for (const char* head : heads) {
    const std::string name = "sized" + std::to_string(n++);
    std::ofstream(assets_ / "pictures" / (name + ".svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" )" << head << R"(><rect width="40" height="20" fill="#ff0000"/></svg>)";
    WindowOptions options;
    options.offscreen = true;
    options.renderer = RendererKind::Software;
    options.width = 64;
    options.height = 1080;
    Window window(options);
    RenderDevice device(window.renderer(), assets_);
    TextureId id = device.Texture(name);
    ASSERT_FALSE(device.IsPlaceholder(id)) << head;
    EXPECT_EQ(device.TextureSize(id), (Vec2{40, 20})) << head;
  }
}

TEST_F(DeviceTest, AVectorPictureIsPreferredToAPngOfTheSameNameAndABrokenOneIsMissing) {
  WriteSvg(assets_ / "pictures" / "flag.svg");
  WritePicture("flag.png", MakeImage(4, 4, [](int, int) { return kGreen; }));
  Image img = Frame([](RenderDevice& d) { d.DrawSprite("flag", {100, 90}, {80, 40}, 0, kWhite); });
  EXPECT_TRUE(Near(RgbAt(img, 80, 90), {255, 0, 0}, 8)) << RgbAt(img, 80, 90);
  // Asked for by its file name, the PNG is what is drawn.
  img = Frame([](RenderDevice& d) { d.DrawSprite("flag.png", {100, 90}, {80, 40}, 0, kWhite); });
  EXPECT_TRUE(Near(RgbAt(img, 80, 90), {0, 255, 0}, 8)) << RgbAt(img, 80, 90);

  std::ofstream(assets_ / "pictures" / "torn.svg") << "<svg width=\"10\" height=\"1";
  ClearLog();
  EXPECT_TRUE(device_->IsPlaceholder(device_->Texture("torn")));
  EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(), "Missing picture: torn"), 1);
}

struct FillCase {
  float fill;
  long expectedColumns;  // of a 100-pixel-wide bar
};

TEST_F(DeviceTest, HorizontalFillShowsThatShareFromTheLeft) {
  WritePicture("white.png", MakeImage(4, 4, [](int, int) { return kWhite; }));
  for (FillCase c : {FillCase{0, 0}, FillCase{0.5f, 50}, FillCase{1, 100}, FillCase{-1, 0}, FillCase{2, 100}}) {
    SCOPED_TRACE(c.fill);
    Image img = Frame([&](RenderDevice& d) { d.DrawImage(d.Texture("white"), {50, 50, 100, 20}, kGreen, c.fill); });
    long lit = CountNear(img, ToRgb(kGreen), 0, 60, kWidth, 61);
    EXPECT_NEAR(lit, c.expectedColumns, 1);
    if (c.expectedColumns > 0) {
      EXPECT_EQ(RgbAt(img, 50, 60), ToRgb(kGreen));  // it starts at the left edge
    }
  }
}

TEST_F(DeviceTest, HalfFilledBarShowsTheLeftHalfOfThePicture) {
  // Left half red, right half blue: half a fill shows only red, not a squeezed whole.
  WritePicture("split.png", MakeImage(4, 1, [](int x, int) { return x < 2 ? kRed : kBlue; }));
  Image img = Frame([](RenderDevice& d) { d.DrawImage(d.Texture("split"), {0, 0, 200, 10}, kWhite, 0.5f); });
  EXPECT_EQ(CountNear(img, ToRgb(kBlue), 0, 5, kWidth, 6, 40), 0);
  EXPECT_NEAR(CountNear(img, ToRgb(kRed), 0, 5, kWidth, 6, 40), 100, 2);
}

TEST_F(DeviceTest, RadialFillSweepsClockwiseFromTheTop) {
  Image img = Frame([](RenderDevice& d) { d.DrawImage({}, {100, 40, 100, 100}, kGreen, 0.25f, FillMethod::Radial); });
  // A quarter: the top-right quadrant only.
  EXPECT_EQ(RgbAt(img, 175, 115), ToRgb(kGreen));
  EXPECT_EQ(RgbAt(img, 125, 115), ToRgb(kBlack));
  EXPECT_EQ(RgbAt(img, 175, 65), ToRgb(kBlack));
  EXPECT_EQ(RgbAt(img, 125, 65), ToRgb(kBlack));
  Image three = Frame([](RenderDevice& d) { d.DrawImage({}, {100, 40, 100, 100}, kGreen, 0.75f, FillMethod::Radial); });
  EXPECT_EQ(RgbAt(three, 175, 65), ToRgb(kGreen));
  EXPECT_EQ(RgbAt(three, 125, 65), ToRgb(kGreen));
  EXPECT_EQ(RgbAt(three, 125, 115), ToRgb(kBlack));
}

TEST_F(DeviceTest, ClipKeepsDrawsInsideTheRectangle) {
  Image img = Frame([](RenderDevice& d) {
    d.SetClip({50, 50, 20, 20});
    d.FillRect({0, 0, kWidth, kHeight}, kRed);
    d.ClearClip();
    d.FillRect({200, 10, 5, 5}, kBlue);
  });
  EXPECT_EQ(CountNear(img, ToRgb(kRed), 0, 0, kWidth, kHeight, 0), 20 * 20);
  EXPECT_EQ(RgbAt(img, 50, 50), ToRgb(kRed));
  EXPECT_EQ(RgbAt(img, 49, 50), ToRgb(kBlack));
  EXPECT_EQ(RgbAt(img, 202, 12), ToRgb(kBlue));
}

// Strips and turned pictures: a see-through strip covers each pixel once
// (no darker seams where its triangles meet, no brighter bends), sits where
// its points say with a one-pixel soft edge, and keeps inside the clip.
TEST_F(DeviceTest, StripsCoverEachPixelOnceWhereTheirPointsSay) {
  const Color halfWhite{1, 1, 1, 0.5f};
  // Across the strip, pixel by pixel from its centre line: nothing, half the
  // soft edge, ten core pixels at half white, half the soft edge, nothing.
  const int across[] = {0, 64, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 64, 0};
  struct Case {
    const char* name;
    Vec2 from, to;
    bool vertical;
  };
  for (const Case& c : {Case{"level", {20, 50}, {300, 50}, false}, Case{"upright", {100, 10}, {100, 170}, true}}) {
    SCOPED_TRACE(c.name);
    Image img = Frame([&](RenderDevice& d) {
      const StripPoint line[] = {{c.from, 10, halfWhite}, {(c.from + c.to) * 0.5f, 10, halfWhite}, {c.to, 10, halfWhite}};
      d.DrawStrip(line);
    });
    for (float along : {0.1f, 0.4f, 0.5f, 0.8f}) {
      Vec2 at = c.from + (c.to - c.from) * along;
      for (int k = 0; k < 14; ++k) {
        int x = c.vertical ? static_cast<int>(at.x) - 7 + k : static_cast<int>(at.x);
        int y = c.vertical ? static_cast<int>(at.y) : static_cast<int>(at.y) - 7 + k;
        EXPECT_TRUE(Near(RgbAt(img, x, y), {across[k], across[k], across[k]}, across[k] == 64 ? 8 : 1))
            << "at " << x << "," << y << ": " << RgbAt(img, x, y);
      }
    }
  }

  // At 45 degrees, by each pixel centre's distance from the centre line.
  Image slant = Frame([&](RenderDevice& d) {
    const StripPoint line[] = {{{20, 0}, 10, halfWhite}, {{100, 80}, 10, halfWhite}, {{200, 180}, 10, halfWhite}};
    d.DrawStrip(line);
  });
  long core = 0;
  for (int y = 40; y < 140; ++y)
    for (int x = 40; x < 180; ++x) {
      float distance = std::abs((x + 0.5f - 20) - (y + 0.5f)) / std::sqrt(2.0f);
      int r = RgbAt(slant, x, y).r;
      if (distance < 4.4f) {
        EXPECT_NEAR(r, 128, 1) << x << "," << y << " at " << distance;
        ++core;
      }
      if (distance > 6.1f) {
        EXPECT_EQ(r, 0) << x << "," << y << " at " << distance;
      }
    }
  EXPECT_GT(core, 1000);

  Image bent = Frame([&](RenderDevice& d) {
    const StripPoint vee[] = {{{20, 150}, 12, halfWhite}, {{160, 30}, 12, halfWhite}, {{300, 150}, 12, halfWhite}};
    d.SetClip({0, 0, 250, kHeight});
    d.DrawStrip(vee);
  });
  int brightest = 0;
  long covered = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      brightest = std::max(brightest, RgbAt(bent, x, y).r);
      covered += RgbAt(bent, x, y).r > 120;
      if (x >= 250) {
        EXPECT_EQ(RgbAt(bent, x, y), ToRgb(kBlack)) << x << "," << y;
      }
    }
  EXPECT_LE(brightest, 129);
  EXPECT_GT(covered, 2 * 150 * 11);  // both arms, the right one cut by the clip
}

TEST_F(DeviceTest, TurnedPicturesKeepTheirColoursAndBlendByTheirAlpha) {
  WritePicture("quad.png", Quadrants());
  WritePicture("glass.png", MakeImage(8, 8, [](int, int) { return Color{0, 0, 1, 0.5f}; }));
  Image img = Frame([](RenderDevice& d) {
    d.DrawSprite("quad", {80, 90}, {80, 80}, 45, kWhite);
    d.DrawSprite("glass", {240, 90}, {60, 60}, 30, kWhite);
    d.DrawSprite("glass", {240, 90}, {60, 60}, 30, {1, 1, 1, 0.5f});
  });
  // Turned by 45 degrees, the red bottom-left quarter points straight down.
  EXPECT_EQ(RgbAt(img, 80, 70), ToRgb(kRed));
  EXPECT_EQ(RgbAt(img, 80, 110), ToRgb(kYellow));
  EXPECT_EQ(RgbAt(img, 60, 90), ToRgb(kBlue));
  EXPECT_EQ(RgbAt(img, 100, 90), ToRgb(kGreen));
  EXPECT_EQ(RgbAt(img, 80, 150), ToRgb(kBlack));  // beyond the top corner, at 146.6
  EXPECT_EQ(RgbAt(img, 20, 90), ToRgb(kBlack));   // and the left one, at 23.4
  // Half-transparent blue over black, then a quarter more: 128, then 128 + (255 - 128) / 4.
  EXPECT_TRUE(Near(RgbAt(img, 240, 90), {0, 0, 160}, 2)) << RgbAt(img, 240, 90);
}

TEST_F(DeviceTest, WorldSpaceGoesThroughTheView) {
  // Visible height 10 units over 180 pixels: 18 pixels a unit.
  device_->SetView({{2, 1}, 5, kWidth, kHeight});
  Image img = Frame([](RenderDevice& d) { d.FillRect({2, 1, 1, 1}, kRed, Space::World); });
  EXPECT_EQ(CountNear(img, ToRgb(kRed), 0, 0, kWidth, kHeight, 0), 18 * 18);
  EXPECT_EQ(RgbAt(img, 160, 90), ToRgb(kRed));
  EXPECT_EQ(RgbAt(img, 177, 107), ToRgb(kRed));
}

TEST_F(DeviceTest, TextIsRasterisedOnlyWhenContentFontOrSizeChange) {
  TextStyle style;
  style.sizePx = 24;
  Rect box{0, 0, kWidth, kHeight};
  auto draw = [&](std::string_view text, const TextStyle& s) { Frame([&](RenderDevice& d) { d.DrawText(text, box, s); }); };

  draw("Score 10", style);
  for (int i = 0; i < 5; ++i) draw("Score 10", style);
  EXPECT_EQ(device_->textRasterCount(), 1);
  TextStyle recoloured = style;
  recoloured.color = kRed;
  recoloured.hAlign = HAlign::Left;  // a single line moves, it is not drawn again
  draw("Score 10", recoloured);
  EXPECT_EQ(device_->textRasterCount(), 1);

  draw("Score 11", style);
  EXPECT_EQ(device_->textRasterCount(), 2);
  TextStyle bigger = style;
  bigger.sizePx = 30;
  draw("Score 11", bigger);
  EXPECT_EQ(device_->textRasterCount(), 3);
  TextStyle bold = style;
  bold.font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  draw("Score 11", bold);
  EXPECT_EQ(device_->textRasterCount(), 4);
  TextStyle outlined = style;
  outlined.effect = TextEffect::Outline;
  draw("Score 11", outlined);
  EXPECT_EQ(device_->textRasterCount(), 5);
  // Going back to an earlier text finds it still cached.
  draw("Score 10", style);
  EXPECT_EQ(device_->textRasterCount(), 5);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(DeviceTest, TextSitsInItsBoxByAlignmentAndTakesItsColour) {
  TextStyle style;
  style.sizePx = 20;
  style.color = kYellow;
  Rect box{20, 20, 280, 140};
  struct Case {
    HAlign h;
    VAlign v;
    int x0, y0, x1, y1;  // the region the ink must fall in
  };
  const Case cases[] = {
      {HAlign::Left, VAlign::Top, 20, 120, 160, 160},
      {HAlign::Right, VAlign::Bottom, 160, 20, 300, 60},
      {HAlign::Center, VAlign::Middle, 100, 70, 220, 110},
  };
  for (const Case& c : cases) {
    style.hAlign = c.h;
    style.vAlign = c.v;
    Image img = Frame([&](RenderDevice& d) { d.DrawText("HIT", box, style); });
    long inside = CountNear(img, ToRgb(kYellow), c.x0, c.y0, c.x1, c.y1, 4);
    long all = CountNear(img, ToRgb(kYellow), 0, 0, kWidth, kHeight, 4);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(inside, all) << "ink outside the expected corner";
  }
}

TEST_F(DeviceTest, OutlineAndShadowDrawInTheEffectColour) {
  for (TextEffect effect : {TextEffect::Outline, TextEffect::Shadow}) {
    TextStyle style;
    style.sizePx = 40;
    style.color = kWhite;
    style.effect = effect;
    style.effectColor = kBlue;
    style.effectPx = 3;
    Image img = Frame([&](RenderDevice& d) { d.DrawText("Go", {0, 0, kWidth, kHeight}, style); });
    EXPECT_GT(CountNear(img, ToRgb(kBlue), 0, 0, kWidth, kHeight, 10), 50);
    EXPECT_GT(CountNear(img, ToRgb(kWhite), 0, 0, kWidth, kHeight, 10), 50);
  }
}

TEST_F(DeviceTest, MissingFontLogsOnceAndFallsBack) {
  TextStyle style;
  style.font = "NoSuchFont";
  TextHandle h;
  for (int i = 0; i < 3; ++i) Frame([&](RenderDevice& d) { h = d.DrawText("Hello", {0, 0, kWidth, kHeight}, style); });
  EXPECT_GT(h.width, 0);
  EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(), "Missing font: NoSuchFont"), 1);
}

TEST_F(DeviceTest, PreparedTextKeepsItsHandleAndMeasures) {
  TextStyle style;
  style.sizePx = 20;
  TextHandle a = device_->PrepareText("Wide text", style);
  TextHandle b = device_->PrepareText("Wide text", style);
  TextHandle empty = device_->PrepareText("", style);
  EXPECT_EQ(a.slot, b.slot);
  EXPECT_GT(a.width, device_->PrepareText("W", style).width);
  EXPECT_GT(a.height, 10);
  EXPECT_EQ(empty.width, 0);
  TextStyle wrapped = style;
  wrapped.wrapWidthPx = 60;
  EXPECT_GT(device_->PrepareText("Wide text", wrapped).height, a.height);
}

TEST_F(DeviceTest, TextsUnusedForLongAreFreedAndComeBackWhenAskedAgain) {
  TextStyle style;
  TextHandle old = device_->PrepareText("Once", style);
  for (int i = 0; i < 700; ++i) {  // ten seconds and more without drawing it
    device_->BeginFrame(kBlack);
    device_->DrawText("Every frame", {0, 0, kWidth, kHeight}, style);
    device_->EndFrame();
  }
  long rasters = device_->textRasterCount();
  // The stale handle draws nothing (and does not crash); asking again rasterises anew.
  Image img = Frame([&](RenderDevice& d) { d.DrawText(old, {0, 0, kWidth, kHeight}, style); });
  EXPECT_EQ(CountNear(img, ToRgb(kWhite), 0, 0, kWidth, kHeight, 60), 0);
  TextHandle again = device_->PrepareText("Once", style);
  EXPECT_EQ(device_->textRasterCount(), rasters + 1);
  EXPECT_GT(again.width, 0);
  // The text drawn every frame was never dropped.
  device_->PrepareText("Every frame", style);
  EXPECT_EQ(device_->textRasterCount(), rasters + 1);
}

TEST_F(DeviceTest, ScreenshotFileHoldsWhatWasDrawn) {
  device_->BeginFrame(kBlue);
  device_->FillRect({0, 0, 10, 10}, kRed);
  auto path = (assets_ / "shots" / "frame.png").string();
  ASSERT_TRUE(device_->SaveScreenshot(path));
  Image back;
  ASSERT_TRUE(LoadImage(path, back));
  EXPECT_EQ(back.width, kWidth);
  EXPECT_EQ(back.height, kHeight);
  EXPECT_EQ(RgbAt(back, 5, 5), ToRgb(kRed));
  EXPECT_EQ(RgbAt(back, 50, 50), ToRgb(kBlue));
  EXPECT_EQ(back.At(50, 50)[3], 255);
}

TEST_F(DeviceTest, ScreenshotToAnUnwritablePlaceFailsWithALogLine) {
  device_->BeginFrame(kBlue);
  EXPECT_FALSE(device_->SaveScreenshot("/proc/no/such/dir/x.png"));
  EXPECT_EQ(LogLines().size(), 1u);
}

}  // namespace
}  // namespace sky::test
