/*
 * Checks how a clip turns a time in seconds into a pose: values between keys are interpolated,
 * picture frames are stepped, and tracks the clip lacks are reported as absent. Clips are built in
 * code, by FadeAndGrow or by hand, then sampled at chosen times and compared with worked values.
 * The tests share no state, so their order does not matter.
 */
#include "platform/anim/AnimationClip.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// Fades in over 0.5 s, then out by 1 s; grows from half size to double by 1 s.
AnimationClip FadeAndGrow(bool loop) {
  AnimationClip clip;
  clip.alpha = {{0, 0}, {0.5f, 1}, {1, 0.2f}};
  clip.scale = {{0, {0.5f, 0.5f}}, {1, {2, 1}}};
  clip.length = 1;
  clip.loop = loop;
  return clip;
}

struct SampleCase {
  float time;
  float alpha;
  Vec2 scale;
};

TEST(AnimationClip, AlphaAndScaleInterpolateLinearlyAndHoldTheEnd) {
  AnimationClip clip = FadeAndGrow(false);
  // At 0.75 s alpha is halfway from 1 to 0.2, so 0.6, and scale x is 0.5 + 0.75 * 1.5 = 1.625; 3 s
  // lies past the end.
  for (SampleCase c : {SampleCase{0, 0, {0.5f, 0.5f}}, SampleCase{0.25f, 0.5f, {0.875f, 0.625f}},
                       SampleCase{0.5f, 1, {1.25f, 0.75f}}, SampleCase{0.75f, 0.6f, {1.625f, 0.875f}},
                       SampleCase{1, 0.2f, {2, 1}}, SampleCase{3, 0.2f, {2, 1}}}) {
    ClipPose pose = clip.Sample(c.time);
    ASSERT_TRUE(pose.hasAlpha);
    ASSERT_TRUE(pose.hasScale);
    EXPECT_NEAR(pose.alpha, c.alpha, 1e-5f) << "t=" << c.time;
    EXPECT_NEAR(pose.scale.x, c.scale.x, 1e-5f) << "t=" << c.time;
    EXPECT_NEAR(pose.scale.y, c.scale.y, 1e-5f) << "t=" << c.time;
    EXPECT_FALSE(pose.hasOffset) << "a track the clip lacks stays absent";
    EXPECT_EQ(pose.frame, -1);
  }
  EXPECT_FALSE(clip.Finished(0.99f));
  EXPECT_TRUE(clip.Finished(1));
}

TEST(AnimationClip, LoopingClipWrapsAtItsLength) {
  AnimationClip clip = FadeAndGrow(true);
  // 2.5 s wraps to 0.5 s. Exactly 1 s wraps to 0, so alpha is 0 there and not the last key's 0.2.
  for (SampleCase c : {SampleCase{1.25f, 0.5f, {0.875f, 0.625f}}, SampleCase{2.5f, 1, {1.25f, 0.75f}},
                       SampleCase{1, 0, {0.5f, 0.5f}}}) {
    ClipPose pose = clip.Sample(c.time);
    EXPECT_NEAR(pose.alpha, c.alpha, 1e-4f) << "t=" << c.time;
    EXPECT_NEAR(pose.scale.x, c.scale.x, 1e-4f) << "t=" << c.time;
  }
}

TEST(AnimationClip, KeysStartingLateHoldTheirFirstValueBefore) {
  AnimationClip clip;
  clip.offset = {{0.5f, {0, 1, 0}}, {1, {2, 1, 0}}};
  clip.length = 1;
  EXPECT_EQ(clip.Sample(0).offset, (Vec3{0, 1, 0}));
  // Halfway between the keys at 0.5 s and 1 s, so x is 1.
  EXPECT_EQ(clip.Sample(0.75f).offset, (Vec3{1, 1, 0}));
}

TEST(AnimationClip, FramesHoldUntilTheNextFrameAndWrapWhenLooping) {
  AnimationClip clip;
  clip.frames = {{0, {"a"}}, {0.1f, {"b"}}, {0.2f, {"c"}}};
  clip.length = 0.3f;
  struct Case {
    float time;
    int frame;
  };
  clip.loop = true;
  // 0.45 s wraps to 0.15 s, inside the frame begun at 0.1 s.
  for (Case c : {Case{0, 0}, Case{0.05f, 0}, Case{0.1f, 1}, Case{0.29f, 2}, Case{0.3f, 0}, Case{0.45f, 1}})
    EXPECT_EQ(clip.Sample(c.time).frame, c.frame) << "looping, t=" << c.time;
  clip.loop = false;
  for (Case c : {Case{0.29f, 2}, Case{0.3f, 2}, Case{5, 2}})
    EXPECT_EQ(clip.Sample(c.time).frame, c.frame) << "once, t=" << c.time;
}

TEST(AnimationClip, ClipWithoutLengthIsFinishedAtOnce) {
  AnimationClip clip;
  EXPECT_TRUE(clip.empty());
  // With length 0, time 0 has already reached the end.
  EXPECT_TRUE(clip.Finished(0));
  ClipPose pose = clip.Sample(1);
  EXPECT_FALSE(pose.hasAlpha || pose.hasScale || pose.hasOffset);
}

}  // namespace
}  // namespace sky
