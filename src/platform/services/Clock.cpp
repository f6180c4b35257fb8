/*
 * Gives local time to the second, either from the device or from a fixed start plus the real time
 * since it was set, and parses such a start from text. The fixed start is one unguarded global
 * shared by LocalNow, SetLocalNow and ClearLocalNow.
 */
#include "platform/services/Clock.h"

#include <ctime>

namespace sky {
namespace {

struct FixedStart {
  LocalSeconds at;
  std::chrono::steady_clock::time_point set;
};
std::optional<FixedStart> fixed;

LocalSeconds DeviceLocalNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  using namespace std::chrono;
  // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
  const auto day = local_days{year{tm.tm_year + 1900} / month(unsigned(tm.tm_mon + 1)) / unsigned(tm.tm_mday)};
  return day + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

// `count` ASCII digits at `at`, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Reads without a bounds check: the caller must know that at + count lies within the text.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

LocalSeconds LocalNow() {
  if (!fixed) return DeviceLocalNow();
  // The steady clock ignores changes to the system time. The cast cuts fractions off, so 1.9
  // seconds after the start adds 1.
  const auto ran = std::chrono::steady_clock::now() - fixed->set;
  return fixed->at + std::chrono::duration_cast<std::chrono::seconds>(ran);
}

void SetLocalNow(LocalSeconds now) { fixed = FixedStart{now, std::chrono::steady_clock::now()}; }

void ClearLocalNow() { fixed.reset(); }

std::optional<LocalSeconds> ParseLocalIso(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ss
  // 0123456789012345678
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  const int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
  if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  using namespace std::chrono;
  const year_month_day ymd{year{y}, month(unsigned(mo)), day(unsigned(d))};
  // The calendar check refuses month 13 or 2023-02-29, which pass the digit tests.
  if (!ymd.ok()) return std::nullopt;
  return local_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace sky
