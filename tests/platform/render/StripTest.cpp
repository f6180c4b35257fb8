// The geometry of strips: widths kept through bends, degenerate input.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Strip.h"

namespace sky {
namespace {

// Builds strips from short lists of points and checks the vertices that come out. Each point gives
// one row of kStripRow vertices, in the order of the points; in a row, 1 and 2 bound the solid
// core, while 0 and 3 are the outer edges where it fades to nothing. Tests therefore find a vertex
// at row * kStripRow plus its place in the row.
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Width of the core across row `row`, measured square to a segment direction.
float CoreWidthAcross(const std::vector<StripVertex>& v, int row, Vec2 segment) {
  Vec2 d = segment.Normalized();
  // Projecting on the normal matters at a join, where the row lies aslant: at a right angle it is
  // 10 * 1.414 = 14.1 long, yet measures 10 against either segment.
  Vec2 n{-d.y, d.x};
  return std::abs(Dot(v[row * kStripRow + 2].position - v[row * kStripRow + 1].position, n));
}

struct BendCase {
  const char* name;
  float turnDegrees;
};

TEST(StripTest, JoinsKeepTheWidthThroughBends) {
  // The sharpest turn needs a row of 10 / cos(57.5°), about 18.6, still under the limit of 20 that
  // the hairpin test allows.
  for (BendCase c : {BendCase{"straight", 0}, BendCase{"gentle", 20}, BendCase{"right angle", 90}, BendCase{"sharp", 115}}) {
    SCOPED_TRACE(c.name);
    float a = c.turnDegrees * 3.14159265f / 180;
    Vec2 mid{100, 100};
    Vec2 out{std::cos(a), std::sin(a)};
    std::vector<StripPoint> pts = {{{0, 100}, 10, {}}, {mid, 10, {}}, {mid + out * 100, 10, {}}};
    std::vector<StripVertex> v;
    BuildStrip(pts, v);
    ASSERT_EQ(v.size(), 3u * kStripRow);
    // At the join the core is as wide as asked along both segments' normals.
    EXPECT_NEAR(CoreWidthAcross(v, 1, {1, 0}), 10, 0.05f);
    EXPECT_NEAR(CoreWidthAcross(v, 1, out), 10, 0.05f);
    EXPECT_NEAR(CoreWidthAcross(v, 0, {1, 0}), 10, 0.01f);
    EXPECT_NEAR(CoreWidthAcross(v, 2, out), 10, 0.01f);
  }
}

TEST(StripTest, HairpinJoinsAreCappedInsteadOfSpiking) {
  // The path turns back almost fully, and a join keeping its width here would be about 2000 long.
  std::vector<StripPoint> pts = {{{0, 0}, 10, {}}, {{100, 0}, 10, {}}, {{0, 1}, 10, {}}};
  std::vector<StripVertex> v;
  BuildStrip(pts, v);
  ASSERT_EQ(v.size(), 3u * kStripRow);
  float spread = (v[1 * kStripRow + 2].position - v[1 * kStripRow + 1].position).Length();
  EXPECT_LE(spread, 2 * 10 + 0.01f);
}

TEST(StripTest, WidthAndColourFollowEachPointAndEdgesFadeOut) {
  Color start{1, 0, 0, 1}, end{0, 0, 1, 0.5f};
  std::vector<StripPoint> pts = {{{0, 0}, 4, start}, {{50, 0}, 12, end}};
  std::vector<StripVertex> v;
  BuildStrip(pts, v);
  ASSERT_EQ(v.size(), 2u * kStripRow);
  EXPECT_NEAR(v[2].position.y - v[1].position.y, 4, 1e-4f);
  EXPECT_NEAR(v[kStripRow + 2].position.y - v[kStripRow + 1].position.y, 12, 1e-4f);
  EXPECT_EQ(v[1].color, start);
  EXPECT_EQ(v[kStripRow + 1].color, end);
  EXPECT_EQ(v[0].color.a, 0);
  EXPECT_EQ(v[kStripRow + 3].color.a, 0);
  // The fading edge lies outside the core and adds to the width asked for.
  EXPECT_NEAR(v[3].position.y - v[2].position.y, kStripFeather, 1e-4f);
}

TEST(StripTest, RepeatedPointsBorrowTheirNeighboursDirection) {
  // The web's curve can repeat a point when the character is on the anchor.
  std::vector<StripPoint> pts = {{{0, 0}, 2, {}}, {{0, 0}, 2, {}}, {{10, 0}, 2, {}}, {{10, 0}, 2, {}}};
  std::vector<StripVertex> v;
  BuildStrip(pts, v);
  ASSERT_EQ(v.size(), 4u * kStripRow);
  // A segment of no length has no direction of its own, yet its points keep their rows. The limit
  // is half the width of 2 plus the feather.
  for (const StripVertex& s : v) {
    EXPECT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.position.y));
    EXPECT_LE(std::abs(s.position.y), 1 + kStripFeather + 1e-4f);
  }
}

TEST(StripTest, NothingWithoutLength) {
  // Starts with a vertex in it, so an empty result shows that old output is cleared even when
  // there is nothing to build.
  std::vector<StripVertex> v{{}};
  std::vector<StripPoint> one = {{{5, 5}, 2, {}}};
  BuildStrip(one, v);
  EXPECT_TRUE(v.empty());
  std::vector<StripPoint> same = {{{5, 5}, 2, {}}, {{5, 5}, 2, {}}};
  BuildStrip(same, v);
  EXPECT_TRUE(v.empty());
}

TEST(StripTest, ThinnerThanAPixelStaysVisibleButFainter) {
  std::vector<StripPoint> pts = {{{0, 0}, 0.5f, {1, 1, 1, 1}}, {{10, 0}, 0.5f, {1, 1, 1, 1}}};
  std::vector<StripVertex> v;
  BuildStrip(pts, v);
  // The core is widened from 0.5 to 1 pixel and its alpha halved, so width times alpha stays 0.5.
  EXPECT_NEAR(v[2].position.y - v[1].position.y, 1, 1e-4f);
  EXPECT_NEAR(v[1].color.a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace sky
