/*
 * Checks which command line values are accepted and the exact text of each refusal. Refusal turns
 * the parser's exception into a string, so that one table can hold arguments beside messages and
 * accepted lines compare equal to "".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/HeadlessRunner.h"

namespace sky {
namespace {

// The message of a refused command line, or "" when it is accepted.
std::string Refusal(std::vector<const char*> args) {
  // The program name takes the first place, as in a real argv, so the options under test start at
  // index 1.
  args.insert(args.begin(), "skyswing");
  try {
    ParseCommandLine(static_cast<int>(args.size()), args.data(), "assets");
  } catch (const std::exception& e) {
    // The text is copied into the returned string before the exception is gone.
    return e.what();
  }
  return "";
}

TEST(CommandLine, RefusesValuesOutOfRangeSayingWhatTheRangeIs) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  // A number too large for its type, such as 1e999 or twenty nines, is reported as out of range,
  // while text that is no number, or has a tail as in 12x, gets the other message. Each message
  // quotes the value as typed; for the screen it quotes only the side at fault, so 0x720 is a
  // width of 0 and a height of 720, not a hexadecimal number.
  const Case cases[] = {
      {{"--frame-time", "inf"}, "--frame-time must be from 0.001 to 1 seconds, not inf"},
      {{"--frame-time", "nan"}, "--frame-time must be from 0.001 to 1 seconds, not nan"},
      {{"--frame-time", "1e-30"}, "--frame-time must be from 0.001 to 1 seconds, not 1e-30"},
      {{"--frame-time", "1e999"}, "--frame-time must be from 0.001 to 1 seconds, not 1e999"},
      {{"--frame-time", "0"}, "--frame-time must be from 0.001 to 1 seconds, not 0"},
      {{"--frame-time", "soon"}, "--frame-time: not a number: soon"},
      {{"--frames", "99999999999999999999"}, "--frames must be from 0 to 9223372036854775807, not 99999999999999999999"},
      {{"--frames", "-1"}, "--frames must be from 0 to 9223372036854775807, not -1"},
      {{"--frames", "12x"}, "--frames: not a number: 12x"},
      {{"--seed", "18446744073709551616"}, "--seed must be from 0 to 18446744073709551615, not 18446744073709551616"},
      {{"--screen", "0x720"}, "--screen width must be from 1 to 8192, not 0"},
      {{"--screen", "1280x100000"}, "--screen height must be from 1 to 8192, not 100000"},
      {{"--screen", "1280x99999999999"}, "--screen height must be from 1 to 8192, not 99999999999"},
      {{"--picture-workers", "17"}, "--picture-workers must be from 0 to 16, not 17"},
      {{"--picture-workers", "-1"}, "--picture-workers must be from 0 to 16, not -1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.args), c.message);

  // The ends of each range are taken.
  for (std::vector<const char*> fine : {std::vector<const char*>{"--frame-time", "0.001"},
                                        {"--frame-time", "1"},
                                        {"--frames", "0"},
                                        {"--seed", "18446744073709551615"},
                                        {"--screen", "1x8192"},
                                        {"--picture-workers", "0"},
                                        {"--picture-workers", "16"}})
    EXPECT_EQ(Refusal(fine), "") << fine[0] << " " << fine[1];
}

}  // namespace
}  // namespace sky
