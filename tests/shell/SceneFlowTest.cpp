// Moving between scenes: the "Scene NAME" line, a scene that cannot be
// loaded, LevelManger's timed moves, and OnlyMe keeping objects single.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellRun.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "shell/LevelManger.h"

namespace sky::test {
namespace {

// Small scenes: "A" and "B" hold a LevelManger; "Keep*" scenes are written per case.
class SceneFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene("A", R"({"name": "Flow", "components": [{"type": "LevelManger"}]}, {"name": "OnlyInA"})");
    Scene("B", R"({"name": "Flow", "components": [{"type": "LevelManger"}]}, {"name": "OnlyInB"})");
  }
  void Scene(const std::string& name, const std::string& objects) {
    assets_.Write("scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
  }
  ShellRun& Run(const std::string& first) {
    run_ = std::make_unique<ShellRun>(first, data_.path(), assets_.path());
    run_->Start();
    return *run_;
  }
  LevelManger& Flow() { return *run_->Find("Flow")->GetComponent<LevelManger>(); }

  TempFolder assets_{"assets"};
  TempFolder data_{"data"};
  std::unique_ptr<ShellRun> run_;
};

TEST_F(SceneFlow, EveryLoadIsLoggedByName) {
  ShellRun& run = Run("A");
  run.Frames(1);
  Flow().GoTo("B");
  run.Frames(1);
  Flow().GoTo("B");  // a reload is a load too
  run.Frames(1);
  EXPECT_EQ(LogStartingWith("Scene "), (std::vector<std::string>{"Scene A", "Scene B", "Scene B"}));
}

// A scene that is missing or cannot be read costs one log line, and the
// player stays in the scene they were in, with all its objects.
TEST_F(SceneFlow, ASceneThatCannotBeLoadedLeavesTheCurrentOneStanding) {
  Scene("Broken", R"({"name": "X", "components": [{"type": "NoSuchType"}]})");
  assets_.Write("scenes/Garbled.json", "{\"objects\": [");
  for (const char* bad : {"Nowhere", "Broken", "Garbled", "../scenes/A"}) {
    SCOPED_TRACE(bad);
    ShellRun& run = Run("A");
    run.Frames(1);
    ClearLog();
    Flow().GoTo(bad);
    run.Frames(1);
    EXPECT_EQ(run.scene(), "A");
    EXPECT_NE(run.Find("OnlyInA"), nullptr);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines()[0].rfind(std::string("Scene ") + bad + " not loaded, staying in A: ", 0), 0u)
        << LogLines()[0];
    // The scene still works: the next move goes through.
    Flow().GoTo("B");
    run.Frames(1);
    EXPECT_EQ(run.scene(), "B");
  }
}

TEST_F(SceneFlow, GoToAfterWaitsAfterTSecondsOfGameTime) {
  struct Case {
    float afterT;  // < 0: never set
    float timeScale;
    long frames;  // frames of 0.02 s until "B"
  };
  // Unset, the delay is 0: the next frame. At scale 0.5 a second takes 100 frames.
  for (Case c : {Case{-1, 1, 1}, Case{0, 1, 1}, Case{1, 1, 50}, Case{0.5f, 1, 25}, Case{1, 0.5f, 100}}) {
    SCOPED_TRACE(c.afterT);
    ShellRun& run = Run("A");
    run.Frames(1);
    run.engine().time().SetTimeScale(c.timeScale);
    if (c.afterT >= 0) Flow().AfterTime(c.afterT);
    Flow().GoToAfter("B");
    EXPECT_EQ(run.FramesUntilScene("B", 400), c.frames);
  }
}

TEST_F(SceneFlow, ATimedMoveIsDroppedWithItsScene) {
  Scene("C", R"({"name": "Flow", "components": [{"type": "LevelManger"}]})");
  ShellRun& run = Run("A");
  run.Frames(1);
  Flow().AfterTime(1);
  Flow().GoToAfter("B");
  run.Frames(10);
  Flow().GoTo("C");
  run.Frames(100);
  EXPECT_EQ(run.scene(), "C");
  EXPECT_EQ(LogStartingWith("Scene B").size(), 0u);
}

TEST_F(SceneFlow, ClickPlaysTheButtonSound) {
  ShellRun& run = Run("A");
  run.Frames(1);
  Flow().Click();
  EXPECT_EQ(run.audio().Count("Click", AudioAction::Play), 1);
}

// OnlyMe, by the objects around it when it is created. "Keeper" carries
// DontDestroy and OnlyMe in each scene that names it; `marked` tells the
// copies apart by their tag.
TEST_F(SceneFlow, OnlyMeLeavesOneObjectOfItsName) {
  const std::string keeper = R"({"name": "Keeper", "tag": "%", "components": [{"type": "DontDestroy"}, {"type": "OnlyMe"}]})";
  auto Keeper = [&](const std::string& tag) {
    std::string k = keeper;
    k.replace(k.find('%'), 1, tag);
    return k;
  };
  struct Case {
    const char* what;
    std::string first, second;  // objects of the first scene and of the scene entered next (if any)
    int left;                   // shown objects named "Keeper" at the end
    const char* survivor;       // its tag, when one is left
  };
  std::vector<Case> cases = {
      {"a survivor removes the copy the next scene brings", Keeper("first"), Keeper("second"), 1, "first"},
      {"it survives a reload of its own scene", Keeper("first"), Keeper("first"), 1, "first"},
      {"two copies created together, no survivor: both go", Keeper("a") + "," + Keeper("b"), "", 0, nullptr},
      {"a namesake later in the file is seen", Keeper("first") + R"(, {"name": "Keeper", "tag": "plain"})",
       "", 1, "plain"},
      {"a namesake earlier in the file is seen", R"({"name": "Keeper", "tag": "plain"}, )" + Keeper("first"),
       "", 1, "plain"},
      {"a hidden namesake is not seen",
       Keeper("first") + R"(, {"name": "Keeper", "tag": "hidden", "active": false})", "", 1,
       "first"},
      {"a namesake under a hidden parent is not seen",
       Keeper("first") + R"(, {"name": "Box", "active": false, "children": [{"name": "Keeper", "tag": "inside"}]})",
       "", 1, "first"},
      {"names only: a child elsewhere with the name counts",
       Keeper("first") + R"(, {"name": "Box", "children": [{"name": "Keeper", "tag": "inside"}]})",
       "", 1, "inside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene("One", c.first);
    Scene("Two", c.second);
    ShellRun& run = Run("One");
    run.Frames(2);
    if (!c.second.empty()) {
      run.engine().LoadScene("Two");
      run.Frames(2);
    }
    std::vector<GameObject*> left;
    for (const auto& o : run.engine().objects())
      if (o->name() == "Keeper" && o->activeInHierarchy()) left.push_back(o.get());
    ASSERT_EQ(static_cast<int>(left.size()), c.left);
    if (c.survivor) {
      EXPECT_EQ(left[0]->tag(), c.survivor);
    }
  }
}

// The survivor is the very object of the first scene, and keeps the state
// it gathered there.
TEST_F(SceneFlow, TheKeptObjectIsTheFirstOne) {
  Scene("One", R"({"name": "Keeper", "components": [{"type": "DontDestroy"}, {"type": "OnlyMe"}, {"type": "LevelManger"}]})");
  ShellRun& run = Run("One");
  run.Frames(1);
  GameObject* first = run.Find("Keeper");
  first->GetComponent<LevelManger>()->AfterTime(7);
  for (int i = 0; i < 3; ++i) {
    run.engine().LoadScene("One");
    run.Frames(2);
  }
  ASSERT_EQ(run.Count("Keeper"), 1);
  EXPECT_EQ(run.Find("Keeper"), first);
  EXPECT_EQ(first->GetComponent<LevelManger>()->AfterT, 7);
}

}  // namespace
}  // namespace sky::test
