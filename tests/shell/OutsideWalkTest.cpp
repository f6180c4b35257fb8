// The opening walked from outside, as the README shows it: the real game
// binary, headless, from "Splash" with an input script that answers the
// consent question at its documented button; then the store tool reads the
// data folder.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ShellRun.h"

namespace sky::test {
namespace {

std::string Output(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return out;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe.get())) out.append(buf, n);
  return out;
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
    at = end + 1;
  }
  return out;
}

TEST(OutsideWalk, TheOpeningReachesHomeAndLeavesTheAnswerInTheStore) {
  TempFolder folder("walk");
  folder.Write("input.txt", "940 touch began 473 193\n942 touch ended 473 193\n");
  const std::string data = (folder.path() / "data" / "files").string();
  std::string log = Output(std::string(SKYSWING_BINARY) + " --headless --scene Splash --frames 1200 --data-dir '" +
                           data + "' --input '" + (folder.path() / "input.txt").string() + "' 2>&1");
  EXPECT_EQ(LinesStartingWith(log, "Scene "),
            (std::vector<std::string>{"Scene Splash", "Scene Story", "Scene Loading", "Scene Home"}))
      << log;
  std::string store = Output(std::string(SKYSWING_STORE_TOOL) + " --data-dir '" + data + "' list 2>&1");
  EXPECT_NE(store.find("bool\t\"AdAsked\"\ttrue"), std::string::npos) << store;
  EXPECT_NE(store.find("bool\t\"GDPR\"\ttrue"), std::string::npos) << store;
  EXPECT_NE(store.find("int\t\"NumRewardedAd\"\t0"), std::string::npos) << store;
}

}  // namespace
}  // namespace sky::test
