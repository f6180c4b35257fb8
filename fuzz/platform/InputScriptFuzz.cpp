// Feeds arbitrary text to the input-script reader. It must refuse bad lines
// with an InputScriptError naming the line, never crash or hang; what it
// accepts plays frame by frame, and only finite points reach the input.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  sky::InputScript script;
  try {
    script = sky::InputScript::Parse(text);
  } catch (const sky::InputScriptError& e) {
    if (std::string_view(e.what()).find("line ") == std::string_view::npos) std::abort();
    return 0;
  }
  const auto& events = script.events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i > 0 && events[i].frame < events[i - 1].frame) std::abort();  // in frame order
    if (!std::isfinite(events[i].position.x) || !std::isfinite(events[i].position.y)) std::abort();
  }
  // Play the frames that have events (a script may name frame 10^18).
  sky::Input input;
  std::vector<std::string> shots;
  std::size_t fed = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i > 0 && events[i].frame == events[i - 1].frame) continue;
    script.Feed(events[i].frame, input, shots);
    input.BeginFrame();
    ++fed;
  }
  (void)fed;
  return 0;
}
