#include "platform/services/Clock.h"

#include <ctime>
#include <optional>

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
  const auto day = local_days{year{tm.tm_year + 1900} / month(unsigned(tm.tm_mon + 1)) / unsigned(tm.tm_mday)};
  return day + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

}  // namespace

LocalSeconds LocalNow() {
  if (!fixed) return DeviceLocalNow();
  const auto ran = std::chrono::steady_clock::now() - fixed->set;
  return fixed->at + std::chrono::duration_cast<std::chrono::seconds>(ran);
}

void SetLocalNow(LocalSeconds now) { fixed = FixedStart{now, std::chrono::steady_clock::now()}; }

void ClearLocalNow() { fixed.reset(); }

}  // namespace sky
