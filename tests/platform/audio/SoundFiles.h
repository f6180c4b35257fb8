#pragma once
// Small sound files and events.json written into a fresh folder for a test.

#include <filesystem>
#include <string>

namespace sky::test {

// A temporary folder, removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A 16-bit mono tone of `seconds` at 22050 Hz.
void WriteTone(const std::filesystem::path& file, float seconds);
void WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace sky::test
