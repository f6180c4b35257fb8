// Feeds arbitrary bytes to the save-file reader. It must refuse bad input
// with a reason and never crash, hang or over-allocate; whatever it accepts
// must write as a file that reads back, and print as JSON that reads. The
// writer mends ill-formed UTF-8 (each bad byte becomes U+FFFD), so what it
// writes is a fixed point: read and written again, it stays the same.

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
  if (!again) std::abort();
  if (sky::StoreCodec::Encode(*again) != written) std::abort();
  if (!sky::StoreJson::Read(sky::StoreJson::Write(*document), sky::KindOf(*document), &error)) std::abort();
  return 0;
}
