/*
 * Runs shell commands through a pipe and counts text in what they print.
 */
#include "Command.h"

#include <array>
#include <cstdio>

namespace sky::test {

std::string RunShell(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    // No process was started, so there is no wait status to report.
    status = -1;
    return out;
  }
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
  status = ::pclose(pipe);
  return out;
}

int Occurrences(const std::string& text, const std::string& needle) {
  int n = 0;
  // Stepping by one character counts overlaps: "aa" stands twice in "aaa".
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

}  // namespace sky::test
