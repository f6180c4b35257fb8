#pragma once
// The game in a window: SDL video, audio and input around the frame loop.

#include "platform/host/RunOptions.h"

namespace sky {

class TypeRegistry;

// Opens a window, loads options.scene and runs until the window closes or
// the game quits (a seed of 0 takes one from the clock). Throws WindowError
// without a window and LoadError for a bad scene.
void RunWindow(TypeRegistry& registry, const RunOptions& options);

}  // namespace sky
