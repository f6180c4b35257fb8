// A small game-like scene drawn by the real frame renderer: the world (a sky,
// tinted tiles on two layers, the curved web) and over it the interface
// installed by RegisterUiTypes (a score text, a half-filled bar, a pause
// button and a disabled continue button), compared with a reference picture.
// Run with SKYSWING_UPDATE_REFERENCES=1 to refresh the reference after a
// deliberate change; the frame is also saved as skyswing_ui_scene.png in the
// temporary folder for a look by eye.

#include <cstdlib>
#include <string>

#include "../render/SceneFixture.h"

namespace sky::test {
namespace {

Image Tile() {
  return MakeImage(32, 32, [](int x, int y) {
    bool rim = x < 3 || y < 3 || x > 28 || y > 28;
    return rim ? Color{0.15f, 0.15f, 0.15f, 1} : kWhite;
  });
}

Image Sky() {
  return MakeImage(4, 64, [](int, int y) {
    float f = y / 63.0f;
    return Color{0.55f - 0.4f * f, 0.7f - 0.4f * f, 0.95f - 0.25f * f, 1};
  });
}

std::string WebPoints() {
  std::string pts;
  for (int i = 0; i < 20; ++i) {
    float t = i / 19.0f;
    float x = -5 + 9 * t, y = -1.5f + 5 * t + 1.5f * 4 * t * (1 - t);
    pts += (i ? ", [" : "[") + std::to_string(x) + ", " + std::to_string(y) + "]";
  }
  return pts;
}

std::string Scene() {
  return R"({"objects": [
  {"name": "Camera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "size": 5, "background": "#1B2233"}]},
  {"name": "Sky", "components": [
     {"type": "SpriteRenderer", "picture": "sky", "size": [18, 10], "sortingLayer": "Background"}]},
  {"name": "Tower", "position": [4, -3],
   "components": [{"type": "SpriteRenderer", "picture": "tile", "size": [1.5, 5], "color": [0.9, 0.5, 0.3, 1]}]},
  {"name": "Player", "position": [-5, -1.5],
   "components": [{"type": "SpriteRenderer", "picture": "tile", "size": [1, 1], "color": [0.3, 0.6, 1, 1],
                   "sortingLayer": "Foreground"}]},
  {"name": "Web", "components": [{"type": "LineRenderer", "points": [)" + WebPoints() + R"(],
     "startWidth": 0.12, "endWidth": 0.04, "startColor": [1, 1, 1, 1], "endColor": [0.8, 0.9, 1, 0.8]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Score", "components": [
       {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
        "anchoredPosition": [0, -30], "sizeDelta": [800, 140]},
       {"type": "Text", "text": "128", "fontSize": 110, "outline": true, "effectColor": [0, 0, 0, 0.8],
        "effectSize": 4}]},
    {"name": "Challenge", "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
        "anchoredPosition": [40, -50], "sizeDelta": [420, 50]},
       {"type": "Panel", "color": [0, 0, 0, 0.5]}],
     "children": [{"name": "Fill", "components": [
       {"type": "Image", "color": "#4FD16A", "fillAmount": 0.5}]}]},
    {"name": "Pause", "components": [
       {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
        "anchoredPosition": [-40, -40], "sizeDelta": [120, 120]},
       {"type": "Image", "color": "#FFFFFFCC"},
       {"type": "Button"}]},
    {"name": "Continue", "components": [
       {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
        "anchoredPosition": [0, 60], "sizeDelta": [520, 150]},
       {"type": "Image", "color": "#FF8C00"},
       {"type": "Button", "interactable": false}],
     "children": [{"name": "Label", "components": [
       {"type": "Text", "text": "Continue", "fontSize": 70, "color": "#2A1400"}]}]}]}
]})";
}

std::filesystem::path ReferencePath() {
  return std::filesystem::path(SKYSWING_SOURCE_DIR) / "tests/platform/ui/reference/interface_scene.png";
}

using InterfaceScene = SceneFixture;

TEST_F(InterfaceScene, DrawsOverTheWorldAndMatchesItsReferencePicture) {
  UseScreen(960, 540);
  WritePicture("tile.png", Tile());
  WritePicture("sky.png", Sky());
  LoadScene("InterfaceTest", Scene());
  engine_->Frame(0.02f);
  Image shot = Capture();
  SaveImage((std::filesystem::temp_directory_path() / "skyswing_ui_scene.png").string(), shot);
  if (std::getenv("SKYSWING_UPDATE_REFERENCES")) {
    ASSERT_TRUE(SaveImage(ReferencePath().string(), shot));
  }

  // Half a screen pixel per reference pixel. The bar's track is 210 pixels
  // from x = 20: filled green to x = 125, the sky through the dark track after.
  const int barY = 540 - 25 - 12;
  EXPECT_TRUE(Near(RgbAt(shot, 60, barY), ToRgb(Color::FromBytes(0x4F, 0xD1, 0x6A)))) << RgbAt(shot, 60, barY);
  EXPECT_FALSE(Near(RgbAt(shot, 180, barY), ToRgb(Color::FromBytes(0x4F, 0xD1, 0x6A)), 40));
  // The disabled button (260x75 from x = 350, y = 30) is dimmed: darker than
  // its own orange, whatever the world beneath.
  const Rgb dimmed = RgbAt(shot, 356, 40);
  EXPECT_LT(dimmed.r, 255 * 0.78 + 1) << dimmed;

  Image reference;
  ASSERT_TRUE(LoadImage(ReferencePath().string(), reference)) << "no reference picture";
  ImageDiff diff = CompareImages(shot, reference, 3);
  EXPECT_LE(diff.pixelsOver, shot.width * shot.height / 1000) << "max channel difference " << diff.maxDelta;
  EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

}  // namespace
}  // namespace sky::test
