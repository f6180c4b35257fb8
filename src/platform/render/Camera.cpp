/*
 * Maps between world and screen from the camera's current position and size, and works out its
 * shake. Both conversions go through a fresh CameraView, which takes no account of the shake.
 * Shake only stores a strength, a length and a start time; the offset is computed from them on
 * demand, so no per-frame update is needed.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace sky {

CameraView Camera::View(int screenWidth, int screenHeight) const {
  return {transform().position().xy(), size, screenWidth, screenHeight};
}

Vec2 Camera::WorldToScreen(Vec3 world, int screenWidth, int screenHeight) const {
  return View(screenWidth, screenHeight).WorldToScreen(world.xy());
}

Vec3 Camera::ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const {
  return Vec3(View(screenWidth, screenHeight).ScreenToWorld(screen));
}

void Camera::Shake(float amplitude, float seconds) {
  double now = engine().time().time();
  // Compares the running shake at its present strength: one of 0.4 is down to 0.1 at half time, so
  // a new 0.15 replaces it.
  if (ShakeOffsetScale(now) * shakeAmplitude_ > amplitude) return;
  shakeAmplitude_ = amplitude;
  shakeSeconds_ = seconds;
  shakeStart_ = now;
}

float Camera::ShakeOffsetScale(double now) const {
  if (shakeSeconds_ <= 0) return 0;
  float t = static_cast<float>(now - shakeStart_) / shakeSeconds_;
  if (t < 0 || t >= 1) return 0;
  return (1 - t) * (1 - t);
}

Vec2 Camera::ShakeOffset(double now) const {
  float k = ShakeOffsetScale(now) * shakeAmplitude_;
  if (k <= 0) return {};
  // Two unrelated quick wobbles, no random numbers: the game's own sequence
  // stays untouched.
  float t = static_cast<float>(now - shakeStart_);
  return {k * std::sin(t * 71.0f), k * std::cos(t * 53.0f) * 0.7f};
}

void CameraShake::OnCreate() {
  std::vector<Camera*> cameras;
  engine().FindObjectsOfType<Camera>(cameras);
  for (Camera* c : cameras)
    if (c->isActiveAndEnabled()) {
      c->Shake(amplitude, seconds);
      return;
    }
}

}  // namespace sky
