#pragma once
// An orthographic camera looking down -z from its object's position (the
// game keeps it at z = -10). The visible height is fixed in world units; the
// width follows the screen's aspect ratio.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/CameraView.h"

namespace sky {

class Camera : public Component {
 public:
  // --- set in scene files ---
  float size = 5;  // half the visible height, in world units
  Color background{0.1f, 0.1f, 0.15f, 1};
  // The object with this tag, when it moves by physics, carries the drawn
  // camera with it between physics steps, so a camera that follows it in
  // its per-frame work does not judder against it (e.g. "Player").
  std::string followTag;

  float visibleHeight() const { return size * 2; }
  float VisibleWidth(int screenWidth, int screenHeight) const {
    return screenHeight > 0 ? visibleHeight() * static_cast<float>(screenWidth) / screenHeight : 0;
  }
  // The mapping at the camera's position onto a screen of that size.
  CameraView View(int screenWidth, int screenHeight) const;
  // World point to pixels from the bottom-left corner.
  Vec2 WorldToScreen(Vec3 world, int screenWidth, int screenHeight) const;
  // Pixels from the bottom-left corner to a world point at z = 0.
  Vec3 ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const;

  // A light shake of the drawn view only (a strike): `amplitude` world
  // units at first, dying away over `seconds` of game time. The camera's
  // position, and so the play and the touches, never move; a stronger shake
  // already running is kept.
  void Shake(float amplitude, float seconds);
  // Where the drawn view is moved at game time `now`.
  Vec2 ShakeOffset(double now) const;

 private:
  float ShakeOffsetScale(double now) const;
  float shakeAmplitude_ = 0;
  float shakeSeconds_ = 0;
  double shakeStart_ = 0;
};

// On an effect object: shakes the active camera when the effect is made.
class CameraShake : public Component {
 public:
  float amplitude = 0.15f;
  float seconds = 0.3f;
  void OnCreate() override;
};

}  // namespace sky
