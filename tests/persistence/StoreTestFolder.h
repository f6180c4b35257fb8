#pragma once
// A test's own data folder, on a chosen platform, with the debug log kept
// in memory and cleared.

#include <string>

#include "TestSupport.h"
#include "platform/services/Platform.h"

namespace sky::test {

class StoreTestFolder {
 public:
  // The data folder is <temp>/files; on desktop and Android the store files
  // therefore lie in <temp> itself, named filesIntData and so on.
  explicit StoreTestFolder(PlatformKind platform = PlatformKind::Other);
  ~StoreTestFolder();

  std::string Folder() const { return temp_ / "files"; }
  const TempFolder& Temp() const { return temp_; }
  // Every entry of the temporary folder and the data folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  TempFolder temp_{"store"};
};

}  // namespace sky::test
