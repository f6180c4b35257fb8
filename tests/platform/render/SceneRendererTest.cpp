// The world pass: what the camera sees, in layer and order, compared with a
// reference picture; sorting rules; effects and trails.

#include <cmath>
#include <cstdlib>
#include <string>

#include "SceneFixture.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Trail.h"
#include "platform/time/Time.h"

namespace sky::test {
namespace {

using SceneTest = SceneFixture;

// A white tile with a dark rim and a darker top half: shows tint, rotation and flips.
Image Tile() {
  // Rows count from the bottom, so the notch covers x and y from 21 to 28, just inside the
  // three-pixel rim. It lies in one corner only, so either flip moves it visibly. The rim test
  // comes first, which keeps the notch from cutting into the rim.
  return MakeImage(32, 32, [](int x, int y) {
    bool rim = x < 3 || y < 3 || x > 28 || y > 28;
    if (rim) return Color{0.15f, 0.15f, 0.15f, 1};
    if (x > 20 && y > 20) return Color{1, 1, 1, 0.0f};  // a see-through notch at the top-right
    return y > 16 ? Color{0.7f, 0.7f, 0.7f, 1} : kWhite;
  });
}

// A sky from deep blue at the top to pale at the bottom.
Image Sky() {
  // Dividing by 63, the index of the last row, makes f exactly 0 at the bottom and 1 at the top.
  // The colour runs from (0.55, 0.7, 0.95) up to (0.15, 0.3, 0.7).
  return MakeImage(4, 64, [](int, int y) {
    float f = y / 63.0f;
    return Color{0.55f - 0.4f * f, 0.7f - 0.4f * f, 0.95f - 0.25f * f, 1};
  });
}

// The web's shape: 20 points on an arc from the character up to an anchor.
std::string CurvePoints() {
  std::string pts;
  for (int i = 0; i < 20; ++i) {
    float t = i / 19.0f;
    // The two minus signs cancel, so the curve bulges above the straight line: at t = 0.5 the line
    // is at y = 0 and the bulge adds 4 * 0.25 * 1.2 = 1.2. The ends stay at (-6, -3) and (5, 3).
    float x = -6 + 11 * t, y = -3 + 6 * t - 4 * t * (1 - t) * -1.2f;
    // The first point gets no leading comma, so the result fits straight between JSON brackets.
    pts += (i ? ", [" : "[") + std::to_string(x) + ", " + std::to_string(y) + "]";
  }
  return pts;
}

// Leaves the objects array open after a comma: a test must append at least one object and then
// close it with ]}. Size 5 is half the visible height, so ten units fill the screen from top to
// bottom. That is 10 pixels a unit at 200 x 100 and 5 at 100 x 50.
const char* kSceneHeader = R"({"objects": [
  {"name": "Camera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "size": 5, "background": "#1B2233"}]},
)";

// At 480 x 270 a unit is 27 pixels, and the 18 x 10 sky just covers the view of about 17.8 x 10
// units. Red and Blue overlap, and Red has the higher order although it is created first, so order
// has to beat creation here. The tile is named both with and without its extension, and both names
// must find the same file.
std::string TestScene() {
  return std::string(kSceneHeader) + R"(
  {"name": "Sky", "position": [0, 0],
   "components": [{"type": "SpriteRenderer", "picture": "sky", "size": [18, 10], "sortingLayer": "Background"}]},
  {"name": "Hill", "position": [4, -4],
   "components": [{"type": "SpriteRenderer", "size": [8, 3], "color": [0.2, 0.35, 0.25, 1], "sortingLayer": "Background", "sortingOrder": 1}]},
  {"name": "Red", "position": [-3, 1],
   "components": [{"type": "SpriteRenderer", "picture": "tile", "size": [2.5, 2.5], "color": [1, 0.3, 0.3, 1], "sortingOrder": 2}]},
  {"name": "Blue", "position": [-2, 0.2], "rotation": 30,
   "components": [{"type": "SpriteRenderer", "picture": "tile", "size": [2.5, 2.5], "color": [0.3, 0.5, 1, 0.85], "sortingOrder": 1}]},
  {"name": "Green", "position": [3, 1.5], "scale": [1.5, 1],
   "components": [{"type": "SpriteRenderer", "picture": "tile.png", "size": [2, 2], "color": [0.4, 1, 0.4, 1], "flipX": true, "flipY": true}]},
  {"name": "Box", "position": [0.5, -2.5],
   "components": [{"type": "SpriteRenderer", "size": [3, 1], "color": [1, 0.8, 0.2, 0.75], "sortingLayer": "Foreground"}]},
  {"name": "Web",
   "components": [{"type": "LineRenderer", "points": [)" + CurvePoints() + R"(],
     "startWidth": 0.5, "endWidth": 0.08, "startColor": [1, 1, 1, 1], "endColor": [1, 0.2, 0.8, 1], "sortingOrder": 5}]}
]})";
}

// Lies in the source tree rather than the scratch folder, so an update run overwrites the stored
// picture itself.
std::filesystem::path ReferencePath() {
  return std::filesystem::path(SKYSWING_SOURCE_DIR) / "tests/platform/render/reference/scene.png";
}

TEST_F(SceneTest, TestSceneMatchesItsReferencePicture) {
  UseScreen(480, 270);
  // The pictures go to disk before the scene that names them is loaded and drawn.
  WritePicture("tile.png", Tile());
  WritePicture("sky.png", Sky());
  LoadScene("RenderTest", TestScene());
  engine_->Frame(0.02f);
  Image shot = Capture();
  // For a look by eye, and to refresh the reference when the drawing changes on purpose.
  SaveImage((std::filesystem::temp_directory_path() / "skyswing_render_scene.png").string(), shot);
  // Setting the variable to anything counts, even to an empty value. The shot is then read back
  // below as its own reference, so such a run can't reveal a changed drawing.
  if (std::getenv("SKYSWING_UPDATE_REFERENCES")) {
    ASSERT_TRUE(SaveImage(ReferencePath().string(), shot));
  }
  Image reference;
  ASSERT_TRUE(LoadImage(ReferencePath().string(), reference)) << "no reference picture";
  // The check below allows 480 * 270 / 1000, rounded down to 129 pixels, to differ by more than
  // the 3 given here.
  ImageDiff diff = CompareImages(shot, reference, 3);
  // Software drawing is exact; the tolerance only absorbs rounding of another SDL build.
  EXPECT_LE(diff.pixelsOver, shot.width * shot.height / 1000) << "max channel difference " << diff.maxDelta;
  // A scene that looks right but logged a complaint still fails.
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(SceneTest, LayerComesBeforeOrderAndOrderBeforeCreation) {
  UseScreen(200, 100);
  // Overlapping boxes, created front-most first: only sorting puts them right.
  LoadScene("Sorting", std::string(kSceneHeader) + R"(
    {"name": "Front", "components": [{"type": "SpriteRenderer", "size": [2, 2], "color": [1, 0, 0, 1], "sortingLayer": "Foreground", "sortingOrder": -5}]},
    {"name": "High", "components": [{"type": "SpriteRenderer", "size": [4, 4], "color": [0, 1, 0, 1], "sortingOrder": 10}]},
    {"name": "Low", "components": [{"type": "SpriteRenderer", "size": [6, 6], "color": [0, 0, 1, 1], "sortingOrder": 3}]},
    {"name": "Back", "components": [{"type": "SpriteRenderer", "size": [8, 8], "color": [1, 1, 0, 1], "sortingLayer": "Background", "sortingOrder": 99}]},
    {"name": "TieA", "position": [7, 0], "components": [{"type": "SpriteRenderer", "size": [1, 1], "color": [1, 1, 1, 1]}]},
    {"name": "TieB", "position": [7, 0], "components": [{"type": "SpriteRenderer", "size": [1, 1], "color": [0, 1, 1, 1]}]}
  ]})");
  engine_->Frame(0.02f);
  Image img = Capture();
  // 10 pixels a unit; the camera at the origin is the centre (100, 50).
  EXPECT_EQ(RgbAt(img, 100, 50), ToRgb(kRed));     // Foreground over Default at any order
  // The probes step outwards past one box edge at a time. 18 pixels is 1.8 units, beyond Front's
  // half size of 1 but inside High's 2; at 28 pixels only Low and Back remain, and at 38 only
  // Back.
  EXPECT_EQ(RgbAt(img, 100, 68), ToRgb(kGreen));   // order 10 over order 3
  EXPECT_EQ(RgbAt(img, 100, 78), ToRgb(kBlue));    // Default over Background at order 99
  EXPECT_EQ(RgbAt(img, 100, 88), ToRgb(kYellow));
  // Seven units to the right is outside Back's half width of 4, so only the two tied boxes lie
  // here.
  EXPECT_EQ(RgbAt(img, 170, 50), (Rgb{0, 255, 255}));  // equal layer and order: the later one on top
}

// A tint taken in part lights the picture without repainting it: share 1
// multiplies fully, 0 leaves the picture's colours, the alpha always counts.
TEST_F(SceneTest, ATintTakenInPartMovesThePictureOnlyThatFarTowardsIt) {
  UseScreen(200, 100);
  LoadScene("Tints", std::string(kSceneHeader) + R"(
    {"name": "Full", "position": [-6, 0], "components": [{"type": "SpriteRenderer", "size": [3, 3], "color": [0.2, 0.6, 1, 1]}]},
    {"name": "Half", "position": [0, 0], "components": [{"type": "SpriteRenderer", "size": [3, 3], "color": [0.2, 0.6, 1, 1], "tintShare": 0.5}]},
    {"name": "None", "position": [6, 0], "components": [{"type": "SpriteRenderer", "size": [3, 3], "color": [0.2, 0.6, 1, 0.5], "tintShare": 0}]}
  ]})");
  engine_->Frame(0.02f);
  Image img = Capture();
  // The share moves each factor from 1 towards the tint. In full, red is 0.2 * 255 = 51. At 0.5
  // the red factor is 1 - 0.8 * 0.5 = 0.6, giving 153, and the green factor is 0.8, giving 204. At
  // 0 the box stays white and only its alpha works: red becomes (255 + 27) / 2 = 141.
  EXPECT_TRUE(Near(RgbAt(img, 40, 50), (Rgb{51, 153, 255}))) << RgbAt(img, 40, 50);
  EXPECT_TRUE(Near(RgbAt(img, 100, 50), (Rgb{153, 204, 255}))) << RgbAt(img, 100, 50);
  // White at half alpha over the background (#1B2233).
  EXPECT_TRUE(Near(RgbAt(img, 160, 50), (Rgb{141, 145, 153}))) << RgbAt(img, 160, 50);
}

TEST_F(SceneTest, UnknownLayerLogsOnceAndDrawsWithDefault) {
  UseScreen(200, 100);
  LoadScene("Layers", std::string(kSceneHeader) + R"(
    {"name": "A", "components": [{"type": "SpriteRenderer", "size": [2, 2], "color": [1, 0, 0, 1], "sortingLayer": "Clouds", "sortingOrder": 1}]},
    {"name": "B", "components": [{"type": "SpriteRenderer", "size": [4, 4], "color": [0, 1, 0, 1]}]}
  ]})");
  // Several frames, because a warning raised on each draw would leave three lines instead of one.
  for (int i = 0; i < 3; ++i) engine_->Frame(0.02f);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_EQ(LogLines()[0], "Unknown sorting layer Clouds, drawn with Default");
  // B is larger, created later and also covers the centre, so red here means A was neither dropped
  // nor sent behind the Default layer.
  EXPECT_EQ(RgbAt(Capture(), 100, 50), ToRgb(kRed));  // order 1 in Default, over B
}

// Runs without the fixture, so it has to silence the log and restore it by itself.
TEST(SortingTest, LayersOrdersAndTiesInOneRule) {
  SetLogSink(LogSink::None);
  SortingLayers layers;
  EXPECT_LT(layers.IndexOf("Background"), layers.IndexOf("Default"));
  EXPECT_LT(layers.IndexOf("Default"), layers.IndexOf("Foreground"));
  const std::string custom[] = {"Far", "Near"};
  layers.SetLayers(custom);
  // The custom list leaves Default out; it is added at the end, so the given names keep their own
  // indices and the fallback layer still has a place.
  EXPECT_EQ(layers.names().back(), "Default");
  EXPECT_EQ(layers.IndexOf("Near"), 1);

  // The three numbers are layer, order and sequence. Layer 0 gives item 4 (order -1), then 1 and
  // 3, which tie at order 5 and fall back to sequence. Layer 1 gives 2, and layer 2 gives 5 (order
  // -9) before 0.
  std::vector<DrawItem> items = {{2, 0, 0}, {0, 5, 1}, {1, -3, 2}, {0, 5, 3}, {0, -1, 4}, {2, -9, 5}};
  SortDrawItems(items);
  std::vector<int> order;
  for (const auto& i : items) order.push_back(i.sequence);
  EXPECT_EQ(order, (std::vector<int>{4, 1, 3, 2, 5, 0}));
  SetLogSink(LogSink::StandardError);
}

TEST_F(SceneTest, NoActiveCameraClearsToBlackAndStillRunsTheOverlay) {
  UseScreen(100, 50);
  int overlayCalls = 0;
  renderer_->scene().SetOverlayPass([&](RenderDevice& d, Engine&) {
    ++overlayCalls;
    d.FillRect({0, 0, 10, 10}, kWhite);
  });
  LoadScene("Empty", R"({"objects": [{"name": "S", "components": [{"type": "SpriteRenderer", "color": [1, 0, 0, 1]}]}]})");
  engine_->Frame(0.02f);
  Image img = Capture();
  // A missing camera must neither skip the overlay nor make it run twice in the one frame.
  EXPECT_EQ(overlayCalls, 1);
  // Black rather than red: without a camera the sprite at the origin is left out too.
  EXPECT_EQ(RgbAt(img, 50, 25), ToRgb(kBlack));
  EXPECT_EQ(RgbAt(img, 5, 5), ToRgb(kWhite));
}

TEST_F(SceneTest, OverlayDrawsOverTheWorld) {
  UseScreen(100, 50);
  renderer_->scene().SetOverlayPass([](RenderDevice& d, Engine&) { d.FillRect({45, 20, 10, 10}, kBlue); });
  LoadScene("Over", std::string(kSceneHeader) + R"(
    {"name": "S", "components": [{"type": "SpriteRenderer", "size": [4, 4], "color": [1, 0, 0, 1], "sortingLayer": "Foreground", "sortingOrder": 1000}]}]})");
  engine_->Frame(0.02f);
  Image img = Capture();
  // The sprite spans 40 to 60 across and 15 to 35 down, the overlay 45 to 55 and 20 to 30. The
  // probe at 42 therefore shows that the sprite really was drawn beside the overlay, which even
  // order 1000 in Foreground doesn't cover.
  EXPECT_EQ(RgbAt(img, 50, 25), ToRgb(kBlue));
  EXPECT_EQ(RgbAt(img, 42, 25), ToRgb(kRed));
}

TEST_F(SceneTest, HiddenObjectsAndDisabledRenderersDrawNothing) {
  UseScreen(100, 50);
  LoadScene("Hidden", std::string(kSceneHeader) + R"(
    {"name": "Off", "active": false, "components": [{"type": "SpriteRenderer", "size": [4, 4], "color": [1, 0, 0, 1]}]},
    {"name": "Dis", "components": [{"type": "SpriteRenderer", "enabled": false, "size": [4, 4], "color": [0, 1, 0, 1]}]}
  ]})");
  engine_->Frame(0.02f);
  // Either sprite would cover the centre if it were drawn, so finding the camera's background
  // colour there rules out both.
  EXPECT_EQ(RgbAt(Capture(), 50, 25), (Rgb{0x1B, 0x22, 0x33}));
}

TEST_F(SceneTest, ScreenshotAskedBeforeDrawingSavesTheNextFrame) {
  UseScreen(100, 50);
  LoadScene("Shot", std::string(kSceneHeader) + R"(
    {"name": "S", "components": [{"type": "SpriteRenderer", "size": [2, 2], "color": [1, 0, 0, 1]}]}]})");
  engine_->Frame(0.02f);
  renderer_->Present();  // as a window does after each frame
  auto path = (assets_ / "share.png").string();
  // True means that the request was accepted, not that the file exists. The file is there only
  // after the next frame, so a caller must not open it straight away.
  EXPECT_TRUE(renderer_->SaveScreenshot(path));
  EXPECT_FALSE(std::filesystem::exists(path));
  engine_->Frame(0.02f);
  Image saved;
  ASSERT_TRUE(LoadImage(path, saved));
  EXPECT_EQ(RgbAt(saved, 50, 25), ToRgb(kRed));
}

// --- effects ---

TEST_F(SceneTest, ParticleEffectBurstsEmitsAgesAndStops) {
  UseScreen(100, 50);
  LoadScene("Fx", std::string(kSceneHeader) + R"(
    {"name": "Fx", "position": [1, 2], "components": [{"type": "ParticleEffect", "burst": 5, "emitRate": 50,
      "lifetime": 0.5, "speed": 0, "startSize": 1, "endSize": 0, "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0],
      "maxParticles": 20}]}]})");
  auto& fx = *engine_->Find("Fx")->GetComponent<ParticleEffect>();
  engine_->Frame(0.02f);  // scene start plays: the burst, then one frame of emission
  // Five from the burst plus 50 * 0.02 = 1 emitted.
  EXPECT_EQ(fx.particles().size(), 6u);
  EXPECT_EQ(fx.particles()[0].position, (Vec2{1, 2}));
  // The burst particle has aged one frame, 0.02 of its 0.5 seconds, so its size has gone from 1 to
  // 0.96.
  EXPECT_NEAR(fx.SizeAt(fx.particles()[0]), 1 - 0.02f / 0.5f, 1e-4f);
  for (int i = 0; i < 5; ++i) engine_->Frame(0.02f);
  EXPECT_EQ(fx.particles().size(), 11u) << "50 a second";
  // Ten more would make 21, and the oldest are only 0.32 seconds old by the end, so it is the cap
  // and not expiry that holds the count at 20.
  for (int i = 0; i < 10; ++i) engine_->Frame(0.02f);
  EXPECT_EQ(fx.particles().size(), 20u) << "capped at maxParticles";
  fx.Stop();
  // Thirty frames are 0.6 seconds, longer than the 0.5 a particle lives, so even one emitted just
  // before the stop is gone.
  for (int i = 0; i < 30; ++i) engine_->Frame(0.02f);
  EXPECT_TRUE(fx.particles().empty()) << "every particle lived out its lifetime";
  // A handmade particle whose age equals the lifetime must show exactly the end colour.
  Color late = fx.ColorAt({{}, {}, 0.5f});
  EXPECT_EQ(late, (Color{0, 0, 1, 0}));
}

TEST_F(SceneTest, ParticlesStopAtTimeScaleZeroAndDrawOnTheirLayer) {
  UseScreen(100, 50);
  LoadScene("Fx", std::string(kSceneHeader) + R"(
    {"name": "Cover", "components": [{"type": "SpriteRenderer", "size": [4, 4], "color": [0, 1, 0, 1], "sortingOrder": 5}]},
    {"name": "Fx", "components": [{"type": "ParticleEffect", "burst": 1, "emitRate": 0, "lifetime": 10, "speed": 0,
      "startSize": 2, "endSize": 2, "startColor": [1, 0, 0, 1], "endColor": [1, 0, 0, 1], "sortingLayer": "Foreground"}]}]})");
  // Set before the first frame, so the burst at scene start has to happen even though time stands
  // still.
  engine_->time().SetTimeScale(0);
  for (int i = 0; i < 5; ++i) engine_->Frame(0.02f);
  auto& fx = *engine_->Find("Fx")->GetComponent<ParticleEffect>();
  ASSERT_EQ(fx.particles().size(), 1u);
  EXPECT_EQ(fx.particles()[0].age, 0);
  // Cover has the higher order, so only the particle's Foreground layer can put it on top.
  EXPECT_EQ(RgbAt(Capture(), 50, 25), ToRgb(kRed));
}

TEST_F(SceneTest, TrailFollowsItsObjectAndForgetsOldPoints) {
  UseScreen(100, 50);
  LoadScene("Tr", std::string(kSceneHeader) + R"(
    {"name": "Mover", "components": [{"type": "Trail", "time": 0.1, "minVertexDistance": 0.05,
      "startWidth": 0.5, "endWidth": 0, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0]}]}]})");
  GameObject& mover = *engine_->Find("Mover");
  auto& trail = *mover.GetComponent<Trail>();
  // Steps of 0.5 are well over the minimum distance of 0.05, so each of the four frames adds a
  // point, starting with the one at the origin.
  for (int i = 0; i < 4; ++i) {
    mover.transform().SetPosition({i * 0.5f, 0, 0});
    engine_->Frame(0.02f);
  }
  EXPECT_EQ(trail.points().size(), 4u);
  // The oldest point is 0.08 seconds old after this frame, still within the trail's 0.1, so none
  // drops out yet.
  engine_->Frame(0.02f);  // standing still: no new point
  EXPECT_EQ(trail.points().size(), 4u);
  // By the end of this loop the newest moving point is seven frames old, 0.14 seconds, which is
  // past the trail's 0.1.
  for (int i = 0; i < 6; ++i) engine_->Frame(0.02f);
  EXPECT_LE(trail.points().size(), 1u) << "points older than the trail's time are gone";
  // Records three times the capacity directly, with the points a unit apart so that the minimum
  // distance rejects none. The count must stop at the limit instead of growing.
  for (int i = 0; i < 3 * Trail::kMaxPoints; ++i) trail.Record({i * 1.0f, 0}, 100);
  EXPECT_EQ(trail.points().size(), static_cast<std::size_t>(Trail::kMaxPoints));
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

// --- bodies drawn between physics steps ---

// A camera script: takes the player's physics position in its per-frame work.
class Follow : public Component {
 public:
  // Copies x only and holds y at 0 and z at -10. The physics position moves in whole steps, so
  // this camera jumps with it unless the renderer corrects the view. With no tagged object the
  // camera stays where it is.
  void OnFrame() override {
    if (GameObject* p = engine().FindWithTag("Player")) transform().SetPosition({p->transform().position().x, 0, -10});
  }
};

class SmoothTest : public SceneFixture {
 protected:
  // The base SetUp must run first, since it makes the engine and registers the platform types. The
  // velocity is set after the first frame, so each test begins with a body just starting to move,
  // at 10 units a second and with no gravity to bend its path.
  void SetUp() override {
    SceneFixture::SetUp();
    registry_.Add<Follow>("Follow");
    UseScreen(200, 100);
    LoadScene("Smooth", std::string(kSceneHeader) + R"(
      {"name": "Ball", "components": [{"type": "Body", "gravityScale": 0}, {"type": "BoxShape", "size": [1, 1]},
        {"type": "SpriteRenderer", "size": [1, 1], "color": [1, 0, 0, 1]}],
       "children": [{"name": "Face", "position": [0, 1], "components": [{"type": "SpriteRenderer", "size": [0.2, 0.2]}]}]}]})");
    ball_ = engine_->Find("Ball");
    engine_->Frame(0.02f);  // scene start
    ball_->GetComponent<Body>()->SetVelocity({10, 0});
  }
  // Adds the shift the renderer gives the object to its physics position. The shift comes from
  // drawing, so call this after a frame has run.
  float DrawnX(const GameObject& o) { return o.transform().position().x + renderer_->scene().DrawOffset(o).x; }

  GameObject* ball_ = nullptr;
};

TEST_F(SmoothTest, DrawnMotionAdvancesEveryFrameAt60And120Hz) {
  // The 60 Hz round continues with the same ball, which is already moving by then.
  for (double hz : {120.0, 60.0}) {
    SCOPED_TRACE(hz);
    float frame = static_cast<float>(1 / hz);
    for (int i = 0; i < 4; ++i) engine_->Frame(frame);  // a body starting to move is drawn a step late
    float lastDrawn = DrawnX(*ball_), lastLogic = ball_->transform().position().x;
    bool logicStood = false, logicJumped = false;
    for (int i = 0; i < 24; ++i) {
      engine_->Frame(frame);
      float drawn = DrawnX(*ball_), logic = ball_->transform().position().x;
      // Drawn: the same step every frame (10 units a second), no judder.
      EXPECT_NEAR(drawn - lastDrawn, 10 * frame, 0.02f) << "frame " << i;
      // Logic: whole physics steps only.
      float moved = logic - lastLogic;
      // A physics step moves the ball 0.2 units, while a frame is worth 0.083 units at 120 Hz and
      // 0.167 at 60 Hz. Logic therefore stands on some frames and overshoots on others. The mark
      // for a jump is 0.103 or 0.187, both below one whole step.
      logicStood |= moved < 1e-4f;
      logicJumped |= moved > 10 * frame + 0.02f;
      // One step is 0.02 seconds at 10 units a second, or 0.2 units. Adding 1e-4 first keeps a
      // move of 0.19999 from leaving a remainder of nearly 0.2; moves of 0 and 0.2 both leave
      // about 1e-4.
      EXPECT_NEAR(std::fmod(moved + 1e-4f, 0.2f), 1e-4f, 2e-3f);
      // A child of the body moves with it as drawn.
      EXPECT_NEAR(DrawnX(*ball_->transform().Find("Face")) - drawn, 0, 1e-4f);
      lastDrawn = drawn;
      lastLogic = logic;
    }
    EXPECT_TRUE(logicStood || logicJumped) << "steps and frames should not line up";
  }
}

TEST_F(SmoothTest, AJumpIsDrawnAtOnceAndAPauseHoldsStill) {
  for (int i = 0; i < 5; ++i) engine_->Frame(1 / 60.0f);
  ball_->transform().SetPosition({-40, 0, 0});
  engine_->Frame(1 / 60.0f);
  // The tolerance leaves room for being drawn one step of 0.2 units behind. Blending from the old
  // place, some 40 units away, could miss by far more.
  EXPECT_NEAR(DrawnX(*ball_), ball_->transform().position().x, 0.25f) << "no slide from the old place";
  engine_->time().SetTimeScale(0);
  engine_->Frame(1 / 60.0f);
  // Taken after the first paused frame. From here on the drawn place must be exactly equal,
  // because even a tiny drift would show as creeping during a pause.
  float held = DrawnX(*ball_);
  for (int i = 0; i < 5; ++i) {
    engine_->Frame(1 / 60.0f);
    EXPECT_EQ(DrawnX(*ball_), held);
  }
}

TEST_F(SmoothTest, TheCameraFollowingATagMovesWithItsDrawnPosition) {
  ball_->SetTag("Player");
  GameObject& cam = *engine_->Find("Camera");
  // Follow puts the camera at the physics position, and this tag tells the renderer whose draw
  // offset the view should share. Without that the ball would shake around the centre as steps and
  // frames fall in and out of line.
  cam.GetComponent<Camera>()->followTag = "Player";
  cam.AddComponent<Follow>();
  for (int i = 0; i < 12; ++i) {
    engine_->Frame(1 / 60.0f);
    float viewX = renderer_->scene().view().center.x;
    EXPECT_NEAR(viewX, DrawnX(*ball_), 1e-3f) << "the ball stays at the centre of the screen as drawn";
  }
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

TEST_F(SceneTest, CameraComponentMapsFromItsObjectsPosition) {
  UseScreen(100, 50);
  // Written without the shared header, because the test needs its own camera position and size.
  LoadScene("Cam", R"({"objects": [{"name": "Camera", "position": [4, -2, -10],
    "components": [{"type": "Camera", "size": 3}]}]})");
  const Camera& cam = *engine_->Find("Camera")->GetComponent<Camera>();
  struct Screen {
    int w, h;
  };
  // No frame is run: the mapping takes the screen size as an argument and needs nothing drawn. The
  // visible height stays 6 units, from y = -5 to y = 1, at each of these shapes.
  for (Screen s : {Screen{1024, 768}, Screen{1920, 1080}, Screen{2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    Vec2 centre = cam.WorldToScreen({4, -2, 0}, s.w, s.h);
    EXPECT_NEAR(centre.x, s.w / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, s.h / 2.0f, 1e-3f);
    Vec2 top = cam.WorldToScreen({4, 1, 0}, s.w, s.h);  // size 3 above the camera: the top edge
    // Screen y counts up from the bottom here, so the top edge maps to the full height and (0, 0)
    // is the bottom-left corner.
    EXPECT_NEAR(top.y, s.h, 1e-3f);
    Vec3 corner = cam.ScreenToWorld({0, 0}, s.w, s.h);
    EXPECT_NEAR(corner.x, 4 - cam.VisibleWidth(s.w, s.h) / 2, 1e-4f);
    EXPECT_NEAR(corner.y, -5, 1e-4f);
  }
}

TEST_F(SceneTest, TheWebsHeldEndIsDrawnWithItsMovingHolder) {
  UseScreen(200, 100);
  LoadScene("Web", std::string(kSceneHeader) + R"(
    {"name": "Hero", "components": [{"type": "Body", "gravityScale": 0}, {"type": "BoxShape", "size": [0.5, 0.5]}],
     "children": [{"name": "Web", "components": [{"type": "LineRenderer", "points": [[0, 0], [3, 3]],
       "startWidth": 0.3, "endWidth": 0.3, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 1]}]}]}]})");
  GameObject& hero = *engine_->Find("Hero");
  auto& web = *hero.transform().Find("Web")->GetComponent<LineRenderer>();
  engine_->Frame(0.02f);
  // One step of 0.02 seconds at this speed is 1.2 units, or 12 pixels on this screen. That makes
  // the gap between the drawn and the physics position wide enough to test with single pixels.
  hero.GetComponent<Body>()->SetVelocity({-60, 0});
  for (int i = 0; i < 7; ++i) {
    engine_->Frame(1 / 60.0f);
    // The game moves the held end to the hero's (physics) position every frame.
    web.SetPosition(0, hero.transform().position());
  }
  engine_->Frame(1 / 60.0f);
  // The frame just run may have stepped the hero, so the held end is set again. Otherwise it could
  // lie a step behind and the pixel checks would look in the wrong place.
  web.SetPosition(0, hero.transform().position());
  Vec2 offset = renderer_->scene().DrawOffset(hero);
  ASSERT_GT(offset.x, 0.3f) << "the hero is drawn behind its physics position, enough to tell apart";
  // Draw again and look where the strip's held end lands: on the hero as drawn.
  renderer_->DrawFrame(*engine_);
  Image img = Capture();
  const CameraView& view = renderer_->scene().view();
  Vec2 drawnHero = view.WorldToScreen(hero.transform().position().xy() + offset);
  Vec2 physicsHero = view.WorldToScreen(hero.transform().position().xy());
  // The strip is 0.3 units wide, about three pixels, so its shifted end covers the hero's drawn
  // position. Beside the physics position nothing may be white, or the end was drawn without the
  // offset.
  EXPECT_EQ(RgbAt(img, static_cast<int>(drawnHero.x), static_cast<int>(drawnHero.y)), ToRgb(kWhite));
  EXPECT_NE(RgbAt(img, static_cast<int>(physicsHero.x) - 1, static_cast<int>(physicsHero.y)), ToRgb(kWhite));
  // The anchored far end stays where the game put it.
  Vec2 anchor = view.WorldToScreen({3, 3});
  // Goes two pixels back along the strip, because the anchor itself is on the strip's edge and
  // rounding could land just outside it. The direction is taken from the drawn hero, where the
  // strip begins.
  Vec2 inside = anchor - (anchor - drawnHero).Normalized() * 2;
  EXPECT_EQ(RgbAt(img, static_cast<int>(inside.x), static_cast<int>(inside.y)), ToRgb(kWhite));
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

// The leftmost column holding red, or -1.
int RedLeftEdge(const Image& img) {
  // Columns are scanned from the left and the first hit returns, so the result is the leftmost
  // one. The limits separate the red box from the background, whose red is only 27. If the box
  // left the screen, -1 would be 41 away from its resting edge and fail the shake test.
  for (int x = 0; x < img.width; ++x)
    for (int y = 0; y < img.height; ++y)
      if (RgbAt(img, x, y).r > 200 && RgbAt(img, x, y).g < 50) return x;
  return -1;
}

// A strike shakes what is drawn, never the camera (the play and the touches
// read its position), and the shake dies away in its time.
TEST_F(SceneTest, AStrikeShakesTheDrawnViewOnlyAndSettles) {
  UseScreen(100, 50);
  LoadScene("Shake", std::string(kSceneHeader) + R"(
    {"name": "Box", "components": [{"type": "SpriteRenderer", "size": [4, 4], "color": [1, 0, 0, 1]}]}]})");
  engine_->Frame(0.02f);
  // The box is 4 units wide, 20 pixels at 5 a unit, and centred on column 50, so at rest its left
  // edge is column 40.
  const int still = RedLeftEdge(Capture());
  ASSERT_EQ(still, 40);
  GameObject& camera = *engine_->Find("Camera");
  const Vec3 at = camera.transform().position();
  GameObject& strike = engine_->CreateObject("Strike");
  auto& shake = strike.AddComponent<CameraShake>();
  shake.amplitude = 1;  // 5 pixels at first on this screen
  shake.seconds = 0.3f;
  // Called after the fields are set, so whatever it reads from them is this test's amplitude and
  // time.
  shake.OnCreate();
  int moved = 0;
  for (int frame = 0; frame < 10; ++frame) {
    engine_->Frame(0.02f);
    int edge = RedLeftEdge(Capture());
    // Amplitude 1 is 5 pixels, and the sixth leaves room for rounding to whole pixels.
    EXPECT_LE(std::abs(edge - still), 6) << frame;
    // Keeps the largest shift, since a shaking view can be near its resting place on a single
    // frame.
    moved = std::max(moved, std::abs(edge - still));
    EXPECT_EQ(camera.transform().position(), at) << frame;
  }
  EXPECT_GE(moved, 2) << "the view shook";
  // The loop above covers 0.2 seconds, still within the shake. Six more frames reach 0.32, so the
  // edge must be back on its exact column.
  for (int frame = 0; frame < 6; ++frame) engine_->Frame(0.02f);
  EXPECT_EQ(RedLeftEdge(Capture()), still) << "settled after its 0.3 seconds";
}

}  // namespace
}  // namespace sky::test
