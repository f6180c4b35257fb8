// Window events in, the input the game reads out, frame by frame.

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/WindowEvent.h"
#include "platform/input/Input.h"

namespace sky {
namespace {

using E = WindowEvent;

// What Input must report after one BeginFrame; with `touches` at 0 the other two fields are not
// looked at.
struct Expect {
  int touches;
  TouchPhase phase;  // of the first touch, when there is one
  long firstFinger;
};

// `frames` and `expected` run in step and must have the same length: entry f of one is checked
// against entry f of the other.
struct TouchCase {
  const char* name;
  std::vector<std::vector<E>> frames;  // the events arriving before each frame
  std::vector<Expect> expected;
};

TEST(WindowEventTest, FingerEventsBecomeTouchPhasesFrameByFrame) {
  // A lifted or cancelled finger is still counted in the frame that reports its end and is gone in
  // the next. The tap therefore gives Began, Stationary, Ended, then no touches. In the last case
  // finger 9 is lifted in the third frame, so the count is still 2 there while finger 4 stays at
  // index 0.
  const TouchCase cases[] = {
      {"tap held then lifted",
       {{{E::FingerDown, 7, 1, 0.5f, 0.5f}}, {}, {{E::FingerUp, 7, 1, 0.5f, 0.5f}}, {}},
       {{1, TouchPhase::Began, 7}, {1, TouchPhase::Stationary, 7}, {1, TouchPhase::Ended, 7}, {0, {}, 0}}},
      {"moved",
       {{{E::FingerDown, 1, 1, 0.1f, 0.1f}}, {{E::FingerMove, 1, 1, 0.2f, 0.1f}}, {}},
       {{1, TouchPhase::Began, 1}, {1, TouchPhase::Moved, 1}, {1, TouchPhase::Stationary, 1}}},
      {"cancelled",
       {{{E::FingerDown, 3, 1, 0.1f, 0.1f}}, {{E::FingerCancel, 3}}, {}},
       {{1, TouchPhase::Began, 3}, {1, TouchPhase::Canceled, 3}, {0, {}, 0}}},
      {"two fingers: the first one stays first",
       {{{E::FingerDown, 4, 1, 0.1f, 0.1f}}, {{E::FingerDown, 9, 1, 0.9f, 0.9f}}, {{E::FingerUp, 9, 1, 0.9f, 0.9f}}},
       {{1, TouchPhase::Began, 4}, {2, TouchPhase::Stationary, 4}, {2, TouchPhase::Stationary, 4}}},
  };
  ScreenMetrics screen{1280, 720, {1, 1}};
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Input for each case, so that no finger is left over from the one before.
    Input input;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      // Events are gathered first and BeginFrame then makes them the state of the frame; an empty
      // list still advances the phases.
      for (const E& e : c.frames[f]) ApplyWindowEvent(e, screen, input);
      input.BeginFrame();
      SCOPED_TRACE(f);
      // Stops the test on a wrong count, before touch 0 is read.
      ASSERT_EQ(input.touchCount(), c.expected[f].touches);
      if (input.touchCount() > 0) {
        EXPECT_EQ(input.GetTouch(0).phase, c.expected[f].phase);
        EXPECT_EQ(input.GetTouch(0).fingerId, c.expected[f].firstFinger);
      }
    }
  }
}

TEST(WindowEventTest, PositionsArePixelsFromTheBottomLeftOnHighDpiScreens) {
  // A 1280 x 720 point window drawn with 2560 x 1440 pixels.
  ScreenMetrics screen{2560, 1440, {2, 2}};
  Input touch;
  // Finger positions are fractions of the window, measured from the top: x is 0.25 * 2560 = 640, y
  // is 1440 - 0.25 * 1440 = 1080.
  ApplyWindowEvent({E::FingerDown, 1, 1, 0.25f, 0.25f}, screen, touch);
  touch.BeginFrame();
  ASSERT_EQ(touch.touchCount(), 1);
  EXPECT_EQ(touch.GetTouch(0).position, (Vec2{640, 1080}));
  Input mouse;
  // Mouse positions are points from the top and take the scale of 2: (100, 20) is pixel (200, 40),
  // which is 1440 - 40 = 1400 from the bottom.
  ApplyWindowEvent({E::MouseDown, 0, 1, 100, 20}, screen, mouse);
  mouse.BeginFrame();
  EXPECT_TRUE(mouse.GetMouseButtonDown());
  EXPECT_EQ(mouse.mousePosition(), (Vec2{200, 1400}));
}

TEST(WindowEventTest, OnlyThePrimaryButtonPressesAndMotionMovesThePointer) {
  ScreenMetrics screen{800, 600, {1, 1}};
  Input input;
  // The third value is the button: 1 is the primary one, and a press of 2 must not show.
  ApplyWindowEvent({E::MouseDown, 0, 2, 10, 10}, screen, input);
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonDown());
  ApplyWindowEvent({E::MouseDown, 0, 1, 10, 10}, screen, input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown());
  ApplyWindowEvent({E::MouseMove, 0, 1, 30, 100}, screen, input);
  input.BeginFrame();
  // The press itself lasts one frame; after it the button only counts as held.
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_FALSE(input.GetMouseButtonDown());
  // The y axis is turned over: 600 - 100 = 500.
  EXPECT_EQ(input.mousePosition(), (Vec2{30, 500}));
  ApplyWindowEvent({E::MouseUp, 0, 1, 30, 100}, screen, input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp());
}

TEST(WindowEventTest, KeysAndWindowChangesReachTheHostOrTheGame) {
  ScreenMetrics screen{1000, 500, {1, 1}};
  Input input;
  EXPECT_EQ(ApplyWindowEvent({E::BackKey}, screen, input), HostRequest::None);
  input.BeginFrame();
  EXPECT_TRUE(input.backKeyDown());
  // Leaving the app reaches the game for one frame, even past an ad's hold.
  input.SetHeld(true);
  EXPECT_EQ(ApplyWindowEvent({E::AppLeft}, screen, input), HostRequest::None);
  input.BeginFrame();
  EXPECT_TRUE(input.appLeft());
  EXPECT_FALSE(input.backKeyDown());
  // Nothing new has arrived, so this frame must drop the flag by itself.
  input.BeginFrame();
  EXPECT_FALSE(input.appLeft());
  input.SetHeld(false);
  EXPECT_EQ(ApplyWindowEvent({E::FullscreenKey}, screen, input), HostRequest::ToggleFullscreen);
  EXPECT_EQ(ApplyWindowEvent({E::Quit}, screen, input), HostRequest::Quit);
  EXPECT_EQ(ApplyWindowEvent({E::Resized}, screen, input), HostRequest::Resized);
  // The size comes from the metrics handed over with the events; the Resized event carries none of
  // its own.
  EXPECT_EQ(input.screenWidth(), 1000);
  EXPECT_EQ(input.screenHeight(), 500);
}

// A page's player has a finger or a mouse: each reaches the game in the mode
// it reads, at the same place on the screen.
TEST(WindowEventTest, ThePointerBridgeTurnsFingersAndTheMouseIntoTheModesInput) {
  ScreenMetrics screen{2560, 1440, {2, 2}};  // 1280 x 720 points
  {
    // The bridge remembers which finger holds the button, so one bridge has to see all events of a
    // player in order.
    PointerBridge bridge;
    Input input;
    // The path under test: the bridge rewrites the event for the mode, then the result is applied
    // like any window event.
    auto feed = [&](E e) { ApplyWindowEvent(bridge.ForMode(e, InputMode::Mouse, screen), screen, input); };
    feed({E::FingerDown, 5, 1, 0.25f, 0.25f});
    feed({E::FingerDown, 6, 1, 0.9f, 0.9f});  // a second finger is ignored
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_EQ(input.mousePosition(), (Vec2{640, 1080}));
    feed({E::FingerUp, 6, 1, 0.9f, 0.9f});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton()) << "the other finger's lift is not the button's";
    // A move and a lift in the same frame: the button goes up at the place moved to, (0.5 * 2560,
    // 1440 - 720) = (1280, 720).
    feed({E::FingerMove, 5, 1, 0.5f, 0.5f});
    feed({E::FingerUp, 5, 1, 0.5f, 0.5f});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_EQ(input.mousePosition(), (Vec2{1280, 720}));
    EXPECT_EQ(input.touchCount(), 0);
  }
  {
    PointerBridge bridge;
    Input input;
    auto feed = [&](E e) { ApplyWindowEvent(bridge.ForMode(e, InputMode::Touch, screen), screen, input); };
    feed({E::MouseMove, 0, 1, 100, 100});  // hovering touches nothing
    feed({E::MouseDown, 0, 2, 100, 100});  // nor does another button
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    // Point (320, 180) is a quarter of the 1280 x 720 window each way, so the touch lands where
    // the finger at 0.25, 0.25 did above.
    feed({E::MouseDown, 0, 1, 320, 180});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The touch made from the mouse has an id of its own, by which it can be told from a finger's.
    EXPECT_EQ(input.GetTouch(0).fingerId, PointerBridge::kMouseFinger);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{640, 1080}));
    feed({E::MouseUp, 0, 1, 320, 180});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The mode's own events pass untouched.
    EXPECT_EQ(bridge.ForMode({E::FingerDown, 3, 1, 0.5f, 0.5f}, InputMode::Touch, screen).kind, E::FingerDown);
    EXPECT_EQ(bridge.ForMode({E::BackKey}, InputMode::Touch, screen).kind, E::BackKey);
  }
}

}  // namespace
}  // namespace sky
