#pragma once
// A line through N points in world coordinates, drawn as one smooth strip
// whose width and colour run from the start values to the end values.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class LineRenderer : public Component {
 public:
  // --- set in scene files ---
  std::vector<Vec3> points;  // the count is fixed by the scene (the web has 20)
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor, endColor;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) points[index] = p;
  }
  Vec3 GetPosition(int index) const { return points[index]; }
};

}  // namespace sky
