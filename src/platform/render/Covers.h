#pragma once
// Private to the drawing layer: leaving out of a rectangle what opaque
// pictures drawn after it cover (tower columns over the sky and the city
// layers), so that a GPU renderer that shades every pixel on the processor
// (Mesa's llvmpipe) does not fill pixels nobody will see.

#include <span>

#include "platform/render/RenderDevice.h"

namespace sky {

// The parts of `box` outside every one of `covers`, into `out`; returns
// how many (none when the covers hide it all). The parts
// share the covers' edges exactly, so drawn beside what covers them they
// leave no pixel out and none drawn twice. A cover whose cuts would not fit
// in `out` is skipped (what it covers is then drawn after all: never less
// than is needed).
// As many parts as CutOut makes at most (a sky cut by a screen of towers
// and the opaque parts of two city layers).
constexpr int kMaxCutParts = 160;
int CutOut(const ScreenBox& box, std::span<const ScreenBox> covers, std::span<ScreenBox> out);

}  // namespace sky
