// Reads stored gift-date texts, one a line on standard input, and prints for
// each the moment the game reads from it (yyyy-MM-ddTHH:mm:ss) or
// "unreadable", so a whole corpus of saved texts can be checked in one run.

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "home/GiftDate.h"
#include "platform/services/Clock.h"

namespace {

const char kUsage[] =
    "usage: skyswing-dates [--now YYYY-MM-DDTHH:MM:SS] < texts\n"
    "Reads one stored \"LastGiftDate\" text a line and prints the moment read from it,\n"
    "or \"unreadable\". --now is the present moment that settles ambiguous texts\n"
    "(default: the device's local time). Spaces at the end of a line belong to the text.\n";

}  // namespace

int main(int argc, char** argv) {
  sky::LocalSeconds now = sky::LocalNow();
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (!std::strcmp(argv[i], "--now") && i + 1 < argc) {
      const auto parsed = sky::ParseLocalIso(argv[++i]);
      if (!parsed) {
        std::fprintf(stderr, "skyswing-dates: --now expects YYYY-MM-DDTHH:MM:SS, not %s\n%s", argv[i], kUsage);
        return 2;
      }
      now = *parsed;
      continue;
    }
    std::fprintf(stderr, "skyswing-dates: unknown option %s\n%s", argv[i], kUsage);
    return 2;
  }
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto read = sky::ReadGiftDate(line, now);
    std::cout << (read ? sky::WriteGiftDate(*read) : std::string("unreadable")) << '\n';
  }
  return 0;
}
