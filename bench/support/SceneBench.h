#pragma once
// The set-up every scene benchmark shares: a data folder of the benchmark's
// own that goes with the object, a quiet log that keeps nothing in memory,
// and the runner options of a real scene over the repository's assets.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/host/HeadlessRunner.h"

namespace sky::bench {

class DataFolder {
 public:
  // <temp>/skyswing-bench-<what>-XXXXXX, with the data folder files/ in it.
  explicit DataFolder(const std::string& what) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("skyswing-bench-" + what + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
    root_ = buffer.data();
    std::filesystem::create_directories(files());
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  // The data folder; the desktop store files lie beside it, inside the root.
  std::filesystem::path files() const { return root_ / "files"; }

 private:
  std::filesystem::path root_;
};

// The log quiet and kept nowhere, so that it costs a frame nothing.
inline void QuietLog() {
  SetLogSink(LogSink::None);
  SetLogMemoryLimit(0);
}

inline RunOptions RealScene(const std::string& scene, const DataFolder& data, int width = 1920, int height = 1080) {
  RunOptions o;
  o.scene = scene;
  o.width = width;
  o.height = height;
  o.assets = std::string(SKYSWING_SOURCE_DIR) + "/assets";
  o.dataDir = data.files().string();
  return o;
}

}  // namespace sky::bench
