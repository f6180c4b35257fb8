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
// settles readings that are ambiguous (day and month order): the latest
// reading not after now wins.
std::optional<LocalSeconds> ReadGiftDate(std::string_view text, LocalSeconds now);

}  // namespace sky
