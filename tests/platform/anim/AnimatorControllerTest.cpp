/*
 * Checks that controller JSON is either turned into parameters, states, clips and transitions or
 * refused with a LoadError that names the file and the key. The refusals are table-driven: each
 * BadCase replaces one part of Base, and the test compares the whole message. Further tests cover
 * the defaults filled in on loading, parameters added afterwards, and the controller files under
 * assets/anim. The log is global, so tests that look at it call ClearLog first.
 */
#include "platform/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace sky {
namespace {

using nlohmann::json;

// A good base every case breaks in one place.
json Base() {
  // Parsed anew on each call, so a case can change its copy without touching the next one. A
  // case's JSON pointers index into this text: /states/1 is B, the state with a clip, and
  // /transitions/1 is the one from any state.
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
  const char* message;  // what the error says after the file's name
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class AnimatorControllerBadParts : public ::testing::TestWithParam<BadCase> {};

// As with scene files, one bad part fails the whole file, naming the file
// and the key.
TEST_P(AnimatorControllerBadParts, FailTheFileNamingTheKey) {
  const BadCase& c = GetParam();
  json root = Base();
  // Indexing with a JSON pointer replaces a part that exists and creates a key that does not.
  // Cases such as /entry, /layers and /parameters/1/default rely on the second, as Base has none
  // of those keys.
  root[json::json_pointer(c.pointer)] = json::parse(c.value);
  ClearLog();
  // Only LoadError is caught; an exception of another type escapes and GoogleTest reports the test
  // as failed.
  try {
    AnimatorController::FromJson(root, "anim/Test.json");
    ADD_FAILURE() << "accepted";
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("anim/Test.json: ") + c.message);
  }
  // The exception alone carries the complaint; a log line as well would report the same fault
  // twice.
  EXPECT_TRUE(LogLines().empty());
}

// Some cases break more than the part they name. Taking the name from state A also leaves the
// transitions pointing at no state, and turning parameter On into a second Go leaves a condition
// without its bool. The expected messages are about the state and the parameter, so those must be
// checked before the transitions. The names returned by the lambda at the end become test names,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Parts, AnimatorControllerBadParts,
    ::testing::Values(
        BadCase{"UnknownParameterType", "/parameters/1/type", R"("float")",
                R"(key "parameters[1].type": type "float" is not trigger or bool)"},
        BadCase{"DuplicateParameter", "/parameters/1", R"({"name": "Go", "type": "bool"})",
                R"(key "parameters[1].name": parameter "Go" is declared twice)"},
        BadCase{"BoolDefaultNotABool", "/parameters/1/default", "1", R"(key "parameters[1].default": expected true or false)"},
        BadCase{"StateWithoutName", "/states/0", R"({"loop": true})", R"(key "states[0]": a state needs a "name")"},
        BadCase{"StateNamedAny", "/states/0/name", R"("*")", R"(key "states[0].name": state name "*" is taken)"},
        BadCase{"TransitionToMissingState", "/transitions/0/to", R"("C")", R"(key "transitions[0].to": no state "C")"},
        BadCase{"ConditionOnUndeclaredParameter", "/transitions/0/when/0", R"({"trigger": "Nope"})",
                R"(key "transitions[0].when[0].trigger": no trigger parameter "Nope")"},
        BadCase{"TriggerConditionOnABool", "/transitions/0/when/0", R"({"trigger": "On"})",
                R"(key "transitions[0].when[0].trigger": no trigger parameter "On")"},
        BadCase{"BoolConditionWithATextValue", "/transitions/1/when/0", R"({"bool": "On", "is": "no"})",
                R"(key "transitions[1].when[0].is": expected true or false)"},
        BadCase{"UnknownConditionKind", "/transitions/0/when/0", R"({"after": 2})",
                R"(key "transitions[0].when[0]": expected {"trigger": T}, {"bool": B, "is": V} or {"finished": true})"},
        BadCase{"KeyWithoutValue", "/states/1/alpha/1", R"({"time": 1})",
                R"(key "states[1].alpha[1]": a key needs a "time" and a "value")"},
        BadCase{"ScaleNotANumber", "/states/1/scale", R"([{"time": 0, "value": "big"}])",
                R"(key "states[1].scale[0].value": expected a number, [x, y] or [x, y, z])"},
        BadCase{"FramesWithoutPicture", "/states/1/frames", R"([{"time": 0}])",
                R"(key "states[1].frames[0]": a frame needs a "time" and a "picture")"},
        BadCase{"PictureOutsideItsFolder", "/states/1/frames", R"([{"time": 0, "picture": "../../x"}])",
                R"(key "states[1].frames[0].picture": "../../x" is not a picture name inside assets/pictures)"},
        BadCase{"EntryNamesNoState", "/entry", R"("Z")", R"(key "entry": no state "Z")"},
        BadCase{"NegativeLength", "/states/1/length", "-1", R"(key "states[1].length": a length is seconds, not below 0)"},
        BadCase{"TimeBeyondAFloat", "/states/1/alpha/0/time", "1e39",
                R"(key "states[1].alpha[0].time": number out of range: 1e+39)"},
        BadCase{"UnknownStateKey", "/states/1/colour", "1", R"(key "states[1].colour": unknown key)"},
        BadCase{"UnknownTopKey", "/layers", "[]", R"(key "layers": unknown key)"}),
    [](const auto& info) { return info.param.name; });

// The state gives no length, so it is the latest key time over all tracks: 0.4 for scale, 0.1 for
// offset and 0.6 for frames, hence 0.6. The scale and frame keys are written out of order on
// purpose, to show the sorting.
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
  // Two numbers fill x and y; z is 0.
  EXPECT_EQ(clip.offset[0].value, (Vec3{0, 1, 0}));
  EXPECT_EQ(clip.frames[0].picture.name, "a");
  // Without an "entry" key the first state is the entry.
  EXPECT_EQ(c.entry, 0);
}

TEST(AnimatorController, MissingOrBrokenFileFailsNamingIt) {
  // EXPECT_THROW swallows the exception, so the message is checked in an inner catch, which must
  // throw again for the outer check to see it.
  EXPECT_THROW(
      {
        try {
          AnimatorController::Load("/nonexistent/anim/X.json");
        } catch (const LoadError& e) {
          EXPECT_STREQ(e.what(), "/nonexistent/anim/X.json: cannot open the file");
          throw;
        }
      },
      LoadError);
}

TEST(AnimatorController, SceneParametersJoinTheFileOnes) {
  AnimatorController c = AnimatorController::FromJson(Base(), "t");
  ClearLog();
  c.AddParameter("Go", ParameterKind::Trigger, "t");    // already there: kept
  c.AddParameter("Extra", ParameterKind::Bool, "t");    // new
  c.AddParameter("On", ParameterKind::Trigger, "t");    // clashes: logged
  // Base declares Go and On, so only Extra adds an entry: 2 + 1 = 3.
  EXPECT_EQ(c.parameters.size(), 3u);
  // The clash leaves the file's own kind in place.
  EXPECT_EQ(c.parameters[c.FindParameter("On")].kind, ParameterKind::Bool);
  EXPECT_EQ(LogLines().size(), 1u);
}

// The game's controllers load without a complaint and offer what the game sets.
struct GameController {
  // The bare name; the test adds the folder and ".json".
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
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(LogLines().empty()) << g.file << ": " << LogLines().front();
    ASSERT_GE(c.entry, 0) << g.file;
    for (const auto& [name, kind] : g.parameters) {
      int p = c.FindParameter(name);
      // Stops the test before a negative index reaches the vector below.
      ASSERT_GE(p, 0) << g.file << " " << name;
      EXPECT_EQ(c.parameters[p].kind, kind) << g.file << " " << name;
    }
    for (const char* s : g.states) EXPECT_GE(c.FindState(s), 0) << g.file << " " << s;
    EXPECT_EQ(c.states[c.entry].name, "Idle") << g.file;
  }
}

}  // namespace
}  // namespace sky
