#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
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

struct Outcome {
  int status = 0;   // as from waitpid
  std::string out;  // standard output: the game's log
  std::string err;  // standard error: the runner's own errors
};

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The command-line runner prints the debug log and nothing else.
Outcome RunSkyswing(const std::string& args) {
  Outcome run;
  const ::sky::test::TempFolder folder("stderr");
  const auto err = folder.path() / "stderr.txt";
  FILE* p = popen((std::string(SKYSWING_BINARY) + " " + args + " 2>" + err.string()).c_str(), "r");
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) run.out += buf.data();
  run.status = pclose(p);
  run.err = ReadAll(err);
  return run;
}

TEST(HeadlessRunner, PrintsTheLogOfTheDemoScene) {
  const ::sky::test::TempFolder folder("runner");
  const auto data = folder.path() / "files";
  Outcome run = RunSkyswing("--headless --scene Demo --frames 120 --data-dir " + data.string());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Ray hits "), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(HeadlessRunner, FailsCleanlyOnBadArgumentsAndFiles) {
  const ::sky::test::TempFolder folder("runner-bad");
  const auto data = folder.path() / "files";
  Outcome noScene = RunSkyswing("--headless --frames 3");
  EXPECT_EQ(WEXITSTATUS(noScene.status), 2) << "no scene named";
  EXPECT_EQ(noScene.err.rfind("skyswing: --headless needs --scene NAME\n", 0), 0u) << noScene.err;

  // Errors go to standard error under the program's name, never into the game's log.
  Outcome missing = RunSkyswing("--headless --scene NoSuchScene --frames 3 --data-dir " + data.string());
  EXPECT_EQ(WEXITSTATUS(missing.status), 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err.rfind("skyswing: ", 0), 0u) << missing.err;
  EXPECT_NE(missing.err.find("NoSuchScene.json: cannot open the file"), std::string::npos) << missing.err;

  Outcome noAssets = RunSkyswing("--headless --scene Demo --frames 3 --assets /nonexistent --data-dir " + data.string());
  EXPECT_EQ(WEXITSTATUS(noAssets.status), 1);
  EXPECT_EQ(noAssets.out, "");
  EXPECT_NE(noAssets.err.find("skyswing: /nonexistent/scenes/Demo.json: cannot open the file"), std::string::npos)
      << noAssets.err;
}

// A run that takes screenshots (so SDL starts) and would last for hours;
// the signal ends it at once, and every line it printed arrived.
TEST(HeadlessRunner, StopsPromptlyOnASignalKeepingEveryLinePrinted) {
  const ::sky::test::TempFolder folder("runner-signal");
  const std::filesystem::path& dir = folder.path();
  std::ofstream(dir / "shot.txt") << "0 screenshot " << (dir / "first.png").string() << "\n";
  for (int signal : {SIGTERM, SIGINT}) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      std::freopen("/dev/null", "w", stderr);
      std::string input = (dir / "shot.txt").string(), data = (dir / "data").string();
      execl(SKYSWING_BINARY, SKYSWING_BINARY, "--headless", "--scene", "Demo", "--frames", "100000000", "--input",
            input.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    // Wait for the first line of the scene's own ("Scene Demo" comes
    // before it): the scene is running, SDL is up.
    std::string got;
    char c;
    while (got.find("Ray hits ") == std::string::npos && read(out[0], &c, 1) == 1) got += c;
    ASSERT_NE(got.find("Ray hits "), std::string::npos) << got;
    kill(pid, signal);
    // The rest of what it printed; the pipe closes when it has gone.
    while (read(out[0], &c, 1) == 1) got += c;
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ends by itself, not killed by the signal";
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    EXPECT_EQ(got.back(), '\n') << "no line cut short";
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "first.png"));
}

}  // namespace
}  // namespace sky
