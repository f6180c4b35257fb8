// Stand-in until the window host lands: runs the scene without drawing.
#include "platform/core/Log.h"
#include "platform/host/WindowHost.h"

namespace sky {

int RunWindow(TypeRegistry& registry, const HeadlessOptions& options) {
  Log("No window host in this build; use --headless");
  return 1;
}

}  // namespace sky
