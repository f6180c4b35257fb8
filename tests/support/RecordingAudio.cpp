#include "RecordingAudio.h"

namespace sky::test {

int RecordingAudio::Count(std::string_view event, AudioAction action) const {
  int n = 0;
  for (const Posted& p : posted)
    if (p.event == event && p.action == action) ++n;
  return n;
}

}  // namespace sky::test
