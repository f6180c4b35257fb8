#pragma once
// Questions about the debug log kept in memory.

#include <string>
#include <string_view>
#include <vector>

namespace sky::test {

// Log lines starting with `prefix`, in order.
std::vector<std::string> LogStartingWith(std::string_view prefix);
int LogCountStartingWith(std::string_view prefix);
// Log lines that are exactly `line`.
int LogCount(std::string_view line);

}  // namespace sky::test
