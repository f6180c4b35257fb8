#pragma once
// The local wall-clock time the game sees (the daily gift reads it). By
// default the device's local time; a test or the command line (--now) can fix
// where it starts, and from there it runs on with real time.

#include <chrono>
#include <optional>
#include <string_view>

namespace sky {

using LocalSeconds = std::chrono::local_seconds;

LocalSeconds LocalNow();
// Makes LocalNow() start at `now` and run on in real time from this call.
void SetLocalNow(LocalSeconds now);
// Back to the device's own clock.
void ClearLocalNow();

// Reads exactly yyyy-MM-ddTHH:mm:ss (ASCII digits, a real calendar date,
// hours 0-23); anything else gives nothing.
std::optional<LocalSeconds> ParseLocalIso(std::string_view text);

}  // namespace sky
