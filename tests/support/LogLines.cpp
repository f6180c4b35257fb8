/*
 * Filters the in-memory log afresh on each call; the lines returned are copies, so clearing the
 * log later leaves them intact.
 */
#include "LogLines.h"

#include "platform/core/Log.h"

namespace sky::test {

std::vector<std::string> LogStartingWith(std::string_view prefix) {
  std::vector<std::string> out;
  for (const std::string& l : LogLines())
    if (std::string_view(l).starts_with(prefix)) out.push_back(l);
  return out;
}

int LogCountStartingWith(std::string_view prefix) { return static_cast<int>(LogStartingWith(prefix).size()); }

// Whole lines only: "Scene A" does not count "Scene AB".
int LogCount(std::string_view line) {
  int n = 0;
  for (const std::string& l : LogLines())
    if (l == line) ++n;
  return n;
}

}  // namespace sky::test
