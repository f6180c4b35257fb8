// Any bytes as a stored gift date: the reader never crashes, and what it
// reads lies in its plausible window and survives our own written form.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "home/GiftDate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace std::chrono;
  const sky::LocalSeconds now = local_days{2024y / March / 1} + 7h;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = sky::ReadGiftDate(text, now);
  if (!read) return 0;
  if (*read < now - duration_cast<seconds>(years{30}) || *read > now + duration_cast<seconds>(years{1})) std::abort();
  if (sky::ReadGiftDate(sky::WriteGiftDate(*read), now) != read) std::abort();
  return 0;
}
