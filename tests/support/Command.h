#pragma once
// Running the game's own executables from a test, as a player's machine would.

#include <string>

namespace sky::test {

// Runs a shell command line; its standard output, and its wait status in `status`.
std::string RunShell(const std::string& command, int& status);
// How often `needle` stands in `text` (overlapping counts).
int Occurrences(const std::string& text, const std::string& needle);

}  // namespace sky::test
