// Feeds arbitrary bytes to the save-file reader. It must refuse bad input
// with a reason and never crash, hang or over-allocate; whatever it accepts
// must survive a write and a read unchanged, and print as JSON that reads.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "persistence/StoreCodec.h"
#include "persistence/StoreJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<sky::StoreDocument> document = sky::StoreCodec::Decode({data, size}, &error);
  if (!document) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::vector<std::uint8_t> written = sky::StoreCodec::Encode(*document);
  std::optional<sky::StoreDocument> again = sky::StoreCodec::Decode(written, &error);
  if (!again || !(*again == *document)) std::abort();
  if (!sky::StoreJson::Read(sky::StoreJson::Write(*document), sky::KindOf(*document), &error)) std::abort();
  return 0;
}
