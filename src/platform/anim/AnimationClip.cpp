/*
 * Turns the seconds since a state began into the values its clip sets at that moment. Sample maps
 * them to clip time with LocalTime, then reads the tracks that have keys. Its searches run forward
 * and rely on time order.
 */
#include "platform/anim/AnimationClip.h"

#include <cmath>

namespace sky {
namespace {

Vec2 Mix(Vec2 a, Vec2 b, float f) { return {Lerp(a.x, b.x, f), Lerp(a.y, b.y, f)}; }
Vec3 Mix(Vec3 a, Vec3 b, float f) { return Lerp(a, b, f); }
float Mix(float a, float b, float f) { return Lerp(a, b, f); }

template <typename T>
T SampleTrack(const std::vector<Keyframe<T>>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // At the exact time of a key after the first, the search moves on, so the last of several keys
    // at that time wins. Values 0 at 1 s and 10 at 3 s give 2.5 at 1.5 s.
    if (t < keys[i].time) {
      const Keyframe<T>& a = keys[i - 1];
      const Keyframe<T>& b = keys[i];
      float span = b.time - a.time;
      return span > 0 ? Mix(a.value, b.value, (t - a.time) / span) : b.value;
    }
  }
  return keys.back().value;
}

}  // namespace

float AnimationClip::LocalTime(float stateTime) const {
  // With no length there is nothing to wrap: fmod by 0 would give NaN.
  if (length <= 0) return 0;
  if (!loop) return std::min(stateTime, length);
  return std::fmod(stateTime, length);
}

ClipPose AnimationClip::Sample(float stateTime) const {
  ClipPose pose;
  float t = LocalTime(stateTime);
  if (!frames.empty()) {
    pose.frame = 0;
    for (std::size_t i = 1; i < frames.size() && frames[i].time <= t; ++i) pose.frame = static_cast<int>(i);
  }
  if (!offset.empty()) {
    pose.hasOffset = true;
    pose.offset = SampleTrack(offset, t);
  }
  if (!scale.empty()) {
    pose.hasScale = true;
    pose.scale = SampleTrack(scale, t);
  }
  if (!alpha.empty()) {
    pose.hasAlpha = true;
    pose.alpha = SampleTrack(alpha, t);
  }
  return pose;
}

}  // namespace sky
