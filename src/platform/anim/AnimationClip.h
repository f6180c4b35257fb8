#pragma once
// A small clip of an animator state: sprite frames (a picture from its time
// until the next frame's), and position offset, scale and alpha keyframes
// interpolated linearly. Before the first key a track holds the first value,
// after the last key the last value. A looping clip wraps at its length; a
// clip that does not loop holds its end.

#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace sky {

template <typename T>
struct Keyframe {
  float time = 0;
  T value{};
};

struct SpriteFrame {
  float time = 0;
  PictureRef picture;
};

// What a clip sets at one moment; a track the clip does not have is absent.
struct ClipPose {
  int frame = -1;  // index into the clip's frames, -1 without frames
  bool hasOffset = false, hasScale = false, hasAlpha = false;
  Vec3 offset{};
  Vec2 scale{1, 1};
  float alpha = 1;
};

class AnimationClip {
 public:
  // Keys in time order (the controller file reader sorts them).
  std::vector<SpriteFrame> frames;
  std::vector<Keyframe<Vec3>> offset;  // added to the object's local position
  std::vector<Keyframe<Vec2>> scale;   // multiplies the object's own scale
  std::vector<Keyframe<float>> alpha;  // the picture's alpha, 0 to 1
  float length = 0;                    // seconds; the last key's time unless set
  bool loop = false;

  bool empty() const { return frames.empty() && offset.empty() && scale.empty() && alpha.empty(); }
  // The clip's own time `stateTime` seconds after its state began.
  float LocalTime(float stateTime) const;
  // Whether a clip that does not loop has reached its end; a looping clip
  // after its first full turn.
  bool Finished(float stateTime) const { return stateTime >= length; }
  ClipPose Sample(float stateTime) const;
};

}  // namespace sky
