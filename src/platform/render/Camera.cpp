#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"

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

}  // namespace sky
