/*
 * Feeds finger, mouse and key events to an Input, directly or through a parsed InputScript, and
 * checks what each frame then reads. Events are given between frames and become readable state at
 * BeginFrame, so the tests feed first, begin the frame and read last. A press and release that
 * fall between the same two frames are spread over two frames, so neither is lost. The script
 * tests add the order in which lines play and the errors for bad lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace sky {
namespace {

// Raw events between frames, then what each frame reads of the first touch.
struct TouchCase {
  const char* what;
  std::vector<std::string> perFrameEvents;  // "" = nothing, "down", "move", "up", "cancel", "down2"
  std::vector<std::string> expected;        // first touch phase per frame, or "none"
};

// Gives one word per frame that the tables can compare: "Stationary+1" is a resting first touch
// with one more touch behind it.
std::string FirstTouch(const Input& in) {
  // Keeps GetTouch(0) from being asked for a touch when there is none.
  if (in.touchCount() == 0) return "none";
  std::string s = TouchPhaseName(in.GetTouch(0).phase);
  if (in.touchCount() > 1) s += "+" + std::to_string(in.touchCount() - 1);
  return s;
}

class TouchPhases : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchPhases, FollowTheFinger) {
  const TouchCase& c = GetParam();
  Input in;
  std::vector<std::string> seen;
  for (const std::string& events : c.perFrameEvents) {
    // Splits at commas. For "down,up" the first pass takes "down" and moves i to 5; the second
    // finds no comma, takes "up" and moves i to the end. An empty string runs no pass, which makes
    // a frame without events.
    for (std::size_t i = 0; i < events.size();) {
      std::size_t end = events.find(',', i);
      std::string e = events.substr(i, end == std::string::npos ? std::string::npos : end - i);
      i = end == std::string::npos ? events.size() : end + 1;
      // Finger 1 and finger 2 keep their ids throughout, so the test can tell which one Input
      // treats as first. A word not listed here does nothing.
      if (e == "down") in.FingerDown(1, {10, 10});
      else if (e == "move") in.FingerMove(1, {20, 10});
      else if (e == "up") in.FingerUp(1, {20, 10});
      else if (e == "cancel") in.FingerCancel(1);
      else if (e == "down2") in.FingerDown(2, {50, 50});
      else if (e == "up2") in.FingerUp(2, {50, 50});
    }
    // Runs even when nothing was fed: a quiet frame is what turns "Began" into "Stationary" and
    // drops a touch that has ended.
    in.BeginFrame();
    seen.push_back(FirstTouch(in));
  }
  EXPECT_EQ(seen, c.expected) << c.what;
}

// In the last row finger 1 lifts while finger 2 stays down, giving "Ended+1". Only in the next
// frame, when finger 1 is gone, does finger 2 become touch 0 and read "Stationary".
INSTANTIATE_TEST_SUITE_P(
    Table, TouchPhases,
    ::testing::Values(
        TouchCase{"tap held", {"down", "", "", "up", ""}, {"Began", "Stationary", "Stationary", "Ended", "none"}},
        TouchCase{"drag", {"down", "move", "", "move", "up"}, {"Began", "Moved", "Stationary", "Moved", "Ended"}},
        TouchCase{"down and up between two frames", {"down,up", "", ""}, {"Began", "Ended", "none"}},
        TouchCase{"cancelled", {"down", "cancel", ""}, {"Began", "Canceled", "none"}},
        TouchCase{"a second finger is not the first", {"down", "down2", "up", "", "up2", ""},
                  {"Began", "Stationary+1", "Ended+1", "Stationary", "Ended", "none"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(MouseButton, PressedHeldReleasedOncePerFrame) {
  Input in;
  struct Frame {
    // Used as two bits, 1 for press and 2 for release, so 3 sends both, press first.
    int event;  // 0 none, 1 press, 2 release, 3 press and release
    bool down, held, up;
  };
  // The last two frames are the quick click: the press shows as down and held, and the release
  // shows one frame later although that frame gets no event.
  const Frame frames[] = {{1, true, true, false},  {0, false, true, false}, {2, false, false, true},
                          {0, false, false, false}, {3, true, true, false}, {0, false, false, true}};
  for (const Frame& f : frames) {
    if (f.event & 1) in.MouseButton(true, {5, 6});
    if (f.event & 2) in.MouseButton(false, {5, 6});
    in.BeginFrame();
    EXPECT_EQ(in.GetMouseButtonDown(), f.down);
    EXPECT_EQ(in.GetMouseButton(), f.held);
    EXPECT_EQ(in.GetMouseButtonUp(), f.up);
  }
  EXPECT_EQ(in.mousePosition(), Vec2(5, 6));
}

TEST(InputScript, DrivesTheFirstTouchAndTheMouse) {
  auto script = InputScript::Parse(
      "# a tap, a drag and a click\n"
      "0 touch began 100 50\n"
      "1 touch ended 100 50   # consecutive frames\n"
      "3 touch began 10 10\n3 screenshot a.png\n"
      "4 touch moved 30 10\n"
      "6 touch cancelled 0 0\n"
      "7 pointer 5 5\n8 mouse down 7 8\n9 mouse up 7 8\n10 key back\n");
  Input in;
  std::vector<std::string> shots, phases;
  // Frames 2 and 5 have no lines: the first reads "none" because the touch ended, the second
  // "Stationary" because the drag is still down.
  for (long f = 0; f <= 10; ++f) {
    // Has to precede BeginFrame, or each event would be read one frame late.
    script.Feed(f, in, shots);
    in.BeginFrame();
    phases.push_back(FirstTouch(in) + (in.GetMouseButtonDown() ? " down" : "") + (in.GetMouseButtonUp() ? " up" : "") +
                     (in.backKeyDown() ? " back" : ""));
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"Began", "Ended", "none", "Began", "Moved", "Stationary", "Canceled",
                                              "none", "none down", "none up", "none back"}));
  // Screenshot requests come back through the list given to Feed rather than through Input.
  EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
  // The click at 7 8 in frames 8 and 9 replaces the pointer position 5 5 set in frame 7.
  EXPECT_EQ(in.mousePosition(), Vec2(7, 8));
}

TEST(InputScript, NamesTheBadLine) {
  // nan and inf would pass an ordinary number parser, and 1e39 is finite but too large for a
  // float; a coordinate may be none of these.
  const char* bad[] = {"x touch began 1 2", "0 touch flew 1 2", "0 touch began 1", "0 mouse middle 1 2", "0 dance",
                       "0 touch began nan 2", "0 touch moved 1 inf", "0 pointer -inf 0", "0 mouse down 1e39 0",
                       "0 mouse up NAN 1"};
  for (const char* line : bad) {
    try {
      InputScript::Parse(std::string("# fine\n") + line + "\n");
      ADD_FAILURE() << line;
    } catch (const InputScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << line;
    }
  }
}

// Frame 2 has three lines scattered through the text; they must come out as b1, b2, b3, so
// ordering by frame has to be stable.
TEST(InputScript, LinesOutOfFrameOrderPlayInFrameOrderAndKeepTheirLineOrderWithinAFrame) {
  auto script = InputScript::Parse(
      "5 screenshot late.png\n"
      "2 screenshot b1.png\n"
      "0 screenshot first.png\n"
      "2 screenshot b2.png\n"
      "5 screenshot later.png\n"
      "2 screenshot b3.png\n");
  Input in;
  std::vector<std::string> shots;
  // No BeginFrame is needed, because screenshots do not pass through Input.
  for (long f = 0; f <= 6; ++f) script.Feed(f, in, shots);
  EXPECT_EQ(shots, (std::vector<std::string>{"first.png", "b1.png", "b2.png", "b3.png", "late.png", "later.png"}));

  // Many lines in reverse order: every one lands in its frame.
  std::string reversed;
  constexpr long kLines = 20000;
  // Starts with the line for frame 19999 and ends with frame 0. The x coordinate equals the frame
  // number, so a line played in the wrong frame shows up.
  for (long f = kLines - 1; f >= 0; --f) reversed += std::to_string(f) + " pointer " + std::to_string(f) + " 0\n";
  auto many = InputScript::Parse(reversed);
  ASSERT_EQ(many.events().size(), static_cast<std::size_t>(kLines));
  for (long f = 0; f < kLines; ++f) {
    many.Feed(f, in, shots);
    in.BeginFrame();
    // Exact comparison is fine, since a float holds every whole number up to 16777216. ASSERT
    // stops at the first wrong frame instead of reporting thousands.
    ASSERT_EQ(in.mousePosition(), Vec2(static_cast<float>(f), 0)) << f;
  }
}

}  // namespace
}  // namespace sky
