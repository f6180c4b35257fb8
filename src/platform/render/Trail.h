#pragma once
// A fading strip behind a moving object: the positions it passed through in
// the last `time` seconds of game time, drawn from the object (start width
// and colour) back to the oldest point (end width and colour).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class Trail : public Component {
 public:
  static constexpr int kMaxPoints = 128;

  // --- set in scene files ---
  float time = 0.5f;               // seconds a point stays
  float startWidth = 0.2f, endWidth = 0;
  Color startColor, endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;  // world units between recorded points
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  struct Point {
    Vec2 position;
    double born = 0;  // game time
  };

  // Forgets the trail (after a jump the object should not drag a streak).
  void Clear() { points_.clear(); }
  // Oldest first.
  const std::vector<Point>& points() const { return points_; }
  // Records `position` at game time `now` and drops what is older than `time`.
  void Record(Vec2 position, double now);
  // 0 at the object, 1 at the end of the trail's life.
  float AgeFraction(const Point& p, double now) const;

  void OnCreate() override;
  void OnEnabled() override { Clear(); }
  void OnFrame() override;

 private:
  std::vector<Point> points_;
};

}  // namespace sky
