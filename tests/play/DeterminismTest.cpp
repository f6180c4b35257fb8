// The swing scene with a fixed seed and a fixed script of touches ends in
// one exact state, pinned here: a change in behaviour anywhere in the game
// (physics, tuning, the run, the towers) shows as a new hash. When the
// change is meant, run this test and put the hash it prints in kPinned.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "SwingRun.h"
#include "TempFolder.h"
#include "platform/physics/Body.h"
#include "platform/services/Clock.h"

namespace sky::test {
namespace {

constexpr std::uint64_t kPinned = 0x59cb5c8eb448390full;

// Four swings: hold, let go, hold again; the screen's middle.
constexpr const char* kScript =
    "20 touch began 640 360\n"
    "75 touch ended 640 360\n"
    "110 touch began 640 360\n"
    "160 touch ended 640 360\n"
    "200 touch began 900 500\n"
    "260 touch ended 900 500\n"
    "290 touch began 400 200\n"
    "350 touch ended 400 200\n";
constexpr int kFrames = 420;
constexpr std::uint64_t kSeed = 20250301;

// FNV-1a over exact bits: no tolerance, any difference counts.
struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, std::size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Add(float v) { Bytes(&v, sizeof v); }
  void Add(std::string_view s) {
    Bytes(s.data(), s.size());
    Bytes("", 1);
  }
};

// Every object's name, activity, pose and body velocity, in creation order.
std::uint64_t StateAfterTheScript() {
  // A fresh data folder each run, with the folder the game writes into
  // already there, as on a device: both runs start from the same files.
  TempFolder data("determinism");
  std::filesystem::create_directories(data.path() / "files");
  // The daily gift reads the local date: the same day for every run, on any day.
  SetLocalNow(*ParseLocalIso("2025-03-01T12:00:00"));
  Hash hash;
  {
    SwingOptions options;
    options.dataDir = data.path();
    options.seed = kSeed;
    options.script = InputScript::Parse(kScript);
    SwingRun run(std::move(options));
    run.Frames(kFrames);
    for (const auto& o : run.engine().objects()) {
      hash.Add(o->name());
      hash.Add(o->activeInHierarchy() ? "on" : "off");
      Vec3 p = o->transform().position();
      Vec2 s = o->transform().localScale();
      for (float v : {p.x, p.y, p.z, o->transform().rotation(), s.x, s.y}) hash.Add(v);
      if (const Body* b = o->GetComponent<Body>())
        for (float v : {b->velocity().x, b->velocity().y}) hash.Add(v);
    }
  }
  ClearLocalNow();
  return hash.h;
}

TEST(Determinism, TheSwingSceneWithASeedAndAScriptEndsInThePinnedState) {
  std::uint64_t first = StateAfterTheScript();
  ASSERT_EQ(first, StateAfterTheScript()) << "two runs of the same script differ: something reads the clock or "
                                             "uninitialised memory";
  char printed[32];
  std::snprintf(printed, sizeof printed, "0x%016llxull", static_cast<unsigned long long>(first));
  EXPECT_EQ(first, kPinned) << "the game behaves differently from when the hash was pinned; if that is meant, "
                               "set kPinned to "
                            << printed;
}

}  // namespace
}  // namespace sky::test
