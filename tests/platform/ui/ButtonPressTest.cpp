// The click rule: press and release over the same interactable button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ButtonPress.h"

namespace sky {
namespace {

// Only the addresses matter: they serve as identities for two different buttons, and the int
// values are never read.
int buttonA, buttonB;
const void* const A = &buttonA;
const void* const B = &buttonB;

// One frame of a script: what the pointer did and what is under it.
struct Step {
  // Hold sets none of the pointer flags, and PressRelease sets both pressed and released, for a
  // tap that begins and ends within one frame.
  enum Kind { Hold, Press, Release, Cancel, PressRelease } kind;
  const void* hit;
  bool pressedStillThere = true;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
  const void* clicked;  // on the last frame; null: never clicked
};

// Turns a script step into the input of one Update call. The hit is passed on for every kind of
// step, since what lies under the pointer matters while holding as well.
ButtonPress::Frame FrameOf(const Step& s) {
  ButtonPress::Frame f;
  f.pointer.pressed = s.kind == Step::Press || s.kind == Step::PressRelease;
  f.pointer.released = s.kind == Step::Release || s.kind == Step::PressRelease;
  f.pointer.canceled = s.kind == Step::Cancel;
  f.hit = s.hit;
  f.pressedStillThere = s.pressedStillThere;
  return f;
}

// Each script runs on a fresh ButtonPress, so no press leaks from one case into the next. In "off
// and back on before release" the updates return null for the press and both holds, then A on the
// release.
TEST(ButtonPress, ClicksOnlyOnPressAndReleaseOverTheSameButton) {
  const std::vector<Case> cases = {
      {"press and release over A", {{Step::Press, A}, {Step::Hold, A}, {Step::Release, A}}, A},
      {"down and up within one frame", {{Step::PressRelease, A}}, A},
      {"press outside, release over A", {{Step::Press, nullptr}, {Step::Hold, A}, {Step::Release, A}}, nullptr},
      {"press over A, release outside", {{Step::Press, A}, {Step::Hold, nullptr}, {Step::Release, nullptr}}, nullptr},
      {"press over A, release over B", {{Step::Press, A}, {Step::Hold, B}, {Step::Release, B}}, nullptr},
      {"off and back on before release", {{Step::Press, A}, {Step::Hold, nullptr}, {Step::Hold, A}, {Step::Release, A}}, A},
      {"touch cancelled", {{Step::Press, A}, {Step::Cancel, A}, {Step::Release, A}}, nullptr},
      // The canvas reports a non-interactable or covered button as no hit.
      {"press over a non-interactable button", {{Step::Press, nullptr}, {Step::Release, nullptr}}, nullptr},
      {"button hidden or disabled while held",
       {{Step::Press, A}, {Step::Hold, A, false}, {Step::Release, A}}, nullptr},
      {"a second press replaces the first", {{Step::Press, A}, {Step::Press, B}, {Step::Release, B}}, B},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonPress press;
    const void* last = nullptr;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      last = press.Update(FrameOf(c.steps[i]));
      // A click may be reported only by the last step; an earlier one fails here even if the final
      // result is right.
      if (i + 1 < c.steps.size()) {
        EXPECT_EQ(last, nullptr) << "clicked early, frame " << i;
      }
    }
    EXPECT_EQ(last, c.clicked);
    // Every script ends with a release, so nothing may be held afterwards, whether or not it
    // clicked.
    EXPECT_EQ(press.pressed(), nullptr) << "a press outlived its release";
  }
}

TEST(ButtonPress, PressedLookShowsOnlyWhileTheHeldButtonIsUnderThePointer) {
  ButtonPress press;
  press.Update(FrameOf({Step::Press, A}));
  EXPECT_EQ(press.pressed(), A);
  EXPECT_TRUE(press.over());
  // Moving onto B neither drops the press nor hands it over: A stays the pressed button and only
  // over() turns false, so coming back to A restores it.
  press.Update(FrameOf({Step::Hold, B}));
  EXPECT_EQ(press.pressed(), A);
  EXPECT_FALSE(press.over());
  press.Update(FrameOf({Step::Hold, A}));
  EXPECT_TRUE(press.over());
  press.Update(FrameOf({Step::Release, A}));
  // The pointer is still on A, but the release ended the press, and over() needs a held button.
  EXPECT_FALSE(press.over());
}

}  // namespace
}  // namespace sky
