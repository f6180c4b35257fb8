// The anchored layout on the screens the game must fit, 4:3 to 21:9.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RectLayout.h"

namespace sky {
namespace {

// A game-like screen: corner buttons, a top score, a side list, a bottom bar
// and a centred end panel with its own anchored children.
struct Widget {
  std::string name;
  int parent;  // index of the parent widget, -1 for the canvas
  RectLayout layout;
};

const std::vector<Widget>& GameScreen() {
  static const std::vector<Widget> widgets = {
      {"Pause", -1, {{1, 1}, {1, 1}, {1, 1}, {-30, -30}, {150, 150}}},
      {"Coins", -1, {{0, 1}, {0, 1}, {0, 1}, {30, -30}, {320, 100}}},
      {"Score", -1, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {600, 140}}},
      {"Challenges", -1, {{0, 0}, {0, 1}, {0, 0.5f}, {40, 0}, {420, -320}}},
      {"Progress", -1, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-200, 40}}},
      {"EndPanel", -1, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1300, 900}}},
      {"Best", 5, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 160}}},
      {"Retry", 5, {{0, 0}, {0, 0}, {0, 0}, {60, 60}, {360, 160}}},
      {"Home", 5, {{1, 0}, {1, 0}, {1, 0}, {-60, 60}, {360, 160}}},
      {"Share", 5, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {300, 160}}},
  };
  return widgets;
}

std::vector<UiRect> PlaceAll(int w, int h) {
  std::vector<UiPlacement> placed;
  const UiPlacement canvas = CanvasPlacement(w, h);
  for (const Widget& widget : GameScreen())
    placed.push_back(widget.layout.Place(widget.parent < 0 ? canvas : placed[widget.parent]));
  std::vector<UiRect> rects;
  for (const UiPlacement& p : placed) rects.push_back(p.rect);
  return rects;
}

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

struct Screen {
  int width, height;
};

class CanvasScaling : public testing::TestWithParam<Screen> {};

TEST_P(CanvasScaling, EveryWidgetStaysOnScreenAndButtonsDoNotOverlap) {
  const Screen s = GetParam();
  const std::vector<UiRect> rects = PlaceAll(s.width, s.height);
  const auto& widgets = GameScreen();
  const float eps = 1e-3f;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    SCOPED_TRACE(widgets[i].name);
    const UiRect& r = rects[i];
    EXPECT_GT(r.width, 0);
    EXPECT_GT(r.height, 0);
    EXPECT_GE(r.x, -eps);
    EXPECT_GE(r.y, -eps);
    EXPECT_LE(r.right(), s.width + eps);
    EXPECT_LE(r.top(), s.height + eps);
  }
  // The end panel's buttons stay apart, and the corner widgets clear the score.
  EXPECT_FALSE(Overlap(rects[7], rects[8]));
  EXPECT_FALSE(Overlap(rects[7], rects[9]));
  EXPECT_FALSE(Overlap(rects[8], rects[9]));
  EXPECT_FALSE(Overlap(rects[0], rects[2]));
  EXPECT_FALSE(Overlap(rects[1], rects[2]));
}

TEST_P(CanvasScaling, SizesFollowTheScreenHeightOnly) {
  const Screen s = GetParam();
  const float k = s.height / 1080.0f;
  const std::vector<UiRect> rects = PlaceAll(s.width, s.height);
  // A fixed-size widget keeps its shape; a corner one keeps its margin.
  EXPECT_NEAR(rects[0].width, 150 * k, 1e-3f);
  EXPECT_NEAR(rects[0].height, 150 * k, 1e-3f);
  EXPECT_NEAR(rects[0].right(), s.width - 30 * k, 1e-3f);
  EXPECT_NEAR(rects[0].top(), s.height - 30 * k, 1e-3f);
  EXPECT_NEAR(rects[1].x, 30 * k, 1e-3f);
  // The panel is centred; the stretched bar takes the width less its margins.
  EXPECT_NEAR(rects[5].center().x, s.width / 2.0f, 1e-3f);
  EXPECT_NEAR(rects[5].center().y, s.height / 2.0f, 1e-3f);
  EXPECT_NEAR(rects[4].width, s.width - 200 * k, 1e-3f);
  EXPECT_NEAR(rects[4].x, 100 * k, 1e-3f);
  EXPECT_NEAR(rects[4].y, 40 * k, 1e-3f);
  // Stretched inside the panel: the title spans it less 40 on each side.
  EXPECT_NEAR(rects[6].x, rects[5].x + 40 * k, 1e-3f);
  EXPECT_NEAR(rects[6].top(), rects[5].top() - 40 * k, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FourThreeToTwentyOneNine, CanvasScaling,
                         testing::Values(Screen{1024, 768}, Screen{1920, 1080}, Screen{2560, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(CanvasPlacement, IsTheScreenAtTheHeightScale) {
  struct Case {
    int w, h;
    float scale, referenceWidth;
  };
  for (const Case c : {Case{1024, 768, 768 / 1080.0f, 1440}, Case{1920, 1080, 1, 1920},
                       Case{2560, 1080, 1, 2560}, Case{1280, 720, 720 / 1080.0f, 1920}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const UiPlacement p = CanvasPlacement(c.w, c.h);
    EXPECT_EQ(p.rect, (UiRect{0, 0, float(c.w), float(c.h)}));
    EXPECT_FLOAT_EQ(p.scale.x, c.scale);
    EXPECT_FLOAT_EQ(p.scale.y, c.scale);
    EXPECT_NEAR(p.rect.width / p.scale.x, c.referenceWidth, 1e-2f);
  }
  // A minimised window has no height: nothing divides by it.
  const UiPlacement zero = CanvasPlacement(800, 0);
  EXPECT_EQ(zero.scale.x, 0);
  EXPECT_EQ(zero.rect.height, 0);
}

TEST(RectLayout, PivotDecidesWhichPointAnchoredPositionMoves) {
  const UiPlacement parent{{100, 100, 1000, 500}, {1, 1}};
  struct Case {
    Vec2 pivot;
    UiRect expected;
  };
  // Anchored at the parent's centre (600, 350), 200 x 100, moved by (10, 20).
  for (const Case c : {Case{{0.5f, 0.5f}, {510, 320, 200, 100}}, Case{{0, 0}, {610, 370, 200, 100}},
                       Case{{1, 1}, {410, 270, 200, 100}}}) {
    RectLayout l{{0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot, {10, 20}, {200, 100}};
    EXPECT_EQ(l.Place(parent).rect, c.expected);
  }
}

TEST(RectLayout, ScaleGrowsTheNodeAboutItsPivotAndCarriesToChildren) {
  const UiPlacement canvas = CanvasPlacement(1920, 1080);
  const RectLayout panel{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}};
  const UiPlacement grown = panel.Place(canvas, {}, {2, 2});
  EXPECT_EQ(grown.rect, (UiRect{560, 340, 800, 400}));
  EXPECT_EQ(grown.scale, (Vec2{2, 2}));
  // A child with a fixed size and margin inside it doubles too.
  const RectLayout child{{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}};
  EXPECT_EQ(child.Place(grown).rect, (UiRect{580, 360, 100, 100}));
  // An offset (an animated position) is in reference pixels of the parent.
  const UiPlacement small = CanvasPlacement(960, 540);
  EXPECT_EQ(panel.Place(small, {100, 0}).rect, (UiRect{430, 220, 200, 100}));
}

TEST(RectLayout, NegativeSizesCollapseToNothing) {
  const UiPlacement parent{{0, 0, 100, 100}, {1, 1}};
  const RectLayout inset{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-150, -20}};
  const UiRect r = inset.Place(parent).rect;
  EXPECT_EQ(r.width, 0);
  EXPECT_EQ(r.height, 80);
  EXPECT_FALSE(r.Contains(r.center()));
}

}  // namespace
}  // namespace sky
