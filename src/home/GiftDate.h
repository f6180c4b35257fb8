#pragma once
// "LastGiftDate": the moment of the last daily gift, stored as text.
// We write local time as yyyy-MM-ddTHH:mm:ss with ASCII digits; earlier
// releases wrote the device culture's general date-time form, so reading
// also takes those.

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Clock.h"

namespace sky {

std::string WriteGiftDate(LocalSeconds when);
// The moment a stored text names, or nothing when it can't be read. `now`
// settles readings that are ambiguous (day and month order, a 12-hour time
// with an empty designator, a two-digit year's century): the latest reading
// not after now wins, failing that the earliest after it. A moment more than
// 30 years before now or more than a year after it is unreadable. Never logs:
// the caller says what it does with an unreadable text. The first culture
// text with a designator in a process builds ICU's designator table (a few
// milliseconds); later reads take microseconds.
std::optional<LocalSeconds> ReadGiftDate(std::string_view text, LocalSeconds now);

}  // namespace sky
