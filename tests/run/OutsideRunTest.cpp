// The end of a run from outside: the real executable plays Gameplay headless
// with a scripted player who dies, continues with a gem, dies again and lets
// the offer run out; the store tool reads back what the run saved.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Command.h"
#include "TempFolder.h"

namespace sky::test {
namespace {

using ::testing::HasSubstr;

TEST(OutsideRun, DieContinueWithAGemDieAgainAndEnd) {
  const TempFolder folder("run-cli");
  const std::filesystem::path& dir = folder.path();
  std::filesystem::create_directories(dir / "files");
  const std::string store = std::string(SKYSWING_STORE_TOOL) + " --data-dir " + (dir / "files").string();
  int status = 0;
  RunShell(store + " set int Gems 1", status);
  ASSERT_EQ(status, 0);
  // 1280x720: a tap flings the character to its death; the gem button of the
  // offer (docs/scenes.md) is tapped well inside the offer's 275 frames.
  std::ofstream(dir / "input.txt") << "10 touch began 640 360\n30 touch ended 640 360\n"
                                      "200 touch began 783 237\n202 touch ended 783 237\n"
                                      "260 touch began 640 360\n280 touch ended 640 360\n";
  const std::string out = RunShell(std::string(SKYSWING_BINARY) + " --headless --scene Gameplay --frames 800" +
                                    " --ads nofill --data-dir " + (dir / "files").string() + " --input " +
                                    (dir / "input.txt").string() + " 2>&1",
                                status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(Occurrences(out, "Killed\n"), 2) << out;
  EXPECT_EQ(Occurrences(out, "ConPanel\n"), 2);
  EXPECT_THAT(out, HasSubstr("HouseAds: no rewarded video to load\n"));
  EXPECT_THAT(out, HasSubstr("Rewarded Video failed\n"));

  const std::string listed = RunShell(store + " list", status);
  EXPECT_EQ(status, 0);
  EXPECT_THAT(listed, HasSubstr("int\t\"Gems\"\t0\n"));
  EXPECT_THAT(listed, HasSubstr("int\t\"Contined\"\t1\n")) << "the run ended: the next load is fresh";
  EXPECT_THAT(listed, HasSubstr("int\t\"Score2Cont\"\t0\n"));
  EXPECT_THAT(listed, HasSubstr("int\t\"AdsCounter\"\t1\n"));
  EXPECT_THAT(listed, HasSubstr("int\t\"BestScore\"\t"));
}

}  // namespace
}  // namespace sky::test
