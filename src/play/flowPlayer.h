#pragma once
// The camera follow, on the camera: keeps the camera level, at z = -10, a
// fixed distance ahead of the character along x. 4:3-like screens keep the
// character nearer the middle than wide ones.

#include "platform/core/Component.h"

namespace sky {

class GameObject;

class flowPlayer : public Component {
 public:
  GameObject* ThePlayer = nullptr;  // the character (tag "Player"), found at scene start
  float Add = 6;                    // how far ahead of the character the camera sits

  // The distance ahead for a screen of this many pixels.
  static float AddFor(float width, float height);

  void OnSceneStart() override;
  void OnFrame() override;
};

}  // namespace sky
