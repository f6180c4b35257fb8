#pragma once
// Lays towers ahead of the character by the run's gap and height rules, for
// scenes that have no run manager laying them (the swing scene): the step
// rises from 1 by one a second to 10, each gap is drawn from [0.8, 1 + 0.65
// step] (7.5 from step 10), each height moves up or down by [0.5, 0.5 + 0.07
// step] inside the band -8..-5, each shape is one of the four templates.

#include <cstdint>
#include <vector>

#include "platform/random/Random.h"

namespace sky {

class Engine;
class GameObject;

class FieldStandIn {
 public:
  explicit FieldStandIn(std::uint64_t seed, int fixedStep = 0) : random_(seed), fixedStep_(fixedStep) {}
  // Keeps the scene's first `keep` towers, removes the others.
  void Begin(Engine& engine, int keep = 1);
  // Lays towers until the field reaches `ahead` units beyond the character.
  void Update(Engine& engine, float ahead = 30);

 private:
  void LayNext(Engine& engine);
  Random random_;
  int fixedStep_ = 0;
  int laid_ = 0;  // when above 0, every tower is laid at this step
  float rightEdge_ = 0, lastY_ = -6.5f;
  std::vector<GameObject*> towers_;
};

}  // namespace sky
