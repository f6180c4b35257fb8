/*
 * Writes small scene files, loads them through the engine and checks either the objects that
 * result or the error that stops the load. One test reads fields, colours and references back from
 * a good file; a table of bad files then checks that each error names the file and the place, and
 * that no component ran. Components report through the probe journal, so an empty journal after a
 * failure means none of their callbacks was called.
 */
#include <gmock/gmock.h>

#include "TestWorld.h"
#include "platform/render/LineRenderer.h"

namespace sky::test {
namespace {

using ::testing::HasSubstr;

TEST_F(TestWorld, SceneFilesSetFieldsAndResolveReferences) {
  // User refers to Other, which stands later in the file, so references can only be resolved once
  // all objects exist. "Cam/Web" is a path from the root.
  WriteScene("S", R"({"objects": [
    {"name": "Cam", "position": [1, 2, -10], "rotation": 30, "scale": [2, 3],
     "children": [{"name": "Web", "components": [
       {"type": "LineRenderer", "points": [[0, 0], [1, 1, 0], [2, 0]], "startWidth": 0.05,
        "startColor": "#FF800080", "endColor": [0, 0.5, 1]}]}]},
    {"name": "User", "components": [
      {"type": "Probe", "label": "u", "friendObject": "Cam/Web", "friendProbe": "Other", "enabled": false}]},
    {"name": "Other", "components": [{"type": "Probe", "label": "o"}]}]})");
  engine_->LoadSceneNow("S");
  GameObject* cam = engine_->Find("Cam");
  EXPECT_EQ(cam->transform().position(), Vec3(1, 2, -10));
  EXPECT_FLOAT_EQ(cam->transform().rotation(), 30);
  EXPECT_EQ(cam->transform().localScale(), Vec2(2, 3));
  auto* line = engine_->Find("Web")->GetComponent<LineRenderer>();
  // ASSERT rather than EXPECT, because the lines below use the pointer.
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->positionCount(), 3);
  // A point may have two or three numbers; this is the one written with three.
  EXPECT_EQ(line->GetPosition(1), Vec3(1, 1, 0));
  EXPECT_FLOAT_EQ(line->startWidth, 0.05f);
  // The hex digits are red, green, blue and alpha: FF, 80, 00, 80 give 255, 128, 0, 128.
  EXPECT_EQ(line->startColor, Color::FromBytes(255, 128, 0, 128));
  // Only three numbers are given in the file, so alpha takes its default of 1.
  EXPECT_EQ(line->endColor, (Color{0, 0.5f, 1, 1}));
  Probe& user = ProbeOn("User");
  EXPECT_EQ(user.friendObject, engine_->Find("Web"));
  // A component reference is written as the name of an object and resolves to the Probe on it.
  EXPECT_EQ(user.friendProbe, &ProbeOn("Other"));
  EXPECT_FALSE(user.enabled());
  // The flag alone is not enough: a probe that was enabled first and switched off afterwards would
  // have left an entry.
  EXPECT_TRUE(Entries("u.enabled").empty());
}

// One bad file; `what` also becomes the test's name, so it has to stay unique after the clean-up
// at the end of the table.
struct BadFile {
  const char* what;
  const char* scene;
  const char* message;  // part of the error
};

class BadSceneFiles : public TestWorld, public ::testing::WithParamInterface<BadFile> {
  void TestBody() override {}
};

// FAIL returns from the test instead of throwing, so the handler below sees only errors from the
// load.
TEST_P(BadSceneFiles, FailTheLoadWithAClearMessage) {
  const BadFile& c = GetParam();
  WriteScene("Bad", c.scene);
  try {
    engine_->LoadSceneNow("Bad");
    FAIL() << c.what << ": the load should fail";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Bad.json")) << c.what;
    EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.what;
  }
  // Holds for errors found late too, such as a broken reference, where the component itself is
  // well formed.
  EXPECT_TRUE(Entries().empty()) << c.what << ": no component of a failed file runs";
}

// Most rows break one thing in an otherwise valid file, so the expected message can come from that
// fault alone. "lable" and "colour" check that a misspelt key is an error and is not silently
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadSceneFiles,
    ::testing::Values(
        BadFile{"malformed JSON", R"({"objects": [ {"name": "A", ]})", "malformed JSON"},
        BadFile{"not a scene", R"([1, 2])", "expected {\"objects\""},
        BadFile{"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "object \"A\": key \"components[0]\": unknown component type \"Nope\""},
        BadFile{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "lable": "x"}]}]})",
                "object \"A\": key \"components[0].lable\": Probe has no field \"lable\""},
        BadFile{"wrong kind", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "delay": "soon"}]}]})",
                "key \"components[0].delay\": expected a number, got a text"},
        BadFile{"broken reference",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "friendObject": "B/C"}]}]})",
                "key \"components[0].friendObject\": no object \"B/C\""},
        BadFile{"reference to the wrong kind",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "friendProbe": "B"}]}, {"name": "B"}]})",
                "object \"B\" has no Probe"},
        BadFile{"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "key \"colour\": unknown key"},
        BadFile{"nameless object", R"({"objects": [{"components": []}]})", "every object needs a name"},
        BadFile{"missing template", R"({"objects": [{"name": "A", "template": "Ghost"}]})", "no template \"Ghost\""},
        BadFile{"unknown operation",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "poke": {"component": "Probe", "op": "Pong"}}]}]})",
                "Probe has no operation \"Pong\""},
        BadFile{"binding argument of the wrong kind",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "poke": {"component": "Probe", "op": "Ping", "arg": 1}}]}]})",
                "Probe.Ping takes no argument"},
        BadFile{"child error names the path",
                R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "label": 3}]}]}]})",
                "object \"A/B\": key \"components[0].label\": expected a text, got an integer"}),
    [](const auto& info) {
      // gtest allows only letters, digits and underscores here, so "malformed JSON" becomes
      // "malformed_JSON".
      std::string n = info.param.what;
      // The cast below is needed because isalnum is undefined for negative values, which a plain
      // char can hold.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Both names must end in the same exception type as a damaged file, so a caller needs one handler
// for every failed load.
TEST_F(TestWorld, AMissingSceneFileFails) {
  EXPECT_THROW(engine_->LoadSceneNow("Nowhere"), LoadError);
  EXPECT_THROW(engine_->LoadSceneNow("../escape"), LoadError);
}

}  // namespace
}  // namespace sky::test
