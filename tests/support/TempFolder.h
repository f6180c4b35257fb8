#pragma once
// A fresh temporary folder of a test's own, removed with everything in it
// when the object goes, even when the test fails half-way.

#include <filesystem>
#include <string>
#include <string_view>

namespace sky::test {

class TempFolder {
 public:
  // <temp>/skyswing-<what>-XXXXXX, unique even across test programs run at once.
  explicit TempFolder(std::string_view what = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  // Writes a file below the folder, making the folders on its way.
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace sky::test
