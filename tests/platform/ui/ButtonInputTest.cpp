// Presses on buttons through the engine's input, on both input paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace sky {
namespace {

constexpr Vec2 kInside{640, 360};   // the centre of a button at the canvas centre
constexpr Vec2 kEdge{735, 405};     // just inside its top-right corner
constexpr Vec2 kOutside{100, 100};

class ButtonInput : public UiFixture, public testing::WithParamInterface<InputMode> {
 protected:
  void SetUp() override { engine.input().SetMode(GetParam()); }
};

TEST_P(ButtonInput, ReleaseOverTheButtonCallsItsOperationWithItsArgument) {
  struct Case {
    const char* op;
    OpArgument arg;
    const char* call;
  };
  const std::vector<Case> cases = {
      {"Ping", {}, "Ping"},
      {"Say", std::string("Gameplay"), "Say Gameplay"},
      {"Count", 7, "Count 7"},
      {"Level", 0.5f, "Level 0.5"},
      {"Sound", true, "Sound on"},
  };
  Button& button = MakeButton("Play", {0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    recorder->calls.clear();
    button.onClick = Bind(c.op, c.arg);
    Tap(kInside, kEdge);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{c.call});
  }
}

TEST_P(ButtonInput, OnlyAPressAndAReleaseOverAnInteractableButtonClick) {
  struct Case {
    const char* name;
    Vec2 down, up;
    bool interactable;
    bool clicks;
  };
  for (const Case c : {Case{"inside, inside", kInside, kInside, true, true},
                       Case{"outside, then inside", kOutside, kInside, true, false},
                       Case{"inside, then outside", kInside, kOutside, true, false},
                       Case{"not interactable", kInside, kInside, false, false}}) {
    SCOPED_TRACE(c.name);
    recorder->calls.clear();
    Button& b = MakeButton(c.name, {0, 0});
    b.interactable = c.interactable;
    Tap(c.down, c.up);
    EXPECT_EQ(recorder->calls.size(), c.clicks ? 1u : 0u);
    b.gameObject().SetActive(false);
  }
}

TEST_P(ButtonInput, TheGameStillSeesTheTouchThatPressedAButton) {
  MakeButton("Pause", {0, 0});
  TouchReader& game = engine.CreateObject("Game").AddComponent<TouchReader>();
  Tap(kInside);
  EXPECT_EQ(recorder->calls.size(), 1u);
  if (GetParam() == InputMode::Mouse) {
    EXPECT_EQ(game.phases, (std::vector<std::string>{"Down", "Up"}));
  } else {
    ASSERT_FALSE(game.phases.empty());
    EXPECT_EQ(game.phases.front(), "Began");
    EXPECT_EQ(game.phases.back(), "Ended");
  }
}

INSTANTIATE_TEST_SUITE_P(BothPaths, ButtonInput, testing::Values(InputMode::Touch, InputMode::Mouse),
                         [](const auto& info) { return info.param == InputMode::Touch ? "Touch" : "Mouse"; });

class ButtonTouches : public UiFixture {};

TEST_F(ButtonTouches, ASecondFingerDoesNotPressWhileTheFirstIsDown) {
  MakeButton("Play", {0, 0});
  Input& in = engine.input();
  in.FingerDown(1, kOutside);
  Frame();
  in.FingerDown(2, kInside);
  Frame();
  in.FingerUp(2, kInside);
  Frame();
  in.FingerUp(1, kOutside);
  Frame();
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(ButtonTouches, ACancelledTouchDoesNotClick) {
  MakeButton("Play", {0, 0});
  engine.input().FingerDown(1, kInside);
  Frame();
  engine.input().FingerCancel(1);
  Frame();
  Frame();
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(ButtonTouches, TheTopmostWidgetTakesThePress) {
  MakeButton("Below", {0, 0}, "Say", std::string("below"));
  Button& above = MakeButton("Above", {100, 0}, "Say", std::string("above"));
  // Where they overlap the later one is on top; where only one is, it alone.
  Tap({700, 360});
  Tap({560, 360});
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Say above", "Say below"}));
  // An open panel covers both, even with no colour of its own.
  recorder->calls.clear();
  GameObject& modal = Widget("Modal", RectLayout::Stretch());
  modal.AddComponent<Panel>();
  Tap({700, 360});
  EXPECT_TRUE(recorder->calls.empty());
  modal.GetComponent<Panel>()->Hide();
  Tap({700, 360});
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Say above"});
  // A text on a button is part of it; a covered non-interactable button
  // does not hand the press to the one beneath.
  recorder->calls.clear();
  GameObject& label = Widget("Label", RectLayout::Stretch(), &above.gameObject());
  label.AddComponent<Text>().raycastTarget = true;
  above.interactable = false;
  Tap({700, 360});
  EXPECT_TRUE(recorder->calls.empty());
  above.interactable = true;
  Tap({700, 360});
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Say above"});
}

TEST_F(ButtonTouches, ACanvasDrawnAboveKeepsThePressFromTheOnesBeneath) {
  // The HUD's button, and a dialog canvas over it: its panel covers the
  // middle of the screen and holds an OK button right over the HUD's.
  MakeButton("HudButton", {0, 0}, "Say", std::string("hud"));
  GameObject& dialog = engine.CreateObject("Dialog");
  Canvas& top = dialog.AddComponent<Canvas>();
  top.sortingOrder = 5;
  GameObject& panel = Widget("Box", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 600}}, &dialog);
  panel.AddComponent<Panel>();
  GameObject& ok = Widget("Ok", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 150}}, &panel);
  ok.AddComponent<UiImage>();
  ok.AddComponent<Button>().onClick = Bind("Say", std::string("ok"));
  Tap(kInside);
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Say ok"});
  // With the dialog drawn beneath the HUD, the HUD's button is on top.
  recorder->calls.clear();
  top.sortingOrder = -1;
  Tap(kInside);
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Say hud"});
  // Hidden, the dialog covers nothing.
  recorder->calls.clear();
  top.sortingOrder = 5;
  dialog.SetActive(false);
  Tap(kInside);
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Say hud"});
}

TEST_F(ButtonTouches, AButtonHiddenOrMadeNonInteractableWhileHeldDoesNotClick) {
  Button& b = MakeButton("Play", {0, 0});
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant == 0 ? "hidden" : "made non-interactable");
    engine.input().FingerDown(1, kInside);
    Frame();
    EXPECT_EQ(canvas->pressedButton(), &b);
    if (variant == 0) b.gameObject().SetActive(false);
    else b.interactable = false;
    Frame();
    if (variant == 0) b.gameObject().SetActive(true);
    else b.interactable = true;
    engine.input().FingerUp(1, kInside);
    Frame();
    Frame();
    EXPECT_TRUE(recorder->calls.empty());
  }
}

TEST_F(ButtonTouches, AButtonDestroyedWhileHeldIsForgotten) {
  Button& b = MakeButton("Play", {0, 0});
  engine.input().FingerDown(1, kInside);
  Frame();
  engine.Destroy(b.gameObject());
  Frame();
  EXPECT_EQ(canvas->pressedButton(), nullptr);
  // Another button where it was does not take over the old press.
  MakeButton("Again", {0, 0});
  engine.input().FingerUp(1, kInside);
  Frame();
  Frame();
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(ButtonTouches, AFailingOperationIsLoggedAndTheFrameGoesOn) {
  Button& b = MakeButton("Broken", {0, 0});
  int later = 0;
  b.AddListener([] { throw MissingObject("missing object: Manger"); });
  b.AddListener([&] { ++later; });
  ClearLog();
  Tap(kInside);
  EXPECT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(later, 1);
  bool logged = false;
  for (const std::string& line : LogLines()) logged |= line.find("missing object: Manger") != std::string::npos;
  EXPECT_TRUE(logged);
}

// A button kept while the object its binding names is destroyed and freed
// (a kept object bound into an unloaded scene): pressing it reads nothing
// through the old pointer and logs one line.
TEST_F(ButtonTouches, AButtonWhoseTargetWasFreedDoesNothing) {
  MakeButton("Play", {0, 0});
  engine.Destroy(recorder->gameObject());
  Frame();  // freed at the end of this frame
  ClearLog();
  Tap(kInside);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines().front().find("Recorder.Ping is gone"), std::string::npos) << LogLines().front();
  Tap(kInside);
  EXPECT_EQ(LogLines().size(), 2u);
}

}  // namespace
}  // namespace sky
