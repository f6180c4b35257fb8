// Scene and template files that are damaged or hostile: each fails the load
// with one error naming the place, in bounded time and memory, and never
// takes the process down.

#include <gmock/gmock.h>

#include <sys/stat.h>

#include "TestWorld.h"
#include "platform/core/JsonFile.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/SpriteRenderer.h"

namespace sky::test {
namespace {

using ::testing::HasSubstr;

// Turns either outcome into text, so a test can look for part of the error or compare with
// "(loaded)". Only LoadError is caught: any other exception leaves the helper and fails the test,
// which keeps the rule that a bad file is reported through that one type.
std::string LoadFailure(Engine& engine, const std::string& scene) {
  try {
    engine.LoadSceneNow(scene);
  } catch (const LoadError& e) {
    return e.what();
  }
  return "(loaded)";
}

// The same for a template built directly, with no scene file around it; the place in the error
// then starts with the template's own file.
std::string InstantiateFailure(Engine& engine, const std::string& tmpl) {
  try {
    engine.Instantiate({tmpl}, {});
  } catch (const LoadError& e) {
    return e.what();
  }
  return "(instantiated)";
}

// Ping names Pong before Pong is written. That is harmless here because all files are on disk
// before the first load.
TEST_F(TestWorld, TemplateCyclesFailNamingTheCycle) {
  WriteTemplate("Tower0", R"({"object": {"name": "Tower0", "children": [{"name": "Again", "template": "Tower0"}]}})");
  WriteTemplate("Ping", R"({"object": {"name": "Ping", "children": [{"name": "P", "template": "Pong"}]}})");
  WriteTemplate("Pong", R"({"object": {"name": "Pong", "children": [{"name": "Q", "template": "Ping"}]}})");
  WriteTemplate("Fine", R"({"object": {"name": "Fine", "children": [{"name": "A", "template": "Leaf"}, {"name": "B", "template": "Leaf"}]}})");
  WriteTemplate("Leaf", R"({"object": {"name": "Leaf", "components": [{"type": "Probe", "label": "leaf"}]}})");
  WriteScene("Self", R"({"objects": [{"name": "T", "template": "Tower0"}]})");
  WriteScene("Mutual", R"({"objects": [{"name": "T", "template": "Ping"}]})");

  // The chain begins and ends with the template that repeats, so a template that contains itself
  // gives "Tower0 -> Tower0" and the pair gives "Ping -> Pong -> Ping".
  EXPECT_THAT(LoadFailure(*engine_, "Self"), HasSubstr("template cycle: Tower0 -> Tower0"));
  EXPECT_THAT(LoadFailure(*engine_, "Mutual"), HasSubstr("template cycle: Ping -> Pong -> Ping"));
  std::string viaInstantiate = InstantiateFailure(*engine_, "Tower0");
  // The place is the child that closes the cycle, "Tower0/Again", and its "template" key, not the
  // root that was asked for.
  EXPECT_THAT(viaInstantiate, HasSubstr("Tower0.json: object \"Tower0/Again\": key \"template\""));
  EXPECT_THAT(viaInstantiate, HasSubstr("template cycle: Tower0 -> Tower0"));
  // The same two files entered from the other side: the chain starts at the template the caller
  // named.
  EXPECT_THAT(InstantiateFailure(*engine_, "Pong"), HasSubstr("template cycle: Pong -> Ping -> Pong"));
  // Has to come before "Fine" is instantiated, since that one succeeds and its probes write
  // entries.
  EXPECT_TRUE(Entries().empty()) << "no component of a failed load runs";

  // The same template twice side by side is no cycle.
  EXPECT_EQ(InstantiateFailure(*engine_, "Fine"), "(instantiated)");
  // One creation for each of the children A and B, so the shared template was really built twice.
  EXPECT_EQ(Entries("leaf.create").size(), 2u);
}

// `depth` objects, each the only child of the one before; the innermost
// holds a component whose field is of the wrong kind.
std::string Nested(int depth) {
  // Built with loops, so a large depth costs no stack in the test itself. Nested(3) gives
  // n/n/n/deep, four objects for a depth of 3. In JSON terms each level adds an object and an
  // array, so the brackets nest 2 * depth + 5 deep.
  std::string s = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
  s += R"({"name": "deep", "components": [{"type": "Probe", "label": 3}]})";
  for (int i = 0; i < depth; ++i) s += "]}";
  return s + "]}";
}

TEST_F(TestWorld, DeepNestingFailsWithALimitAndShallowErrorsNameTheWholePath) {
  struct Case {
    // Counts the wrapping objects only; the innermost one comes on top.
    int depth;
    const char* message;
  };
  // With kMaxDepth - 1 = 63 wrappers the innermost object is the 64th level, still allowed, so the
  // error is the wrong label. One more wrapper makes 65 levels and the depth error wins. That file
  // nests 133 brackets, below the reader's 256, so the object limit is what stops it; 10000
  // wrappers nest 20005 brackets and never get that far.
  const Case cases[] = {
      {3, "object \"n/n/n/deep\": key \"components[0].label\": expected a text"},
      {SceneLoader::kMaxDepth - 1, "expected a text"},
      {SceneLoader::kMaxDepth, "objects nested deeper than 64 levels"},
      {10000, "nested deeper than 256 levels"},  // stops while reading the file
  };
  for (const Case& c : cases) {
    WriteScene("Deep", Nested(c.depth));
    EXPECT_THAT(LoadFailure(*engine_, "Deep"), HasSubstr(c.message)) << c.depth;
  }
  // Templates count towards the depth of the objects they are built into.
  std::string chain = R"({"object": )";
  // Forty objects around "end" make a template 41 levels deep.
  for (int i = 0; i < 40; ++i) chain += R"({"name": "t", "children": [)";
  chain += R"({"name": "end"})";
  for (int i = 0; i < 40; ++i) chain += "]}";
  WriteTemplate("Forty", chain + "}");
  // The first copy reaches 41 levels. The second hangs below b and c, so it reaches 2 + 41 = 43.
  WriteScene("TwoForties", R"({"objects": [{"name": "a", "template": "Forty"},
    {"name": "b", "children": [{"name": "c", "children": [{"name": "d", "template": "Forty"}]}]}]})");
  // Depth is measured along one branch: the two copies hold more than 64 objects together, yet
  // neither branch passes the limit.
  EXPECT_EQ(LoadFailure(*engine_, "TwoForties"), "(loaded)");
  // Thirty objects above it, and the template's forty-one are too many.
  std::string stacked = R"({"objects": [)";
  // The scene file alone is only 31 levels deep and the template 41, so each would pass by itself;
  // 30 + 41 = 71 is over 64 only when they are counted together.
  for (int i = 0; i < 30; ++i) stacked += R"({"name": "s", "children": [)";
  stacked += R"({"name": "w", "template": "Forty"})";
  for (int i = 0; i < 30; ++i) stacked += "]}";
  WriteScene("Stacked", stacked + "]}");
  EXPECT_THAT(LoadFailure(*engine_, "Stacked"), HasSubstr("objects nested deeper than 64 levels"));
}

TEST_F(TestWorld, FilesBeyondTheSizeLimitOrNotRegularAreRefusedUnread) {
  // Sparse: the file claims its size without taking the disk.
  WriteScene("Huge", "");
  // One byte over the limit, 16777216 + 1 = 16777217, is the smallest size that must be refused.
  // The file holds nothing but zero bytes, so an error about its size rather than its JSON shows
  // that the size is checked first.
  std::filesystem::resize_file(assets_ / "scenes/Huge.json", JsonLimits::kMaxFileBytes + 1);
  EXPECT_THAT(LoadFailure(*engine_, "Huge"), HasSubstr("Huge.json: 16777217 bytes, more than the limit of 16777216"));

  // A FIFO would block the open until someone writes to it.
  ASSERT_EQ(::mkfifo((assets_ / "scenes/Pipe.json").c_str(), 0600), 0);
  EXPECT_THAT(LoadFailure(*engine_, "Pipe"), HasSubstr("Pipe.json: not a regular file"));
  // A folder with a scene's file name does exist, so it has to be told apart from a missing scene
  // by its kind.
  std::filesystem::create_directory(assets_ / "scenes/Folder.json");
  EXPECT_THAT(LoadFailure(*engine_, "Folder"), HasSubstr("Folder.json: not a regular file"));
}

// One bad number: `what` labels a failing case, and `message` is the part of the error after the
// file name.
struct NumberCase {
  const char* what;
  const char* objects;  // the scene's object list
  const char* message;
};

// Joins the world fixture with gtest's parameter interface, so each case gets its own world. The
// empty body is not a test: TEST_P derives a class for the cases and overrides it.
class OutOfRangeNumbers : public TestWorld, public ::testing::WithParamInterface<NumberCase> {
  void TestBody() override {}
};

// The file name and the rest are looked for separately, so the table need not repeat
// "Numbers.json" in every row.
TEST_P(OutOfRangeNumbers, FailNamingFileObjectAndKey) {
  const NumberCase& c = GetParam();
  // The list is pasted in as raw text, which lets a row hold JSON that does not parse.
  WriteScene("Numbers", std::string(R"({"objects": [)") + c.objects + "]}");
  std::string error = LoadFailure(*engine_, "Numbers");
  EXPECT_THAT(error, HasSubstr("Numbers.json: ")) << c.what;
  EXPECT_THAT(error, HasSubstr(c.message)) << c.what;
}

// The rows differ in where the value stops fitting. 1e400 is beyond even a double, while 1e39 is a
// normal double and only fails as a float, whose largest value is about 3.4e38. The integers sit
// one step outside the int range, and 18446744073709551615 is 2^64 - 1, which would turn into -1
// if it were simply cut to 32 bits. Component indexes count from 0, so components[1] is the second
// Probe.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OutOfRangeNumbers,
    ::testing::Values(
        NumberCase{"beyond a double", R"({"name": "A", "position": [1e400, 0]})",
                   "object \"A\": key \"position\": number out of range"},
        NumberCase{"beyond a double in a child's component",
                   R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe"}, {"type": "Probe", "delay": -1e999}]}]})",
                   "object \"A/B\": key \"components[1].delay\": number out of range"},
        NumberCase{"beyond a float", R"({"name": "A", "rotation": 1e39})",
                   "object \"A\": key \"rotation\": number out of range"},
        NumberCase{"beyond a float in a component",
                   R"({"name": "A", "components": [{"type": "Probe", "delay": 3.5e38}]})",
                   "object \"A\": key \"components[0].delay\": number out of range"},
        NumberCase{"unsigned 64-bit as an int",
                   R"({"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": 18446744073709551615}]})",
                   "object \"A\": key \"components[0].sortingOrder\": integer out of range"},
        NumberCase{"above the int range",
                   R"({"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": 2147483648}]})",
                   "integer out of range"},
        NumberCase{"below the int range",
                   R"({"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": -2147483649}]})",
                   "integer out of range"},
        NumberCase{"malformed text still names its place", R"({"name": "A", "position": [1, 2,]})",
                   "object \"A\": key \"position\": malformed JSON"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The accepted side of the limits above. 1e-300 is too small for a float, but unlike a value that
// is too large it does not fail the load.
TEST_F(TestWorld, NumbersAtTheEdgesOfTheirRangesLoad) {
  WriteScene("Edges", R"({"objects": [{"name": "A", "rotation": -3.4e38, "components": [
    {"type": "SpriteRenderer", "sortingOrder": -2147483648}, {"type": "Probe", "delay": 1e-300}]},
    {"name": "B", "components": [{"type": "SpriteRenderer", "sortingOrder": 2147483647}]}]})");
  ASSERT_EQ(LoadFailure(*engine_, "Edges"), "(loaded)");
  // Comparing the stored value catches a number that loads but was clamped or wrapped on the way.
  EXPECT_EQ(engine_->Find("A")->GetComponent<SpriteRenderer>()->sortingOrder, INT32_MIN);
  EXPECT_EQ(engine_->Find("B")->GetComponent<SpriteRenderer>()->sortingOrder, INT32_MAX);
}

TEST(AssetNames, StayInsideTheirFolder) {
  // "a..b" is allowed because the dots are only dangerous as a whole path segment, as in
  // "ui/../../x".
  for (const char* good : {"tile", "tile.png", "ui/Retry", "a..b"}) EXPECT_TRUE(IsAssetName(good)) << good;
  // An empty segment is refused wherever it stands: the whole name, the middle of "ui//x" or the
  // end of "ui/".
  for (const char* bad : {"", "/etc/passwd", "../secret", "ui/../../x", "./tile", "ui//x", "ui/", "a\\b", ".."})
    EXPECT_FALSE(IsAssetName(bad)) << bad;
}

TEST_F(TestWorld, PictureNamesOutsideThePicturesFolderFailTheLoad) {
  // An absolute name matters as much as a climbing one: std::filesystem drops the folder when an
  // absolute path is joined to it.
  for (const char* name : {"/etc/passwd", "../../secret.png"}) {
    WriteScene("Pic", std::string(R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "picture": ")") +
                          name + R"("}]}]})");
    EXPECT_THAT(LoadFailure(*engine_, "Pic"),
                HasSubstr("key \"components[0].picture\": \"" + std::string(name) +
                          "\" is not a picture name inside assets/pictures"));
  }
}

}  // namespace
}  // namespace sky::test
