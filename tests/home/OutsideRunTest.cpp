// The game from outside: the real executable runs the home screen headless
// at a set moment with a scripted player, and the store tool reads back what
// it saved.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Command.h"
#include "TempFolder.h"

namespace sky::test {
namespace {

using ::testing::HasSubstr;

TEST(OutsideRun, ClaimTheGiftThenBuyACharacter) {
  const TempFolder folder("home-cli");
  const std::filesystem::path& dir = folder.path();
  std::filesystem::create_directories(dir / "files");
  const std::string store = std::string(SKYSWING_STORE_TOOL) + " --data-dir " + (dir / "files").string();
  int status = 0;
  // A returning player with 460 coins whose last gift was yesterday morning.
  for (const char* set : {" set int firstStart 1", " set int Audio 1", " set int Coins 460",
                          " set string Chr r123456789", " set string LastGiftDate 2026-06-14T10:00:00"}) {
    RunShell(store + set, status);
    ASSERT_EQ(status, 0) << set;
  }
  // Pixels of a 1920 x 1080 screen: the gift's claim button, the characters
  // button, the right arrow, the buy button.
  std::ofstream(dir / "input.txt") << "2 touch began 730 290\n3 touch ended 730 290\n"
                                      "5 touch began 580 220\n6 touch ended 580 220\n"
                                      "8 touch began 1290 580\n9 touch ended 1290 580\n"
                                      "11 touch began 960 260\n12 touch ended 960 260\n";
  const std::string out = RunShell(std::string(SKYSWING_BINARY) + " --headless --scene Home --frames 14 --screen 1920x1080" +
                                  " --now 2026-06-15T12:00:00 --data-dir " + (dir / "files").string() + " --input " +
                                  (dir / "input.txt").string() + " 2>&1",
                              status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_THAT(out, HasSubstr("LastGiftDate = 2026-06-14T10:00:00\nts26\nWelcome back, here's a prize for you!\n"));
  EXPECT_THAT(out, HasSubstr("dayadd1\n"));
  EXPECT_THAT(out, HasSubstr("Unlocked rb23456789\n"));

  const std::string listed = RunShell(store + " list", status);
  EXPECT_EQ(status, 0);
  EXPECT_THAT(listed, HasSubstr("int\t\"Coins\"\t10\n"));  // 460 + 50 - 500
  EXPECT_THAT(listed, HasSubstr("int\t\"Days\"\t1\n"));
  EXPECT_THAT(listed, HasSubstr("int\t\"Player\"\t1\n"));
  EXPECT_THAT(listed, HasSubstr("string\t\"Chr\"\t\"rb23456789\"\n"));
  EXPECT_THAT(listed, HasSubstr("string\t\"LastGiftDate\"\t\"2026-06-15T12:00:00\"\n"));
}

}  // namespace
}  // namespace sky::test
