/*
 * Drives a state machine through short scripts of parameter changes and time steps, then checks
 * the state it ends in, the time spent there and which triggers are still set. A MachineCase holds
 * the script and the expected result, and the Runs test is its interpreter. The two controllers
 * give the scripts their states: kCharacter has bools, a trigger and finished clips, kStick a
 * trigger that can restart its own target. Separate tests cover the pose, a controller with no
 * states, and the defaults of bools.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace sky {
namespace {

// The character's shape of controller: a shot that plays once, then swings
// or returns, and death from anywhere.
constexpr const char* kCharacter = R"({
  "parameters": [{"name": "Shooting", "type": "trigger"}, {"name": "Linked", "type": "bool"},
                 {"name": "Dead", "type": "bool"}],
  "states": [{"name": "Idle"},
             {"name": "Shoot", "length": 0.2, "alpha": [{"time": 0, "value": 0.5}, {"time": 0.2, "value": 1}]},
             {"name": "Swing", "loop": true, "length": 0.5, "scale": [{"time": 0, "value": 1}]},
             {"name": "Dead", "length": 1, "alpha": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}],
  "transitions": [
    {"from": "*", "to": "Dead", "when": [{"bool": "Dead", "is": true}]},
    {"from": "Idle", "to": "Shoot", "when": [{"trigger": "Shooting"}]},
    {"from": "Shoot", "to": "Swing", "when": [{"bool": "Linked", "is": true}]},
    {"from": "Shoot", "to": "Idle", "when": [{"finished": true}]},
    {"from": "Swing", "to": "Idle", "when": [{"bool": "Linked", "is": false}]}]})";

// The sticks' shape: a pop from any state on a trigger, back when done.
constexpr const char* kStick = R"({
  "parameters": [{"name": "Linked", "type": "trigger"}],
  "states": [{"name": "Idle"}, {"name": "Pop", "length": 0.3, "scale": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}]}],
  "transitions": [{"from": "*", "to": "Pop", "when": [{"trigger": "Linked"}]},
                  {"from": "Pop", "to": "Idle", "when": [{"finished": true}]}]})";

struct MachineCase {
  const char* name;
  const char* controller;
  // Words run in order: "+T" sets trigger T, "-T" resets it, "B=1"/"B=0"
  // sets bool B, a number advances that many seconds.
  const char* script;
  const char* state;         // expected state afterwards
  float stateTime;           // expected time in it; negative: not checked
  const char* setTrigger;    // a trigger expected still set, or null
};

void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.name; }

class AnimatorStateMachineCases : public ::testing::TestWithParam<MachineCase> {};

// Each case builds its own machine from the JSON text, so nothing carries over from one script to
// the next except the global log, which is cleared first.
TEST_P(AnimatorStateMachineCases, Runs) {
  const MachineCase& c = GetParam();
  ClearLog();
  AnimatorStateMachine m(AnimatorController::FromJson(nlohmann::json::parse(c.controller), c.name));
  ASSERT_TRUE(LogLines().empty()) << LogLines().front();
  std::istringstream words(c.script);
  for (std::string w; words >> w;) {
    // The sign is tested before anything else, so a word starting with "-" resets a trigger and
    // cannot be a negative time step.
    if (w[0] == '+' || w[0] == '-') {
      int p = m.FindParameter(w.substr(1));
      // A misspelt parameter in a script ends the test here, naming the word, before a negative
      // index reaches Set.
      ASSERT_GE(p, 0) << w;
      m.Set(p, w[0] == '+');
    } else if (auto eq = w.find('='); eq != std::string::npos) {
      int p = m.FindParameter(w.substr(0, eq));
      ASSERT_GE(p, 0) << w;
      // Any character but 1 after the equals sign means false.
      m.Set(p, w[eq + 1] == '1');
    } else {
      m.Update(std::stof(w));
    }
  }
  // state() is -1 when the controller has no states, which must not be used as an index.
  ASSERT_GE(m.state(), 0);
  EXPECT_EQ(m.controller().states[m.state()].name, c.state);
  if (c.stateTime >= 0) {
    EXPECT_NEAR(m.stateTime(), c.stateTime, 1e-5f);
  }
  for (const AnimatorParameter& p : m.controller().parameters) {
    if (p.kind != ParameterKind::Trigger) continue;
    // A trigger the case does not name must be clear, so a null setTrigger also proves that the
    // triggers used were consumed.
    bool expectSet = c.setTrigger && p.name == c.setTrigger;
    EXPECT_EQ(m.Get(m.FindParameter(p.name)), expectSet) << "trigger " << p.name;
  }
}

// The step that takes a transition enters the new state at time 0 and does not add its own length.
// In FinishedClipLeaves, 0.01 enters Shoot at 0, 0.1 brings it to 0.1, and 0.15 makes 0.25, past
// the length of 0.2, so Idle begins at 0. In StaleTriggerFiresWhenAStateListens the second
// Shooting is set while in Swing, which has no transition on it; Linked=0 leads to Idle, and the
// following step consumes the waiting trigger and enters Shoot.
INSTANTIATE_TEST_SUITE_P(
    Transitions, AnimatorStateMachineCases,
    ::testing::Values(
        MachineCase{"StartsInTheEntryState", kCharacter, "0.5", "Idle", 0.5f, nullptr},
        MachineCase{"TriggerMovesAndIsConsumed", kCharacter, "+Shooting 0.01", "Shoot", 0, nullptr},
        MachineCase{"ResetTriggerCancelsIt", kCharacter, "+Shooting -Shooting 0.01", "Idle", -1, nullptr},
        MachineCase{"ClipTimeAdvancesAfterEntering", kCharacter, "+Shooting 0.01 0.05 0.05", "Shoot", 0.1f, nullptr},
        MachineCase{"FinishedClipLeaves", kCharacter, "+Shooting 0.01 0.1 0.15", "Idle", 0, nullptr},
        MachineCase{"UnfinishedClipStays", kCharacter, "+Shooting 0.01 0.19", "Shoot", 0.19f, nullptr},
        MachineCase{"BoolEqualsTrueMoves", kCharacter, "+Shooting 0.01 Linked=1 0.01", "Swing", 0, nullptr},
        MachineCase{"BoolEqualsFalseMovesBack", kCharacter, "+Shooting 0.01 Linked=1 0.01 Linked=0 0.01", "Idle", 0,
                    nullptr},
        MachineCase{"BoolAloneDoesNotLeaveIdle", kCharacter, "Linked=1 0.01 0.01", "Idle", -1, nullptr},
        MachineCase{"OneTransitionPerUpdate", kCharacter, "+Shooting Linked=1 0.01", "Shoot", 0, nullptr},
        MachineCase{"ThenTheNextOne", kCharacter, "+Shooting Linked=1 0.01 0.01", "Swing", 0, nullptr},
        MachineCase{"UnusedTriggerStaysSet", kCharacter, "+Shooting 0.01 Linked=1 0.01 +Shooting 0.01", "Swing", -1,
                    "Shooting"},
        MachineCase{"StaleTriggerFiresWhenAStateListens", kCharacter,
                    "+Shooting 0.01 Linked=1 0.01 +Shooting 0.01 Linked=0 0.01 0.01", "Shoot", 0, nullptr},
        MachineCase{"AnyStateGoesFirst", kCharacter, "+Shooting Dead=1 0.01", "Dead", 0, "Shooting"},
        MachineCase{"AnyStateBoolDoesNotRestartItsTarget", kCharacter, "Dead=1 0.01 0.3 0.3", "Dead", 0.6f, nullptr},
        MachineCase{"TransitionsStillTakeAtZeroTime", kCharacter, "+Shooting 0", "Shoot", 0, nullptr},
        MachineCase{"ZeroTimeFreezesTheClip", kCharacter, "+Shooting 0.01 0 0 0", "Shoot", 0, nullptr},
        MachineCase{"AnyStateTriggerRestartsItsTarget", kStick, "+Linked 0.01 0.1 +Linked 0.05", "Pop", 0, nullptr},
        MachineCase{"PopRunsOutThenIdles", kStick, "+Linked 0.01 0.1 0.1 0.15", "Idle", 0, nullptr}),
    [](const auto& info) { return info.param.name; });

TEST(AnimatorStateMachine, PoseIsTheCurrentClipAtItsTime) {
  AnimatorStateMachine m(AnimatorController::FromJson(nlohmann::json::parse(kCharacter), "t"));
  m.Set(m.FindParameter("Shooting"), true);
  // This step only enters Shoot, at time 0; the next one moves its clip to 0.1 s.
  m.Update(0.01f);
  m.Update(0.1f);
  ClipPose pose = m.Pose();
  ASSERT_TRUE(pose.hasAlpha);
  // Halfway through a clip of 0.2 s that runs from 0.5 to 1: 0.5 + 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(pose.alpha, 0.75f, 1e-5f);
  // Swing has a scale track, but only the current state's clip counts.
  EXPECT_FALSE(pose.hasScale);
}

// With no states there is nothing to enter, so state() is -1 and Update returns false. Parameters
// can still be set and read, and the trigger stays set because no transition consumes it.
TEST(AnimatorStateMachine, ParametersOnlyControllerKeepsValuesAndNeverMoves) {
  AnimatorController c;
  c.AddParameter("Start", ParameterKind::Trigger, "t");
  c.AddParameter("Open", ParameterKind::Bool, "t");
  AnimatorStateMachine m(std::move(c));
  EXPECT_EQ(m.state(), -1);
  m.Set(m.FindParameter("Open"), true);
  m.Set(m.FindParameter("Start"), true);
  EXPECT_FALSE(m.Update(1));
  EXPECT_TRUE(m.Get(m.FindParameter("Open")));
  EXPECT_TRUE(m.Get(m.FindParameter("Start")));
  ClipPose pose = m.Pose();
  // A frame of 0 or more would mean a picture, so the pose must be empty in this respect too.
  EXPECT_FALSE(pose.hasAlpha || pose.hasScale || pose.hasOffset || pose.frame >= 0);
}

TEST(AnimatorStateMachine, BoolDefaultsComeFromTheFile) {
  AnimatorStateMachine m(AnimatorController::FromJson(
      nlohmann::json::parse(R"({"parameters": [{"name": "On", "type": "bool", "default": true}, {"name": "Off", "type": "bool"}]})"),
      "t"));
  EXPECT_TRUE(m.Get(m.FindParameter("On")));
  // A bool declared without a "default" starts as false.
  EXPECT_FALSE(m.Get(m.FindParameter("Off")));
}

}  // namespace
}  // namespace sky
