#pragma once
// The demo scene's ray: casts from its object every frame, draws the ray up
// to the nearest hit and logs what it meets when that changes.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"

namespace sky {

class RayProbe : public Component {
 public:
  Vec2 direction{1, -1};
  float length = 10;
  LineRenderer* line = nullptr;

  void OnCreate() override { hits_.reserve(16); }
  void OnFrame() override;

 private:
  std::vector<RayHit> hits_;
  std::string lastHit_ = "?";  // logs the first frame too
};

}  // namespace sky
