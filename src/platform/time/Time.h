#pragma once
// The clocks of the frame loop. Game time runs at the global time scale:
// 1 in normal play, 0 while paused (game time and physics stop), 0.33 while
// slowed. The scale is global and survives scene loads.

namespace sky {

class Time {
 public:
  // Length of one physics step, in game time.
  static constexpr float kPhysicsStep = 0.02f;
  // A frame longer than this (a stall, a debugger) counts as this long, so a
  // stall never makes hundreds of physics steps.
  static constexpr float kMaxFrameTime = 0.1f;

  // Game seconds of this frame: the clamped frame time times the scale.
  float deltaTime() const { return delta_; }
  // Real seconds of this frame, clamped.
  float unscaledDeltaTime() const { return unscaledDelta_; }
  // Game time since the engine started, at the start of this frame.
  double time() const { return time_; }
  float timeScale() const { return scale_; }
  void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  long frameCount() const { return frame_; }

  // While held (a full-screen ad in front of the game, as a phone's ad
  // activity would be), game time does not advance whatever the scale; the
  // scale itself stays as the game set it. Real time runs on.
  void SetHeld(bool held) { held_ = held; }
  bool held() const { return held_; }

 private:
  friend class Engine;
  // Starts a frame that took `frameTime` real seconds.
  void BeginFrame(float frameTime) {
    unscaledDelta_ = frameTime < 0 ? 0 : (frameTime > kMaxFrameTime ? kMaxFrameTime : frameTime);
    delta_ = held_ ? 0 : unscaledDelta_ * scale_;
    time_ += delta_;
    ++frame_;
  }
  float delta_ = 0;
  float unscaledDelta_ = 0;
  double time_ = 0;
  float scale_ = 1;
  bool held_ = false;
  long frame_ = -1;
};

}  // namespace sky
