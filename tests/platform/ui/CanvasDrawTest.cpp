// What a canvas draws, recorded: the button looks, fill amounts, texts, and
// the layout of real objects against the pure rule.
#include <gtest/gtest.h>

#include "RecordingPainter.h"
#include "UiFixture.h"
#include "platform/ui/UiGeometry.h"

namespace sky {
namespace {

class CanvasDraw : public UiFixture {
 protected:
  std::vector<PaintCall> Draw() {
    RecordingPainter painter;
    canvas->Draw(painter, 1280, 720);
    return painter.calls;
  }
};

TEST_F(CanvasDraw, TheButtonsStateShowsOnItsImage) {
  Button& b = MakeButton("Play", {0, 0});
  const Color base = b.gameObject().GetComponent<UiImage>()->color;
  struct Case {
    const char* name;
    bool interactable, held;
    Color tint;
  };
  for (const Case c : {Case{"normal", true, false, b.normalColor}, Case{"held", true, true, b.pressedColor},
                       Case{"not interactable", false, false, b.disabledColor},
                       Case{"not interactable, finger on it", false, true, b.disabledColor}}) {
    SCOPED_TRACE(c.name);
    b.interactable = c.interactable;
    if (c.held) {
      engine.input().FingerDown(1, {640, 360});
      Frame();
    }
    const auto calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].color, Multiply(base, c.tint));
    if (c.held) {
      engine.input().FingerUp(1, {10, 10});
      Frame();
      Frame();
    }
  }
  // Dimmed means visibly lighter and half transparent, not just a flag.
  EXPECT_LT(b.disabledColor.a, 0.75f);
}

TEST_F(CanvasDraw, AHeldButtonShowsItsPressedPictureOnlyWhileUnderTheFinger) {
  Button& b = MakeButton("Play", {0, 0});
  b.gameObject().GetComponent<UiImage>()->picture = {"ButtonUp"};
  b.pressedPicture = {"ButtonDown"};
  engine.input().FingerDown(1, {640, 360});
  Frame();
  EXPECT_EQ(Draw()[0].picture, "ButtonDown");
  engine.input().FingerMove(1, {10, 10});
  Frame();
  EXPECT_EQ(Draw()[0].picture, "ButtonUp");
}

TEST_F(CanvasDraw, AHeldButtonSinksInWithItsLabelAndStillCatchesThePressWhereItIsLaidOut) {
  Button& b = MakeButton("Play", {0, 0});
  GameObject& label = Widget("Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &b.gameObject());
  label.AddComponent<Text>().text = "PLAY";
  const auto up = Draw();
  ASSERT_EQ(up.size(), 2u);
  // Pressed near the edge: inside the laid-out button, outside its sunk drawing.
  engine.input().FingerDown(1, {up[0].rect.x + 2, up[0].rect.y + 2});
  Frame();
  const auto down = Draw();
  ASSERT_EQ(down.size(), 2u);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(down[i].rect.center().x, up[i].rect.center().x);
    EXPECT_FLOAT_EQ(down[i].rect.center().y, up[i].rect.center().y);
    EXPECT_FLOAT_EQ(down[i].rect.width, up[i].rect.width * kPressedIn);
  }
  EXPECT_LT(down[1].text.pixelSize, up[1].text.pixelSize);
  engine.input().FingerUp(1, {up[0].rect.x + 2, up[0].rect.y + 2});
  Frame();
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Ping"});
  EXPECT_EQ(Draw()[0].rect, up[0].rect);
}

TEST_F(CanvasDraw, FillAmountCoversThatShareOfTheImageFromTheLeft) {
  // A 900x60 bar at the bottom centre: 600x40 screen pixels from x = 340.
  GameObject& bar = Widget("Bar", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {900, 60}});
  UiImage& image = bar.AddComponent<UiImage>();
  image.picture = {"Progress"};
  for (const float amount : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(amount);
    image.fillAmount = amount;
    const auto calls = Draw();
    if (amount == 0) {
      EXPECT_TRUE(calls.empty()) << "an empty bar draws nothing";
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rect, (UiRect{340, 40, 600 * amount, 40}));
    EXPECT_EQ(calls[0].uv, (UiRect{0, 0, amount, 1}));
  }
  // The override picture replaces the picture, and clearing it goes back.
  image.overridePicture = {"ProgressGold"};
  EXPECT_EQ(Draw()[0].picture, "ProgressGold");
  image.overridePicture = {};
  EXPECT_EQ(Draw()[0].picture, "Progress");
}

TEST_F(CanvasDraw, TextsAreSizedByTheCanvasAndCarryTheirStyle) {
  GameObject& o = Widget("Score", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {600, 120}});
  Text& t = o.AddComponent<Text>();
  t.text = "1234";
  t.font = {"Fredoka"};
  t.fontSize = 90;
  t.alignment = TextAnchor::UpperRight;
  t.outline = true;
  t.effectSize = 3;
  t.effectColor = {0, 0, 0, 0.8f};
  t.color = {1, 1, 1, 0.5f};
  const auto calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  const UiTextDraw& d = calls[0].text;
  EXPECT_EQ(calls[0].content, "1234");
  EXPECT_EQ(d.font->name, "Fredoka");
  EXPECT_EQ(d.pixelSize, 60);
  EXPECT_EQ(d.alignment, TextAnchor::UpperRight);
  EXPECT_EQ(d.effect, UiTextEffect::Outline);
  EXPECT_EQ(d.effectPx, 2);
  EXPECT_FLOAT_EQ(d.effectColor.a, 0.4f);  // follows the text's own alpha
  ExpectNear(calls[0].rect, {440, 720 - 20 * 2 / 3.0f - 80, 400, 80});
  // Out-of-range alignment from a file draws centred.
  t.alignment = static_cast<TextAnchor>(12);
  EXPECT_EQ(Draw()[0].text.alignment, TextAnchor::MiddleCenter);
  t.text.clear();
  EXPECT_TRUE(Draw().empty());
}

TEST_F(CanvasDraw, HiddenObjectsAndTheirChildrenDrawNothing) {
  GameObject& panel = Widget("EndPanel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 800}});
  panel.AddComponent<Panel>().color = {0, 0, 0, 0.6f};
  Widget("Retry", {{0, 0}, {0, 0}, {0, 0}, {40, 40}, {300, 120}}, &panel).AddComponent<UiImage>();
  EXPECT_EQ(Draw().size(), 2u);
  panel.GetComponent<Panel>()->Toggle();
  EXPECT_TRUE(Draw().empty());
  panel.GetComponent<Panel>()->Toggle();
  EXPECT_EQ(Draw().size(), 2u);
  // Children draw after their parent, on top.
  const auto calls = Draw();
  EXPECT_EQ(calls[0].kind, PaintCall::Fill);
  ExpectNear(calls[1].rect, {240 + 40 * 2 / 3.0f, 360 - 800 / 3.0f + 40 * 2 / 3.0f, 200, 80});
  // A destroyed widget is gone from the frame it is destroyed in.
  engine.Destroy(*panel.transform().Find("Retry"));
  EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(CanvasDraw, ObjectsLayOutAsThePureRuleThroughPlainGroupsAndAnimatedTransforms) {
  // A plain object with no RectTransform fills its parent.
  GameObject& group = engine.CreateObject("Group");
  group.transform().SetParent(&canvasObject->transform(), false);
  GameObject& panel = Widget("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300}}, &group);
  GameObject& star = Widget("Star", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {60, 60}}, &panel);
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{2560, 1080}}) {
    SCOPED_TRACE(w);
    const UiPlacement screen = CanvasPlacement(w, h);
    const UiPlacement p = panel.GetComponent<RectTransform>()->layout().Place(screen);
    EXPECT_EQ(RectTransform::PlaceOnScreen(star, w, h).rect,
              star.GetComponent<RectTransform>()->layout().Place(p).rect);
  }
  // An animation moves and doubles the panel through its transform: on
  // 1280x720 it becomes 800x400 about (660, 360), and the star keeps its
  // corner at twice the size and margin.
  panel.transform().SetLocalScale({2, 2});
  panel.transform().SetLocalPosition({30, 0, 0});
  const float margin = 10 * 4 / 3.0f;
  ExpectNear(star.GetComponent<RectTransform>()->ScreenRect(), {1060 - margin - 80, 560 - margin - 80, 80, 80});
}

}  // namespace
}  // namespace sky
