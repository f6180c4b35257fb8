#include "platform/host/web/WebHost.h"

#include <emscripten.h>

#include <cstdio>
#include <exception>

#include "platform/core/Log.h"
#include "platform/host/WindowHost.h"

namespace sky {
namespace {

void PageFrame(void* data) {
  auto* session = static_cast<WindowSession*>(data);
  try {
    if (session->Frame()) return;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skyswing: %s\n", e.what());
  }
  // The game quit or failed: the page stops calling; the last frame stays.
  emscripten_cancel_main_loop();
  EM_ASM({ if (Module.skyswingEnded) Module.skyswingEnded(); });
}

}  // namespace

void RunInPage(TypeRegistry& registry, const RunOptions& options) {
  HostStyle style;
  style.pacedByCaller = true;
  style.audioAfterGesture = true;
  style.eitherPointer = true;
  style.threads = false;
  // Lives as long as the page: main() returns while the loop goes on.
  auto* session = new WindowSession(registry, options, style);
  emscripten_set_main_loop_arg(&PageFrame, session, 0, false);
}

bool PageHasTouchScreen() {
  return EM_ASM_INT({
    return (navigator.maxTouchPoints > 0 && window.matchMedia && window.matchMedia("(pointer: coarse)").matches)
               ? 1 : 0;
  }) != 0;
}

void SaveToPage() {
  EM_ASM({ if (Module.skyswingSave) Module.skyswingSave(); });
}

}  // namespace sky
