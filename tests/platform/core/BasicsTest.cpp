#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/random/Random.h"

namespace sky {
namespace {

TEST(Log, NumbersInTheirShortestForm) {
  SetLogSink(LogSink::None);
  ClearLog();
  Log("TheX ", 0.95f, " TheY ", 0.5f);
  Log("n ", 3, " f ", 1.0f, " b ", true, " tiny ", 1e-7f, " third ", 1.0f / 3.0f);
  ASSERT_EQ(LogLines().size(), 2u);
  EXPECT_EQ(LogLines()[0], "TheX 0.95 TheY 0.5");
  EXPECT_EQ(LogLines()[1], "n 3 f 1 b True tiny 1e-07 third 0.33333334");
}

TEST(Random, RangesIncludeBothEnds) {
  Random r(7);
  std::set<int> ints;
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(1, 2);
    ASSERT_TRUE(v == 1 || v == 2);
    ints.insert(r.Range(-3, 3));
    float f = r.Range(-90.0f, 90.0f);
    ASSERT_GE(f, -90.0f);
    ASSERT_LE(f, 90.0f);
    float u = r.Value();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
  }
  EXPECT_EQ(ints, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(r.Range(5, 5), 5);
  Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000)) << "same seed, same numbers";
}

// The command-line runner prints the debug log and nothing else.
std::string RunSkyswing(const std::string& args, int& status) {
  std::string out;
  FILE* p = popen((std::string(SKYSWING_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  status = pclose(p);
  return out;
}

TEST(HeadlessRunner, PrintsTheLogOfTheDemoScene) {
  auto data = std::filesystem::temp_directory_path() / "skyswing-runner-test";
  int status = 0;
  std::string out = RunSkyswing("--headless --scene Demo --frames 120 --data-dir " + data.string(), status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("Ray hits "), std::string::npos) << out;
  std::filesystem::remove_all(data);
}

TEST(HeadlessRunner, FailsCleanlyOnBadArgumentsAndFiles) {
  int status = 0;
  RunSkyswing("--headless --frames 3", status);
  EXPECT_EQ(WEXITSTATUS(status), 2) << "no scene named";
  std::string out = RunSkyswing("--headless --scene NoSuchScene --frames 3", status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(out.find("NoSuchScene.json: cannot open the file"), std::string::npos) << out;
}

}  // namespace
}  // namespace sky
