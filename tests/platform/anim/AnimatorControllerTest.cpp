#include "platform/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace sky {
namespace {

using nlohmann::json;

// A good base every case breaks in one place.
json Base() {
  return json::parse(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "On", "type": "bool"}],
    "states": [{"name": "A"}, {"name": "B", "length": 1, "alpha": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}],
    "transitions": [{"from": "A", "to": "B", "when": [{"trigger": "Go"}]},
                    {"from": "*", "to": "A", "when": [{"bool": "On", "is": false}]}]})");
}

struct BadCase {
  const char* name;
  const char* pointer;  // JSON pointer of the part replaced
  const char* value;
  int parameters, states, transitions;  // what is left afterwards
  int lines;  // one per bad part, and one per part that needed it
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class AnimatorControllerBadParts : public ::testing::TestWithParam<BadCase> {};

TEST_P(AnimatorControllerBadParts, LogOneLinePerPartLeftOut) {
  const BadCase& c = GetParam();
  json root = Base();
  root[json::json_pointer(c.pointer)] = json::parse(c.value);
  ClearLog();
  AnimatorController ctrl = AnimatorController::FromJson(root, "anim/Test.json");
  ASSERT_EQ(static_cast<int>(LogLines().size()), c.lines) << (LogLines().empty() ? "" : LogLines().back());
  for (const auto& line : LogLines()) EXPECT_NE(line.find("anim/Test.json"), std::string::npos) << line;
  EXPECT_EQ(static_cast<int>(ctrl.parameters.size()), c.parameters);
  EXPECT_EQ(static_cast<int>(ctrl.states.size()), c.states);
  EXPECT_EQ(static_cast<int>(ctrl.transitions.size()), c.transitions);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, AnimatorControllerBadParts,
    ::testing::Values(
        BadCase{"UnknownParameterType", "/parameters/1/type", R"("float")", 1, 2, 1, 2},
        BadCase{"DuplicateParameter", "/parameters/1", R"({"name": "Go", "type": "bool"})", 1, 2, 1, 2},
        BadCase{"StateWithoutName", "/states/0", R"({"loop": true})", 2, 1, 0, 3},
        BadCase{"TransitionToMissingState", "/transitions/0/to", R"("C")", 2, 2, 1, 1},
        BadCase{"ConditionOnUndeclaredParameter", "/transitions/0/when/0", R"({"trigger": "Nope"})", 2, 2, 1, 1},
        BadCase{"TriggerConditionOnABool", "/transitions/0/when/0", R"({"trigger": "On"})", 2, 2, 1, 1},
        BadCase{"BoolConditionWithATextValue", "/transitions/1/when/0", R"({"bool": "On", "is": "no"})", 2, 2, 1, 1},
        BadCase{"UnknownConditionKind", "/transitions/0/when/0", R"({"after": 2})", 2, 2, 1, 1},
        BadCase{"KeyWithoutValue", "/states/1/alpha/1", R"({"time": 1})", 2, 2, 2, 1},
        BadCase{"ScaleNotANumber", "/states/1/scale", R"([{"time": 0, "value": "big"}])", 2, 2, 2, 1},
        BadCase{"FramesWithoutPicture", "/states/1/frames", R"([{"time": 0}])", 2, 2, 2, 1},
        BadCase{"EntryNamesNoState", "/entry", R"("Z")", 2, 2, 2, 1},
        BadCase{"NegativeLength", "/states/1/length", "-1", 2, 2, 2, 1}),
    [](const auto& info) { return info.param.name; });

TEST(AnimatorController, BadTrackIsLeftOutButTheStateStays) {
  json root = Base();
  root["/states/1/alpha/1"_json_pointer] = json::parse(R"({"time": 1})");
  AnimatorController c = AnimatorController::FromJson(root, "t");
  EXPECT_TRUE(c.states[1].clip.alpha.empty());
  EXPECT_FLOAT_EQ(c.states[1].clip.length, 1);
}

TEST(AnimatorController, KeysAreSortedAndLengthDefaultsToTheLastKey) {
  AnimatorController c = AnimatorController::FromJson(json::parse(R"({"states": [{"name": "S",
      "scale": [{"time": 0.4, "value": 2}, {"time": 0, "value": [1, 0.5]}],
      "offset": [{"time": 0.1, "value": [0, 1]}],
      "frames": [{"time": 0.6, "picture": "b"}, {"time": 0, "picture": "a"}]}]})"),
                                                      "t");
  const AnimationClip& clip = c.states[0].clip;
  EXPECT_FLOAT_EQ(clip.length, 0.6f);
  ASSERT_EQ(clip.scale.size(), 2u);
  EXPECT_EQ(clip.scale[0].value, (Vec2{1, 0.5f}));
  EXPECT_EQ(clip.scale[1].value, (Vec2{2, 2})) << "one number scales both axes";
  EXPECT_EQ(clip.offset[0].value, (Vec3{0, 1, 0}));
  EXPECT_EQ(clip.frames[0].picture.name, "a");
  EXPECT_EQ(c.entry, 0);
}

TEST(AnimatorController, MissingOrBrokenFileGivesAnEmptyControllerAndOneLine) {
  ClearLog();
  AnimatorController c = AnimatorController::Load("/nonexistent/anim/X.json");
  EXPECT_EQ(c.entry, -1);
  EXPECT_TRUE(c.parameters.empty());
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find("/nonexistent/anim/X.json"), std::string::npos);
}

TEST(AnimatorController, SceneParametersJoinTheFileOnes) {
  AnimatorController c = AnimatorController::FromJson(Base(), "t");
  ClearLog();
  c.AddParameter("Go", ParameterKind::Trigger, "t");    // already there: kept
  c.AddParameter("Extra", ParameterKind::Bool, "t");    // new
  c.AddParameter("On", ParameterKind::Trigger, "t");    // clashes: logged
  EXPECT_EQ(c.parameters.size(), 3u);
  EXPECT_EQ(c.parameters[c.FindParameter("On")].kind, ParameterKind::Bool);
  EXPECT_EQ(LogLines().size(), 1u);
}

// The game's controllers load without a complaint and offer what the game sets.
struct GameController {
  const char* file;
  std::vector<std::pair<const char*, ParameterKind>> parameters;
  std::vector<const char*> states;
};

TEST(AnimatorController, GameControllersLoadCleanly) {
  const std::vector<GameController> controllers = {
      {"Character", {{"Shooting", ParameterKind::Trigger}, {"Linked", ParameterKind::Bool}, {"Dead", ParameterKind::Bool}},
       {"Idle", "Shoot", "Swing", "Dead"}},
      {"Stick", {{"Linked", ParameterKind::Trigger}}, {"Idle", "Pop"}},
      {"BonusText", {{"Start", ParameterKind::Trigger}}, {"Idle"}},
      {"ChallengePanel", {{"Complite", ParameterKind::Trigger}}, {"Idle"}},
  };
  for (const GameController& g : controllers) {
    ClearLog();
    AnimatorController c = AnimatorController::Load(std::string(SKYSWING_SOURCE_DIR) + "/assets/anim/" + g.file + ".json");
    EXPECT_TRUE(LogLines().empty()) << g.file << ": " << LogLines().front();
    for (const auto& [name, kind] : g.parameters) {
      int p = c.FindParameter(name);
      ASSERT_GE(p, 0) << g.file << " " << name;
      EXPECT_EQ(c.parameters[p].kind, kind) << g.file << " " << name;
    }
    for (const char* s : g.states) EXPECT_GE(c.FindState(s), 0) << g.file << " " << s;
    EXPECT_EQ(c.states[c.entry].name, "Idle") << g.file;
  }
}

}  // namespace
}  // namespace sky
