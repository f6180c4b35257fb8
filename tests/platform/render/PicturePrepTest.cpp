// Pictures made ahead on worker threads: the same pixels as made when first
// drawn, never drawn missing or at another screen's size, and a clean end
// with work still in flight.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LogLines.h"
#include "RenderFixture.h"
#include "platform/render/PicturePrep.h"
#include "platform/render/PictureWorkers.h"
#include "platform/render/ScenePictures.h"
#include "platform/render/SvgPicture.h"

namespace sky::test {
namespace {

// The step of pictures at their own size.
constexpr int kOne = PicturePrep::kStepsPerUnit;

// A rasteriser the test holds back: each call says it started, then waits
// until the test lets calls through. It makes a 1 x 1 surface whose width
// records the scale it was asked for (in quarters).
class HeldRasteriser {
 public:
  PicturePrep::Rasteriser Function() {
    return [this](const std::filesystem::path& file, float scale) -> SDL_Surface* {
      std::unique_lock lock(mutex_);
      calls_.push_back({file.filename().string(), std::this_thread::get_id()});
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
      return SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(scale * 4 + 0.5f), 1, 32, SDL_PIXELFORMAT_RGBA32);
    };
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Waits until `n` calls have started.
  void AwaitCalls(std::size_t n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return calls_.size() >= n; });
  }
  int CallsFor(const std::string& file) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.file == file; }));
  }
  std::thread::id ThreadOf(const std::string& file) {
    std::lock_guard lock(mutex_);
    for (const Call& c : calls_)
      if (c.file == file) return c.thread;
    return {};
  }

 private:
  struct Call {
    std::string file;
    std::thread::id thread;
  };
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Call> calls_;
  bool open_ = false;
};

// Lets the held calls through from another thread a moment later, so that
// the Take in this scope most likely starts while they are held (the
// outcome asked for is the same either way; nothing here is timed).
struct OpenLater {
  HeldRasteriser& r;
  std::jthread opener{[this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    r.Open();
  }};
};

TEST(PicturePrep, APictureTakenWhileItsWorkerMakesItIsWaitedForAndMadeOnce) {
  HeldRasteriser raster;
  PicturePrep prep(1, raster.Function(), kOne);
  prep.Request("a.svg");
  raster.AwaitCalls(1);  // the worker is making it
  PixelFacts a;
  {
    OpenLater open{raster};
    a = prep.Take("a.svg");
  }
  ASSERT_NE(a.argb, nullptr);
  EXPECT_EQ(a.argb->w, 4);
  EXPECT_EQ(raster.CallsFor("a.svg"), 1);
  SDL_FreeSurface(a.argb);
}

TEST(PicturePrep, APictureStillQueuedIsMadeByTheThreadThatAsksForIt) {
  HeldRasteriser raster;
  PicturePrep prep(1, raster.Function(), kOne);
  prep.Request("busy.svg");
  raster.AwaitCalls(1);  // the only worker is held on it
  prep.Request("b.svg");
  PixelFacts b;
  {
    OpenLater open{raster};
    b = prep.Take("b.svg");
  }
  ASSERT_NE(b.argb, nullptr);
  EXPECT_EQ(raster.ThreadOf("b.svg"), std::this_thread::get_id());
  // Its queue entry is skipped: made once. Taken, it is not queued again at this step.
  prep.Request("b.svg");
  EXPECT_TRUE(prep.WaitIdle(60));
  EXPECT_EQ(raster.CallsFor("b.svg"), 1);
  EXPECT_EQ(prep.readyCount(), 1u);  // busy.svg, made and waiting
  SDL_FreeSurface(b.argb);
}

TEST(PicturePrep, AScreenStepChangeWhileAWorkerRunsNeverGivesThePictureAtTheOldSize) {
  HeldRasteriser raster;
  PicturePrep prep(2, raster.Function(), kOne);
  prep.Request("sky.svg");
  prep.Request("done.svg");
  raster.AwaitCalls(2);
  prep.SetStep(2 * kOne);  // the window doubled its height meanwhile
  raster.Open();
  EXPECT_TRUE(prep.WaitIdle(60));
  EXPECT_EQ(prep.readyCount(), 0u);  // what was made at step 4 is gone
  PixelFacts sky = prep.Take("sky.svg");
  ASSERT_NE(sky.argb, nullptr);
  EXPECT_EQ(sky.argb->w, 8);
  EXPECT_EQ(raster.CallsFor("sky.svg"), 2);
  SDL_FreeSurface(sky.argb);
}

TEST(PicturePrep, EndingWithWorkQueuedAndRunningWaitsOnlyForTheRunningAndFreesEverything) {
  HeldRasteriser raster;
  auto prep = std::make_unique<PicturePrep>(2, raster.Function(), kOne);
  for (int i = 0; i < 20; ++i) prep->Request("p" + std::to_string(i) + ".svg");
  raster.AwaitCalls(2);
  {
    OpenLater open{raster};
    prep.reset();  // LeakSanitizer checks the surfaces of the two being made
  }
  int made = 0;
  for (int i = 0; i < 20; ++i) made += raster.CallsFor("p" + std::to_string(i) + ".svg");
  EXPECT_LT(made, 20);
}

TEST(PicturePrep, WithoutWorkersNothingIsMadeAheadAndTakeMakesItThen) {
  HeldRasteriser raster;
  raster.Open();
  PicturePrep prep(0, raster.Function(), kOne);
  bool ran = false;
  prep.Post([&] { ran = true; });
  prep.Request("a.svg");
  EXPECT_TRUE(prep.WaitIdle(0));
  EXPECT_FALSE(ran);
  EXPECT_EQ(raster.CallsFor("a.svg"), 0);
  PixelFacts a = prep.Take("a.svg");
  ASSERT_NE(a.argb, nullptr);
  EXPECT_EQ(raster.ThreadOf("a.svg"), std::this_thread::get_id());
  SDL_FreeSurface(a.argb);
}

TEST(PicturePrep, PicturesAskedForLongAgoAndNeverTakenAreDroppedAndMadeAgainIfAsked) {
  HeldRasteriser raster;
  raster.Open();
  PicturePrep prep(2, raster.Function(), kOne);
  prep.Request("old.svg", 1);
  prep.Request("new.svg", 5);
  prep.Request("both.svg", 1);
  prep.Request("both.svg", 4);  // asked again later: the latest counts
  ASSERT_TRUE(prep.WaitIdle(60));
  prep.DropAskedBefore(3);
  EXPECT_EQ(prep.readyCount(), 2u);
  for (const char* file : {"old.svg", "new.svg", "both.svg"}) {
    PixelFacts p = prep.Take(file);
    ASSERT_NE(p.argb, nullptr) << file;
    SDL_FreeSurface(p.argb);
  }
  EXPECT_EQ(raster.CallsFor("old.svg"), 2);  // dropped, so made again when asked
  EXPECT_EQ(raster.CallsFor("new.svg"), 1);
  EXPECT_EQ(raster.CallsFor("both.svg"), 1);
}

// --- pictures held packed while they wait ---

// An ARGB8888 surface w x h whose pixel (x, y) is pixel(x, y).
template <class F>
SDL_Surface* Pattern(int w, int h, F pixel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = pixel(x, y);
  return s;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch, a->w * 4))
      return false;
  return true;
}

TEST(PackedPixels, FlatPicturesComeBackExactlyAndSmallOthersAreLeftAsTheyAre) {
  struct Case {
    const char* what;
    int w, h;
    std::function<Uint32(int, int)> pixel;
    bool packs;
  };
  const std::vector<Case> cases = {
      {"one colour", 40, 30, [](int, int) { return 0xFF3366CCu; }, true},
      // A disc with a soft rim over clear pixels: a run or three a row.
      {"disc with soft rim", 64, 48,
       [](int x, int y) {
         const float d = std::hypot(x - 32.0f, y - 24.0f);
         const auto a = static_cast<Uint32>(std::clamp((20.0f - d) * 128.0f, 0.0f, 255.0f));
         return a << 24 | 0x00FFEEDDu;
       },
       true},
      {"a colour a row (a sky)", 50, 40, [](int, int y) { return 0xFF000000u | static_cast<Uint32>(y * 5); }, true},
      {"runs ending at every row's end", 28, 5, [](int x, int y) { return x < 12 + y % 3 ? 0xFF0000FFu : 0x80FF0000u; }, true},
      {"one row", 90, 1, [](int x, int) { return x < 45 ? 0u : 0xFFFFFFFFu; }, true},
      // A run a row at the least: a column never gets smaller.
      {"one pixel wide", 1, 60, [](int, int y) { return y < 30 ? 0u : 0xFFFFFFFFu; }, false},
      {"a new colour every pixel", 33, 17, [](int x, int y) { return 0xFF000000u | static_cast<Uint32>(x * 131 + y * 7); }, false},
      {"a checker", 20, 20, [](int x, int y) { return (x + y) % 2 ? 0xFF000000u : 0xFFFFFFFFu; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* picture = Pattern(c.w, c.h, c.pixel);
    const PackedPixels packed = Pack(picture);
    EXPECT_EQ(!packed.empty(), c.packs);
    if (!packed.empty()) {
      EXPECT_LE(packed.bytes(), static_cast<std::size_t>(c.w) * c.h * 2);  // half its pixels' bytes at most
      SDL_Surface* back = Unpack(packed);
      EXPECT_TRUE(SamePixels(picture, back));
      SDL_FreeSurface(back);
    }
    SDL_FreeSurface(picture);
  }
  EXPECT_TRUE(Pack(nullptr).empty());
  EXPECT_EQ(Unpack(PackedPixels{}), nullptr);
}

TEST(PackedPixels, RunsThatDoNotFillTheirRowsNeverWritePastThem) {
  PackedPixels torn{4, 2, {9, 0xFF112233u, 1, 0xFF445566u}};  // a run longer than the row, then too few
  SDL_Surface* s = Unpack(torn);
  ASSERT_NE(s, nullptr);
  const auto* px = static_cast<const Uint32*>(s->pixels);
  const int stride = s->pitch / 4;
  for (int x = 0; x < 4; ++x) EXPECT_EQ(px[x], 0xFF112233u);
  EXPECT_EQ(px[stride], 0xFF445566u);
  for (int x = 1; x < 4; ++x) EXPECT_EQ(px[stride + x], 0u);  // clear where the runs ran out
  SDL_FreeSurface(s);
}

TEST(PicturePrep, APictureMadeAheadWaitsPackedAndIsTakenWithItsPixelsWhole) {
  auto flat = [](const std::filesystem::path&, float) {
    return Pattern(300, 200, [](int x, int y) { return x < 100 ? 0u : y < 50 ? 0xFF2060A0u : 0xFFF0C040u; });
  };
  PicturePrep prep(1, flat, kOne);
  prep.Request("flat.svg");
  ASSERT_TRUE(prep.WaitIdle(60));
  EXPECT_EQ(prep.readyCount(), 1u);
  EXPECT_LT(prep.readyBytes(), 300u * 200 * 4 / 50);
  PixelFacts taken = prep.Take("flat.svg");
  SDL_Surface* expected = flat("", 1);
  EXPECT_TRUE(SamePixels(taken.argb, expected));
  EXPECT_TRUE(taken.packed.empty());
  EXPECT_FALSE(taken.coverage.opaque);
  SDL_FreeSurface(expected);
  SDL_FreeSurface(taken.argb);
}

// --- a scene's list of pictures ---

class ScenePicturesTest : public RenderFixture {
 protected:
  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((assets_ / file).parent_path());
    std::ofstream(assets_ / file) << text;
  }
  void Svg(const std::string& name) {
    Write("pictures/" + name + ".svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#00ff00"/></svg>)");
  }
  std::set<std::string> Names(const std::string& scene) {
    std::set<std::string> names;
    for (auto p : ScenePictures(assets_, scene)) {
      EXPECT_EQ(p.extension(), ".svg");
      names.insert(p.replace_extension().lexically_relative(assets_ / "pictures").generic_string());
    }
    return names;
  }
};

TEST_F(ScenePicturesTest, TheListFollowsTemplatesAndControllersAndKeepsOnlyPicturesThatExist) {
  for (const char* n : {"Sky", "Hero", "HeroRun", "HeroJump", "Crate", "ui/Button", "Unused", "Coin"}) Svg(n);
  Write("pictures/Gem.png", "not a vector picture");
  Write("scenes/Level.json", R"({"objects": [
    {"name": "Sky", "components": [{"type": "SpriteRenderer", "picture": "Sky"}]},
    {"name": "Hero", "template": "Hero"},
    {"name": "Label", "components": [{"type": "Text", "text": "Crate"}]},
    {"name": "Far", "components": [{"type": "SpriteRenderer", "picture": "../outside"}]},
    {"name": "Prize", "components": [{"type": "Spawner", "prefab": "Missing", "icon": "Gem", "button": "ui/Button.svg"}]}]})");
  Write("templates/Hero.json", R"({"object": {"name": "Hero", "components": [
    {"type": "SpriteRenderer", "picture": "Hero"}, {"type": "Animator", "controller": "Hero"}],
    "children": [{"name": "Coin", "template": "Coin"}]}})");
  Write("templates/Coin.json", R"({"object": {"name": "Coin", "template": "Coin"}})");  // names itself: read once
  Write("anim/Hero.json", R"({"states": [{"name": "Run", "frames": [{"time": 0, "picture": "*Run"}, {"time": 1, "picture": "*Jump"}]},
    {"name": "Crash", "frames": [{"time": 0, "picture": "*Crash"}]}]})");
  // Any text naming a picture counts (a hint may over-ask; "Crate" here);
  // poses only where such a picture exists; nothing outside the folder.
  EXPECT_EQ(Names("Level"), (std::set<std::string>{"Sky", "Hero", "HeroRun", "HeroJump", "Crate", "ui/Button", "Coin"}));
  EXPECT_TRUE(Names("Nowhere").empty());
  EXPECT_TRUE(Names("../scenes/Level").empty());
  Write("scenes/Torn.json", R"({"objects": [{"name": "Sky", "components": [{"type": "SpriteRenderer", "picture": "Sky"})");
  EXPECT_TRUE(Names("Torn").empty());
}

// --- the device with workers ---

class PreparedDeviceTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A picture with soft edges and gradients, so any difference in how it
    // is made would show in the pixels.
    for (const char* name : {"Sun", "Hill"})
      std::ofstream(assets_ / "pictures" / (std::string(name) + ".svg"))
          << R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60"><defs><linearGradient id="g">)"
          << R"(<stop offset="0" stop-color="#ff8800"/><stop offset="1" stop-color="#2244ff" stop-opacity="0.5"/>)"
          << R"svg(</linearGradient></defs><circle cx="40" cy="30" r="27" fill="url(#g)"/>)svg"
          << (std::string(name) == "Hill" ? R"(<rect x="70" y="10" width="45" height="45" rx="9" fill="#33aa55"/>)" : "")
          << "</svg>";
    std::ofstream(assets_ / "pictures" / "Torn.svg") << "<svg width=\"10\" height=\"1";
    std::filesystem::create_directories(assets_ / "scenes");
    std::ofstream(assets_ / "scenes" / "Next.json") << R"({"objects": [{"name": "A", "components": [
      {"type": "SpriteRenderer", "picture": "Sun"}, {"type": "SpriteRenderer", "picture": "Hill"},
      {"type": "SpriteRenderer", "picture": "Torn"}]}]})";
  }
  std::unique_ptr<RenderDevice> Device(int workers, int height = kHeight) {
    return Device(PictureWorkers(assets_, workers, height), height);
  }
  std::unique_ptr<RenderDevice> Device(PictureWorkers workers, int height = kHeight) {
    WindowOptions options;
    options.offscreen = true;
    options.renderer = RendererKind::Software;
    options.width = kWidth;
    options.height = height;
    windows_.push_back(std::make_unique<Window>(options));
    return std::make_unique<RenderDevice>(windows_.back()->renderer(), assets_, std::move(workers));
  }
  static Image Draw(RenderDevice& d) {
    d.BeginFrame(kBlack);
    d.DrawSprite("Sun", {80, 90}, {120, 60}, 0, kWhite);
    d.DrawSprite("Hill", {230, 90}, {121, 61}, 15, kWhite);
    d.EndFrame();
    Image img;
    EXPECT_TRUE(d.Capture(img));
    return img;
  }
  std::vector<std::unique_ptr<Window>> windows_;
  const std::vector<std::string> next_{"Next"};
};

TEST_F(PreparedDeviceTest, PicturesMadeAheadDrawExactlyAsPicturesMadeWhenFirstDrawn) {
  auto synchronous = Device(0);
  const Image expected = Draw(*synchronous);
  // Waited for until made, and drawn at once (workers still busy).
  for (bool wait : {true, false}) {
    SCOPED_TRACE(wait ? "made ahead" : "asked for at once");
    auto prepared = Device(3);
    prepared->PrepareScenes(next_);
    prepared->SceneShown();  // a first frame was drawn and shown: the workers may start
    prepared->Present();
    if (wait) {
      ASSERT_TRUE(prepared->WaitPrepared(60));
      EXPECT_GT(prepared->preparedBytes(), 0u);
    }
    const Image got = Draw(*prepared);
    EXPECT_EQ(got.rgba, expected.rgba);
  }
}

// The cold start's first frame keeps every core until it is on screen, its
// present included; with nothing presented (headless), until the next frame.
TEST_F(PreparedDeviceTest, PicturesAskedForBeforeTheFirstFrameWaitUntilItIsShown) {
  for (bool presented : {true, false}) {
    SCOPED_TRACE(presented ? "presented" : "the next frame begins");
    auto device = Device(2);
    device->PrepareScenes(next_);
    ASSERT_TRUE(device->WaitPrepared(60));
    EXPECT_EQ(device->preparedBytes(), 0u);
    device->SceneShown();
    ASSERT_TRUE(device->WaitPrepared(60));
    EXPECT_EQ(device->preparedBytes(), 0u);  // drawn, not on screen yet
    if (presented) {
      device->Present();
    } else {
      device->BeginFrame(kBlack);
      device->EndFrame();
    }
    ASSERT_TRUE(device->WaitPrepared(60));
    EXPECT_GT(device->preparedBytes(), 0u);
  }
}

TEST_F(PreparedDeviceTest, FlatPicturesMadeAheadWaitSmallAndDrawExactlyAsWhenMadeFirstDrawn) {
  // Flat colours with soft edges, as the game's layers and panels are: held
  // packed while they wait, unpacked straight into the texture when drawn.
  std::ofstream(assets_ / "pictures" / "Flag.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120"><rect width="200" height="120" fill="#1a3a6a"/>)"
      << R"(<circle cx="60" cy="60" r="41" fill="#ffcc33"/><rect x="120" y="20" width="60" height="80" rx="12" fill="#ffffff" fill-opacity="0.6"/></svg>)";
  std::ofstream(assets_ / "scenes" / "Flags.json") << R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "picture": "Flag"}]}]})";
  auto draw = [](RenderDevice& d) {
    d.BeginFrame(kBlack);
    d.DrawSprite("Flag", {100, 90}, {200, 120}, 0, kWhite);  // at its own size
    d.DrawSprite("Flag", {260, 60}, {80, 48}, 0, {1, 1, 1, 0.5f});  // a scaled copy, see-through
    d.EndFrame();
    Image img;
    EXPECT_TRUE(d.Capture(img));
    return img;
  };
  auto synchronous = Device(0, 1080);
  const Image expected = draw(*synchronous);
  auto prepared = Device(2, 1080);
  prepared->PrepareScenes(std::vector<std::string>{"Flags"});
  prepared->SceneShown();
  prepared->Present();
  ASSERT_TRUE(prepared->WaitPrepared(60));
  EXPECT_GT(prepared->preparedBytes(), 0u);
  EXPECT_LT(prepared->preparedBytes(), 200u * 120 * 4 / 10);
  EXPECT_EQ(draw(*prepared).rgba, expected.rgba);
  EXPECT_EQ(prepared->preparedBytes(), 0u);
}

// A window's first scene is made while the window opens: the
// device that takes the workers over finds it made (it is not held back
// like the scenes asked for by PrepareScenes), and what was made for
// another screen size than the renderer's is made again at its own.
TEST_F(PreparedDeviceTest, WorkersStartedBeforeTheDeviceHandTheFirstScenesPicturesOver) {
  auto synchronous = Device(0);
  const Image expected = Draw(*synchronous);
  for (int guessedHeight : {kHeight, 1080}) {
    SCOPED_TRACE(guessedHeight);
    PictureWorkers workers(assets_, 2, guessedHeight);
    workers.PrepareScene("Next");
    auto device = Device(std::move(workers));
    ASSERT_TRUE(device->WaitPrepared(60));
    if (guessedHeight == kHeight) {
      EXPECT_GT(device->preparedBytes(), 0u);
    }
    const long loads = device->pictureLoadCount();
    EXPECT_EQ(Draw(*device).rgba, expected.rgba);
    EXPECT_EQ(device->pictureLoadCount(), loads + 2);
    EXPECT_EQ(device->preparedBytes(), 0u);  // both taken
  }
}

TEST_F(PreparedDeviceTest, ABrokenPictureMadeAheadIsThePlaceholderWithOneLogLine) {
  auto device = Device(2);
  device->PrepareScenes(next_);
  device->SceneShown();  // a first frame was drawn and shown: the workers may start
  device->Present();
  ASSERT_TRUE(device->WaitPrepared(60));
  ClearLog();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(device->IsPlaceholder(device->Texture("Torn")));
  EXPECT_EQ(LogCount("Missing picture: Torn"), 1);
}

TEST_F(PreparedDeviceTest, AResizeWhilePicturesAreMadeDrawsThemAtTheNewSize) {
  auto device = Device(2, 1080);
  EXPECT_EQ(device->TextureSize(device->Texture("Sun")), (Vec2{120, 60}));
  device->PrepareScenes(next_);
  device->SceneShown();  // a first frame was drawn and shown: the workers may start
  device->Present();
  // The window grows to twice the height before the workers are through.
  SDL_SetWindowSize(windows_.back()->native(), kWidth, 2160);
  SDL_PumpEvents();
  device->BeginFrame(kBlack);
  device->EndFrame();
  EXPECT_EQ(device->TextureSize(device->Texture("Sun")), (Vec2{240, 120}));
  EXPECT_EQ(device->TextureSize(device->Texture("Hill")), (Vec2{240, 120}));
  ASSERT_TRUE(device->WaitPrepared(60));
  EXPECT_EQ(device->preparedBytes(), 0u);  // nothing left over at either size
}

// What a scene change keeps: the pictures of the scene before, and all
// drawn since the new scene was last shown; the rest gives its memory back
// and, drawn again, looks exactly as before.
TEST_F(PreparedDeviceTest, PicturesNotDrawnForScenesAreGivenBackAndMadeAgainTheSame) {
  auto device = Device(0);
  Image shown;
  auto enter = [&](const char* scene, bool drawSun) {
    device->SceneEntered(scene);
    device->BeginFrame(kBlack);
    if (drawSun) device->DrawSprite("Sun", {80, 90}, {120, 60}, 0, kWhite);
    device->EndFrame();
    EXPECT_TRUE(device->Capture(shown));
    device->SceneShown();
  };
  enter("Home", true);
  const Image first = shown;
  const long loads = device->pictureLoadCount();
  // Home and the run take turns: nothing is made again.
  enter("Run", false);
  enter("Home", true);
  enter("Run", false);
  enter("Run", false);  // a retry
  enter("Home", true);
  EXPECT_EQ(device->pictureLoadCount(), loads);
  // Two scenes that never draw it: it goes, and comes back the same.
  enter("Story", false);
  enter("Loading", false);
  enter("Home", true);
  EXPECT_EQ(device->pictureLoadCount(), loads + 1);
  EXPECT_EQ(shown.rgba, first.rgba);
}

TEST_F(PreparedDeviceTest, ADeviceEndedWhileItsWorkersAreBusyEndsCleanly) {
  for (int i = 0; i < 12; ++i) {
    std::ofstream(assets_ / "scenes" / "Next.json") << R"({"objects": [{"name": "A", "components": [
      {"type": "SpriteRenderer", "picture": "Sun"}, {"type": "SpriteRenderer", "picture": "Hill"}]}]})";
    auto device = Device(4);
    device->PrepareScenes(next_);
    device->SceneShown();  // a first frame was drawn and shown: the workers may start
  device->Present();
    if (i % 2) device->Texture("Hill");
    device.reset();  // with the list being read, or pictures being made
  }
}

}  // namespace
}  // namespace sky::test
