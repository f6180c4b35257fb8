// The headless runner's --trace: one line per frame with the frame, the
// character's position and velocity, whether it is linked, and each ledge in
// view (centre x, y and width).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TraceLine {
  long frame = -1;
  float x = 0, y = 0, vx = 0, vy = 0;
  int linked = -1;
  std::vector<float> ledges;  // x, y, width, x, y, width...
  bool wellFormed = false;
};

TraceLine ParseLine(const std::string& line) {
  TraceLine t;
  std::istringstream in(line);
  in >> t.frame >> t.x >> t.y >> t.vx >> t.vy >> t.linked;
  if (!in) return t;
  std::string bar;
  while (in >> bar) {
    if (bar != "|") return t;
    float lx, ly, lw;
    if (!(in >> lx >> ly >> lw)) return t;
    t.ledges.insert(t.ledges.end(), {lx, ly, lw});
  }
  t.wellFormed = true;
  return t;
}

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("skyswing-trace-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  int Run(const std::string& args) {
    std::string cmd = std::string(SKYSWING_BINARY) + " " + args + " > " + (dir / "out.txt").string() + " 2>&1";
    return WEXITSTATUS(std::system(cmd.c_str()));
  }
  fs::path dir;
};

TEST_F(TraceTest, OneLinePerFrameFollowsTheCharacterItsWebAndTheLedgesInView) {
  // A touch when the first ledge is in reach from the start, held 0.4 s.
  std::ofstream(dir / "in.txt") << "5 touch began 640 300\n25 touch ended 640 300\n";
  ASSERT_EQ(Run("--headless --scene Gameplay --frames 60 --data-dir " + (dir / "data").string() + " --input " +
                (dir / "in.txt").string() + " --trace " + (dir / "trace.txt").string()),
            0);
  std::ifstream in(dir / "trace.txt");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line[0], '#');  // the header names the columns
  std::vector<TraceLine> lines;
  while (std::getline(in, line)) lines.push_back(ParseLine(line));
  ASSERT_EQ(lines.size(), 60u);
  bool linkedDuringHold = false, movedWhileLinked = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TraceLine& t = lines[i];
    ASSERT_TRUE(t.wellFormed) << "line " << i;
    EXPECT_EQ(t.frame, static_cast<long>(i));
    EXPECT_FALSE(t.ledges.empty()) << "frame " << i << ": the first ledges are in view";
    for (std::size_t k = 0; k + 2 < t.ledges.size(); k += 3) {
      EXPECT_GT(t.ledges[k + 2], 0) << "a ledge has a width";
      if (k >= 3) EXPECT_GT(t.ledges[k], t.ledges[k - 3]) << "ledges go from left to right";
    }
    if (i < 5) EXPECT_EQ(t.linked, 0) << "frame " << i << ": before the touch";
    if (i >= 5 && i < 25 && t.linked == 1) linkedDuringHold = true;
    if (t.linked == 1 && (t.vx != 0 || t.vy != 0)) movedWhileLinked = true;
  }
  EXPECT_TRUE(linkedDuringHold);
  EXPECT_TRUE(movedWhileLinked);  // the pull shows in the velocity
  EXPECT_EQ(lines.back().linked, 0);  // released after the finger lifted
}

TEST_F(TraceTest, TheTraceNeedsTheHeadlessRunnerAndAWritableFile) {
  EXPECT_EQ(Run("--trace " + (dir / "t.txt").string()), 2);
  EXPECT_EQ(Run("--headless --scene Gameplay --frames 2 --data-dir " + (dir / "data").string() + " --trace " +
                (dir / "no" / "such" / "folder" / "t.txt").string()),
            2);
}

}  // namespace
