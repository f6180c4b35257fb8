// The widgets as the scene files write them, read by the engine's loader.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "RecordingPainter.h"
#include "UiFixture.h"
#include "platform/anim/Animator.h"

namespace sky {
namespace {

// Writes scene JSON into the test's own assets folder, lets the engine load it, then checks the
// resulting widgets through the paint calls of a RecordingPainter, through taps and through the
// log. Load has to come first in a test's flow, since it creates the objects the test then looks
// up by name or type; the fixture's own canvas and recorder pointers date from before the load and
// are not used here. Drawing takes an explicit screen size, while taps and frames go through the
// engine on its 1280x720 screen.
class UiSceneFile : public UiFixture {
 protected:
  void Load(const std::string& json) {
    std::filesystem::create_directories(engine.assets() / "scenes");
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the scene is loaded from it.
    std::ofstream(engine.assets() / "scenes" / "UiTest.json") << json;
    engine.LoadSceneNow("UiTest");
  }
};

// An end panel with a title, a half-filled bar and a retry button bound to
// the manager; every field under the name of its member.
constexpr const char* kEndPanel = R"({"objects": [
  {"name": "Manger", "components": [{"type": "Recorder"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
    {"name": "End", "components": [
       {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
        "sizeDelta": [1200, 800]},
       {"type": "Panel", "color": [0, 0, 0, 0.6]}],
     "children": [
       {"name": "Title", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
           "anchoredPosition": [0, -30], "sizeDelta": [-60, 150]},
          {"type": "Text", "text": "Best 12", "font": "Fredoka", "fontSize": 96, "color": "#FFD040",
           "alignment": 1, "wrap": false, "outline": true, "effectColor": [0, 0, 0, 1],
           "effectSize": 4, "raycastTarget": false}]},
       {"name": "Bar", "components": [
          {"type": "RectTransform", "sizeDelta": [900, 60]},
          {"type": "Image", "picture": "Bar", "overridePicture": "", "color": [0.3, 0.9, 0.4],
           "fillAmount": 0.5, "raycastTarget": false}]},
       {"name": "Retry", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "anchoredPosition": [40, 40], "sizeDelta": [300, 150]},
          {"type": "Image", "picture": "Retry"},
          {"type": "Button", "interactable": true, "pressedPicture": "RetryDown",
           "normalColor": "#FFFFFF", "pressedColor": "#C0C0C0", "disabledColor": [1, 1, 1, 0.4],
           "targetGraphic": ".",
           "onClick": {"object": "Manger", "component": "Recorder", "op": "Count", "arg": 3}}]}]}]}
]})";

TEST_F(UiSceneFile, AnEndPanelReadsDrawsAndClicksAsWritten) {
  Load(kEndPanel);
  GameObject* retry = engine.Find("Retry");
  ASSERT_NE(retry, nullptr);
  Button& button = *retry->GetComponent<Button>();
  EXPECT_EQ(button.target(), retry->GetComponent<UiImage>());
  EXPECT_EQ(button.disabledColor.a, 0.4f);

  RecordingPainter painter;
  // At 1920x1080 a reference pixel is one screen pixel, so the rectangles below can be worked out
  // straight from the JSON numbers.
  engine.FindObjectOfType<Canvas>()->Draw(painter, 1920, 1080);
  ASSERT_EQ(painter.calls.size(), 4u);  // panel, title, bar, button
  // Centred: (1920 - 1200) / 2 = 360 and (1080 - 800) / 2 = 140.
  EXPECT_EQ(painter.calls[0].rect, (UiRect{360, 140, 1200, 800}));
  // The painter copies the characters into content and clears the text view, so the string has to
  // be read from there.
  EXPECT_EQ(painter.calls[1].content, "Best 12");
  EXPECT_EQ(painter.calls[1].text.alignment, TextAnchor::UpperCenter);
  EXPECT_EQ(painter.calls[1].text.effect, UiTextEffect::Outline);
  // Stretched across the panel less 60, so 1140 wide from 360 + 30; its top is 30 below the
  // panel's top at 940, which puts its bottom at 910 - 150 = 760.
  EXPECT_EQ(painter.calls[1].rect, (UiRect{390, 760, 1140, 150}));
  // The 900 wide bar starts at 960 - 450 = 510, and a fill of 0.5 leaves the left 450 pixels of
  // it.
  EXPECT_EQ(painter.calls[2].rect, (UiRect{510, 510, 450, 60}));
  EXPECT_EQ(painter.calls[3].picture, "Retry");
  EXPECT_EQ(painter.calls[3].rect, (UiRect{400, 180, 300, 150}));

  // On the 1280x720 screen the engine reads, the button is 2/3 as large.
  Tap({300, 150});
  // At that scale the button spans about x 267 to 467 and y 120 to 220, so (300, 150) lies inside.
  // Comparing the whole list also proves that one tap calls the operation once, with the number
  // from "arg".
  EXPECT_EQ(engine.Find("Manger")->GetComponent<Recorder>()->calls, std::vector<std::string>{"Count 3"});
}

// The binding names its target by path, and that target starts inactive, so the first tap has to
// reach an object that is not yet showing.
TEST_F(UiSceneFile, APanelBindingOpensAndClosesItsPanel) {
  Load(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Pause", "components": [
         {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
          "sizeDelta": [150, 150]},
         {"type": "Image"},
         {"type": "Button", "onClick": {"object": "Canvas/Menu", "component": "Panel", "op": "Toggle"}}]},
      {"name": "Menu", "active": false, "components": [
         {"type": "RectTransform", "sizeDelta": [600, 400]},
         {"type": "Panel", "color": "#00000099"}]}]}]})");
  GameObject& menu = *engine.Find("Canvas")->transform().Find("Menu");
  EXPECT_FALSE(menu.activeSelf());
  // The button covers the top right 100x100 pixels, from (1180, 620). The open menu is about
  // 400x267 in the middle of the screen, clear of that corner, so the same point hits the button
  // again for the closing tap.
  Tap({1250, 690});
  EXPECT_TRUE(menu.activeSelf());
  Tap({1250, 690});
  EXPECT_FALSE(menu.activeSelf());
}

TEST_F(UiSceneFile, ValuesOutOfRangeLogOneLineEachAndStillDraw) {
  // Drops what setting up the fixture may have logged, so the counts below concern this scene.
  ClearLog();
  Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceHeight": 0}], "children": [
    {"name": "Label", "components": [{"type": "Text", "text": "Hi", "alignment": 11}]},
    {"name": "Bar", "components": [{"type": "Image", "fillAmount": 1.5}]}]}]})");
  // Counts lines, not occurrences: a line adds one however often it contains the text. Expecting
  // exactly 1 catches a missing message as well as a repeated one.
  auto linesAbout = [](const std::string& what) {
    int n = 0;
    for (const std::string& line : LogLines()) n += line.find(what) != std::string::npos;
    return n;
  };
  EXPECT_EQ(linesAbout("Canvas/Label: alignment 11"), 1);
  EXPECT_EQ(linesAbout("Canvas/Bar: fillAmount 1.5"), 1);
  EXPECT_EQ(linesAbout("Canvas: referenceHeight 0"), 1);
  RecordingPainter painter;
  engine.FindObjectOfType<Canvas>()->Draw(painter, 1280, 720);
  ASSERT_EQ(painter.calls.size(), 2u);
  // The unusable alignment 11 falls back to the middle, and the zero reference height to 1080, as
  // the font size of 27 on the next line shows.
  EXPECT_EQ(painter.calls[0].text.alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(painter.calls[0].text.pixelSize, 27);  // 40 at 720 / 1080
  // Without a RectTransform the image fills the canvas, and the fill of 1.5 is held to 1, so it
  // ends at the screen's edge.
  EXPECT_EQ(painter.calls[1].rect, (UiRect{0, 0, 1280, 720}));
}

TEST_F(UiSceneFile, AnAnimatorFadesAndGrowsAWidgetThroughItsClip) {
  // A bonus text's "Start": from invisible and its own size to opaque and
  // twice as large over one second.
  std::filesystem::create_directories(engine.assets() / "anim");
  // The controller file is written before the scene that refers to it by name is loaded.
  std::ofstream(engine.assets() / "anim" / "UiBonus.json") << R"({
    "parameters": [{"name": "Start", "type": "trigger"}],
    "states": [{"name": "Idle"},
               {"name": "Pop", "length": 1,
                "alpha": [{"time": 0, "value": 0}, {"time": 1, "value": 1}],
                "scale": [{"time": 0, "value": 1}, {"time": 1, "value": 2}]}],
    "transitions": [{"from": "Idle", "to": "Pop", "when": [{"trigger": "Start"}]}]})";
  Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bonus", "components": [
       {"type": "RectTransform", "sizeDelta": [600, 150]},
       {"type": "Text", "text": "+5"},
       {"type": "Animator", "controller": "UiBonus"}]}]}]})");
  // Paints the current state into a fresh painter without advancing time, so it can be called
  // repeatedly between frames. Returning the calls by value is fine because they own their
  // strings.
  auto draw = [&] {
    RecordingPainter painter;
    engine.FindObjectOfType<Canvas>()->Draw(painter, 1280, 720);
    return painter.calls;
  };
  Frame();
  ASSERT_EQ(draw().size(), 1u);
  // Idle has no alpha curve, so the text stays opaque until the trigger moves the animator to Pop.
  EXPECT_EQ(draw()[0].color.a, 1);
  engine.Find("Canvas")->transform().Find("Bonus")->GetComponent<Animator>()->SetTrigger("Start");
  // 31 frames of 1/60 s make 0.517 s; the tolerances below leave room for the clip starting a
  // frame later.
  for (int i = 0; i < 31; ++i) Frame();  // about half a second into the clip
  const auto calls = draw();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0].color.a, 0.5f, 0.05f);
  // The text is 600 * 2/3 = 400 pixels wide at scale 1 and about 600 at the clip's halfway scale
  // of 1.5.
  EXPECT_NEAR(calls[0].rect.width, 400 * 1.5f, 400 * 0.05f);
  EXPECT_NEAR(calls[0].rect.center().x, 640, 1e-3f);  // grown about its pivot
  // Derived from the drawn width rather than from 1.5, so the letters must have grown by the same
  // factor as the box at whatever moment the clip has reached.
  EXPECT_EQ(calls[0].text.pixelSize, std::lround(40 * 2 / 3.0f * calls[0].rect.width / 400));
}

}  // namespace
}  // namespace sky
