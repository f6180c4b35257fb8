#pragma once
// Puts the particle effect of its object, and the trail drawn with it, on
// a sorting layer: the trail one order behind the particles.

#include <string>

#include "platform/core/Component.h"

namespace sky {

class ParticleEffect;
class Trail;

class ParticleSorter : public Component {
 public:
  ParticleEffect* Rend = nullptr;  // found on the same object
  std::string Layer = "Default";   // set in the scene
  int Sort = 0;
  sky::Trail* Trail = nullptr;     // optional

  void OnCreate() override;
};

}  // namespace sky
