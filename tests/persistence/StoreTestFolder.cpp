/*
 * Gives one test a known setup of process-wide state: data folder, platform override and log.
 * Destruction lifts the override and points the log at standard error.
 */
#include "StoreTestFolder.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"

namespace sky::test {

StoreTestFolder::StoreTestFolder(PlatformKind platform) {
  // Makes one level only; temp_ is already built when this body runs.
  std::filesystem::create_directory(Folder());
  SetDataFolder(Folder());
  SetPlatformOverride(platform);
  SetLogSink(LogSink::None);
  ClearLog();
}

StoreTestFolder::~StoreTestFolder() {
  ClearPlatformOverride();
  SetLogSink(LogSink::StandardError);
  ClearLog();
}

std::vector<std::string> StoreTestFolder::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(temp_.path())) {
    names.push_back(std::filesystem::relative(entry.path(), temp_.path()).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace sky::test
