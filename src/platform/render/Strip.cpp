#include "platform/render/Strip.h"

#include <algorithm>

namespace sky {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// The stretch of a join is capped so a hairpin bend does not throw a spike.
constexpr float kMaxMiter = 2.0f;

}  // namespace

void BuildStrip(std::span<const StripPoint> points, std::vector<StripVertex>& out) {
  out.clear();
  const std::size_t n = points.size();
  if (n < 2) return;
  bool anyLength = false;
  for (std::size_t i = 1; i < n && !anyLength; ++i)
    anyLength = (points[i].position - points[i - 1].position).Length() > 1e-4f;
  if (!anyLength) return;

  Vec2 lastDir{1, 0};
  for (std::size_t i = 0; i < n; ++i) {
    // The nearest distinct neighbours give the directions in and out; a
    // repeated point borrows them from the points around it.
    Vec2 in{}, out_{};
    for (std::size_t j = i; j > 0; --j) {
      in = (points[i].position - points[j - 1].position).Normalized();
      if (in.Length() > 0) break;
    }
    for (std::size_t j = i + 1; j < n; ++j) {
      out_ = (points[j].position - points[i].position).Normalized();
      if (out_.Length() > 0) break;
    }
    if (in.Length() == 0) in = out_;
    if (out_.Length() == 0) out_ = in;
    Vec2 tangent = (in + out_).Normalized();
    if (tangent.Length() == 0) tangent = in.Length() > 0 ? Perp(in) : lastDir;  // the line turns back on itself
    lastDir = tangent;
    Vec2 normal = Perp(tangent);
    float cosHalf = std::max(Dot(normal, Perp(in)), 1.0f / kMaxMiter);
    float miter = 1.0f / cosHalf;

    const StripPoint& p = points[i];
    float half = p.width * 0.5f;
    Color core = p.color;
    if (half < 0.5f) {
      // Under a pixel wide: keep a pixel of coverage, fainter.
      core.a *= std::max(half * 2, 0.0f);
      half = 0.5f;
    }
    Color edge = core;
    edge.a = 0;
    Vec2 inner = normal * (half * miter), outer = normal * ((half + kStripFeather) * miter);
    out.push_back({p.position - outer, edge});
    out.push_back({p.position - inner, core});
    out.push_back({p.position + inner, core});
    out.push_back({p.position + outer, edge});
  }
}

}  // namespace sky
