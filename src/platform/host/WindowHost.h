#pragma once
// The game in a window: SDL video, audio and input around the frame loop.

#include "platform/host/HeadlessRunner.h"

namespace sky {

class TypeRegistry;

// Opens a window, loads options.scene and runs until the window closes or
// the game quits. Returns the process exit code.
int RunWindow(TypeRegistry& registry, const HeadlessOptions& options);

}  // namespace sky
