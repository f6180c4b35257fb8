#pragma once
// The geometry of a strip through points: for every point a row of
// kStripRow vertices across the line (soft edge, core edge, core edge, soft
// edge). Each row leans along the bisector of the two segments that meet
// there and is stretched so that the strip keeps its width through the
// bend: a join never pinches. Points are in screen pixels.

#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"

namespace sky {

inline constexpr int kStripRow = 4;
// Width of the soft border on each side, in pixels.
inline constexpr float kStripFeather = 1.0f;

struct StripVertex {
  Vec2 position;
  Color color;
};

// Replaces `out` with kStripRow vertices per point; empty when the points
// do not span any length.
void BuildStrip(std::span<const StripPoint> points, std::vector<StripVertex>& out);

}  // namespace sky
