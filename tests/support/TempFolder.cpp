/*
 * Owns a uniquely named folder under the system's temporary directory, from construction until the
 * destructor removes it with its contents.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace sky::test {

TempFolder::TempFolder(std::string_view what) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("skyswing-" + std::string(what) + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
  path_ = buffer.data();
}

TempFolder::~TempFolder() {
  // The error_code overload reports a failed removal here instead of throwing from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& relative, const std::string& text) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace sky::test
