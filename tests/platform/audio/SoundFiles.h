#pragma once
// Small sound files and events.json written into a fresh folder for a test.

#include <filesystem>
#include <string>

#include "TempFolder.h"

namespace sky::test {

// A 16-bit mono tone of `seconds` at 22050 Hz.
void WriteTone(const std::filesystem::path& file, float seconds);
void WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace sky::test
