#pragma once
// The files a share leaves behind: shares/<stem>.png (the screenshot) and
// shares/<stem>.txt (the text) under the data folder. The stem is the local
// date and time, "share-20240131-142501"; a second share in the same second
// gets "-2", "-3"... so no share ever overwrites another.

#include <ctime>
#include <filesystem>
#include <string>

namespace sky {

class FrameRenderer;

class ShareFolder {
 public:
  struct Saved {
    std::filesystem::path text;     // empty when the text could not be written
    std::filesystem::path picture;  // empty when no picture was taken
  };

  // `dataFolder` is the per-application data folder; shares/ is made in it.
  explicit ShareFolder(std::filesystem::path dataFolder);

  // Writes the text and asks `renderer` for a screenshot of what it last
  // drew; with no renderer only the text is saved. Failures log one line.
  Saved Save(const std::string& text, FrameRenderer* renderer, std::time_t now);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::string FreshStem(std::time_t now) const;
  std::filesystem::path folder_;
};

}  // namespace sky
