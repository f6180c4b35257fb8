#pragma once
// The rules that place the next tower of the field, apart from the objects:
// the gap before it, its rise or drop and the band its height stays in.
// Every range includes both ends.

#include "platform/random/Random.h"

namespace sky::placement {

// Buildings stand with their base position between these heights.
inline constexpr float kLowest = -8;
inline constexpr float kHighest = -5;
// The narrowest gap, and the widest once the step reaches 10.
inline constexpr float kMinGap = 0.8f;
inline constexpr float kMaxGap = 7.5f;

// The widest gap at a difficulty step.
inline float GapLimit(int step) { return step <= 9 ? 1.0f + 0.65f * static_cast<float>(step) : kMaxGap; }
inline float Gap(int step, Random& random) { return random.Range(kMinGap, GapLimit(step)); }

// The vertical offset: up (direction 1) or down (2), growing with the step.
inline float Offset(int step, int direction, Random& random) {
  float reach = 0.5f + 0.07f * static_cast<float>(step);
  return direction == 1 ? random.Range(0.5f, reach) : random.Range(-reach, -0.5f);
}

// The next height: an offset that leaves the band is mirrored, then the
// result is held inside it.
inline float Height(float posY, float offset) {
  float y = posY + offset;
  if (y < kLowest || y > kHighest) y = posY - offset;
  return y < kLowest ? kLowest : (y > kHighest ? kHighest : y);
}

}  // namespace sky::placement
