#pragma once
// The orthographic mapping of a camera onto the screen: the camera stands at
// `center` (looking down -z), shows `2 * halfHeight` world units from bottom
// to top and as much width as the screen's aspect ratio gives. Screen
// positions are pixels from the bottom-left corner.

#include "platform/core/Math.h"

namespace sky {

struct CameraView {
  Vec2 center;
  float halfHeight = 5;
  int screenWidth = 1280, screenHeight = 720;

  // Screen pixels per world unit (the same along x and y).
  float PixelsPerUnit() const { return halfHeight > 0 ? screenHeight / (2 * halfHeight) : 0; }
  float visibleWidth() const {
    return screenHeight > 0 ? 2 * halfHeight * static_cast<float>(screenWidth) / screenHeight : 0;
  }
  Vec2 WorldToScreen(Vec2 world) const {
    float ppu = PixelsPerUnit();
    return {(world.x - center.x) * ppu + screenWidth * 0.5f, (world.y - center.y) * ppu + screenHeight * 0.5f};
  }
  Vec2 ScreenToWorld(Vec2 screen) const {
    float ppu = PixelsPerUnit();
    if (ppu <= 0) return center;
    return {(screen.x - screenWidth * 0.5f) / ppu + center.x, (screen.y - screenHeight * 0.5f) / ppu + center.y};
  }
};

}  // namespace sky
