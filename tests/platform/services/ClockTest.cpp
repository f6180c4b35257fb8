// The local clock the game sees, and the --now option that sets it.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/host/HeadlessRunner.h"
#include "platform/services/Clock.h"

namespace sky {
namespace {

using namespace std::chrono;

// A string counts only when its layout is exact and it names a real date and time. The leap day
// shows both sides: 2024-02-29 parses, while 2023-02-29 has the right layout but no such day.
TEST(Clock, ParsesOnlyTheExactIsoForm) {
  EXPECT_EQ(ParseLocalIso("2024-02-29T23:59:07"), local_days{2024y / February / 29} + 23h + 59min + 7s);
  EXPECT_EQ(ParseLocalIso("0001-01-01T00:00:00"), local_days{1y / January / 1});
  // Some of these keep the full 19 characters, such as the leading plus sign and the trailing
  // space, so checking the length or reading numbers leniently would not be enough to turn them
  // away.
  for (const char* bad : {"", "2024-02-29", "2024-02-29 23:59:07", "2024-02-29T23:59:07Z", "2024-2-29T23:59:07",
                          "2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-00-10T00:00:00",
                          "2024-02-29T24:00:00", "2024-02-29T23:60:00", "2024-02-29T23:59:60",
                          "+024-02-29T23:59:07", "2024-02-29T23:59:0 ", "٢٠٢٤-02-29T23:59:07"})
    EXPECT_FALSE(ParseLocalIso(bad)) << '"' << bad << '"';
}

TEST(Clock, SetLocalNowStartsTheClockThereAndItRunsOn) {
  const LocalSeconds start = local_days{2030y / June / 1} + 8h;
  SetLocalNow(start);
  const LocalSeconds first = LocalNow();
  EXPECT_GE(first, start);
  // The clock keeps running between the two calls, so the reading may be a little past the start
  // but not equal to it for certain.
  EXPECT_LT(first, start + 5s);
  ClearLocalNow();
  // With the set time cleared, the reading must be more than a day away from 1 June 2030, which
  // assumes the machine's own date is not near it.
  EXPECT_GT(abs(LocalNow() - start), hours{24});
}

TEST(Clock, NowOptionOfTheCommandLine) {
  const char* window[] = {"skyswing", "--now", "2024-02-29T18:45:30"};
  EXPECT_EQ(ParseCommandLine(3, window, "assets").now, local_days{2024y / February / 29} + 18h + 45min + 30s);
  const char* headless[] = {"skyswing", "--headless", "--scene", "Home", "--frames", "1", "--now", "2024-02-29T00:00:00"};
  EXPECT_EQ(ParseCommandLine(8, headless, "assets").now, local_days{2024y / February / 29});
  const char* none[] = {"skyswing"};
  EXPECT_FALSE(ParseCommandLine(1, none, "assets").now);
  for (const char* bad : {"2024-02-30T00:00:00", "tomorrow", "2024-02-29"}) {
    const char* args[] = {"skyswing", "--now", bad};
    EXPECT_THROW(ParseCommandLine(3, args, "assets"), std::invalid_argument) << bad;
  }
  // The count of 2 ends the arguments right after the option, so it has no value to read.
  const char* missing[] = {"skyswing", "--now"};
  EXPECT_THROW(ParseCommandLine(2, missing, "assets"), std::invalid_argument);
}

}  // namespace
}  // namespace sky
