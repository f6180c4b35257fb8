// The Animator component in a running engine: scene fields, game time, and
// what it writes to the object.
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/time/Time.h"

namespace sky {
namespace {

// Three pictures a tenth of a second each, on a loop, and a fade that
// plays once and hands back to Idle; "Hop" offsets and scales.
constexpr const char* kBlink = R"({
  "parameters": [{"name": "Fade", "type": "trigger"}, {"name": "Hop", "type": "bool"}],
  "states": [
    {"name": "Idle", "loop": true, "length": 0.3,
     "frames": [{"time": 0, "picture": "eye0"}, {"time": 0.1, "picture": "eye1"}, {"time": 0.2, "picture": "eye2"}]},
    {"name": "Fade", "length": 0.5, "alpha": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]},
    {"name": "Hop", "loop": true, "length": 0.4,
     "offset": [{"time": 0, "value": [0, 0]}, {"time": 0.2, "value": [0, 1]}, {"time": 0.4, "value": [0, 0]}],
     "scale": [{"time": 0, "value": 1}, {"time": 0.2, "value": [2, 0.5]}, {"time": 0.4, "value": 1}]}],
  "transitions": [
    {"from": "Idle", "to": "Fade", "when": [{"trigger": "Fade"}]},
    {"from": "Fade", "to": "Idle", "when": [{"finished": true}]},
    {"from": "*", "to": "Hop", "when": [{"bool": "Hop", "is": true}]},
    {"from": "Hop", "to": "Idle", "when": [{"bool": "Hop", "is": false}]}]})";

// Fixture that gives each test its own temporary assets folder, type registry and engine. A test
// writes and loads its files, then steps the frames by hand, so the clip times in the tests follow
// from the number of frames run.
class AnimatorTest : public ::testing::Test {
 protected:
  // Log lines are printed nowhere but still collected, which lets the tests count them; clearing
  // first keeps lines from an earlier test out of those counts. The folders come before the first
  // Write because an ofstream does not create missing directories.
  void SetUp() override {
    SetLogSink(LogSink::None);
    ClearLog();
    assets_ = folder_.path();
    for (const char* dir : {"scenes", "templates", "anim"}) std::filesystem::create_directories(assets_ / dir);
    Write("anim/Blink.json", kBlink);
    RegisterPlatformTypes(registry_);
    engine_ = std::make_unique<Engine>(registry_, assets_);
  }
  // The engine goes first, while the sink is still None, so nothing it might log on its way out is
  // printed.
  void TearDown() override {
    engine_.reset();
    SetLogSink(LogSink::StandardError);
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and a
  // load on the next line reads it whole.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(assets_ / relative) << text; }
  // One object "Eye" with the components given, loaded as scene "S".
  void Load(const std::string& components, const std::string& extra = "") {
    // The extra text lands just after Eye's closing brace inside the objects array, so it is
    // either empty or starts with a comma.
    Write("scenes/S.json", R"({"objects": [{"name": "Eye", "position": [1, 2, 0], "scale": [1, 1],
        "components": [)" + components + "]}" + extra + "]}");
    engine_->LoadSceneNow("S");
  }
  // This and the two helpers below dereference what they find, so the loaded scene must hold the
  // object and the component asked for.
  GameObject& Eye() { return *engine_->Find("Eye"); }
  Animator& Anim() { return *Eye().GetComponent<Animator>(); }
  SpriteRenderer& Sprite() { return *Eye().GetComponent<SpriteRenderer>(); }
  // Frames of 0.05 s: the clip advances 0.05 s each at time scale 1.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(0.05f);
  }

  // Declared before engine_, which is constructed from it, and therefore destroyed after it.
  TypeRegistry registry_;
  ::sky::test::TempFolder folder_{"anim"};
  std::filesystem::path assets_;
  std::unique_ptr<Engine> engine_;
  // The values are chosen to be told apart: "rest" is no frame of Blink, and an alpha of 0.8 shows
  // whether a fade multiplies the sprite's own alpha or replaces it.
  static constexpr const char* kSpriteAndAnimator =
      R"({"type": "SpriteRenderer", "picture": "rest", "color": [1, 1, 1, 0.8]},
         {"type": "Animator", "controller": "Blink"})";
};

TEST_F(AnimatorTest, FramesSwapTheSpritePictureOnGameTime) {
  Load(kSpriteAndAnimator);
  // Frame k has advanced the clip by 0.05 * (k + 1) s.
  const char* expected[] = {"eye0", "eye1", "eye1", "eye2", "eye2", "eye0", "eye0", "eye1"};
  // Frames are due as soon as their time is reached: the second step lands on 0.1 and already
  // shows eye1. The sixth reaches 0.3, the length of the loop, which wraps to 0 and shows eye0
  // again.
  for (const char* name : expected) {
    Frames(1);
    EXPECT_EQ(Sprite().picture.name, name) << "at " << engine_->time().time();
  }
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesTheClip) {
  Load(kSpriteAndAnimator);
  Frames(3);  // 0.15 s: eye1
  engine_->time().SetTimeScale(0);
  // Twenty frames would be a full second. Had the clip kept running it would stand at 1.15 s,
  // which is 0.25 s into the loop and shows eye2, so eye1 proves that it stood still.
  Frames(20);
  EXPECT_EQ(Sprite().picture.name, "eye1");
  engine_->time().SetTimeScale(1);
  Frames(1);  // 0.2 s
  EXPECT_EQ(Sprite().picture.name, "eye2");
}

TEST_F(AnimatorTest, TriggerFadesThenGivesBackAlphaAndFrames) {
  Load(kSpriteAndAnimator);
  Frames(1);
  Anim().SetTrigger("Fade");
  // The frame that takes a transition does not also advance the new state: the alpha key at 0 is
  // 1, giving 1 * 0.8.
  Frames(1);  // enters Fade at its time 0
  EXPECT_EQ(Anim().currentState(), "Fade");
  EXPECT_NEAR(Sprite().color.a, 0.8f, 1e-5f) << "alpha keys multiply the sprite's own alpha";
  EXPECT_EQ(Sprite().picture.name, "rest") << "a state without frames shows the picture from before";
  // Halfway between the keys 1 and 0 the factor is 0.5, so the sprite shows 0.5 * 0.8 = 0.4.
  Frames(5);  // 0.25 s into Fade
  EXPECT_NEAR(Sprite().color.a, 0.4f, 1e-4f);
  // The tenth step reaches the length of 0.5, and the "finished" transition is taken in that same
  // frame. Idle starts at its time 0, hence eye0, and the alpha returns to 0.8 although Idle has
  // no alpha keys.
  Frames(5);  // finished, back in Idle
  EXPECT_EQ(Anim().currentState(), "Idle");
  EXPECT_NEAR(Sprite().color.a, 0.8f, 1e-5f);
  EXPECT_EQ(Sprite().picture.name, "eye0");
}

// A figure is a picture and the pictures of its parts: all of it fades, each
// part from its own alpha, and gets that alpha back; a part with an animator
// of its own is left to it.
TEST_F(AnimatorTest, AFadeReachesTheSpritesOfTheChildrenButNotThoseWithTheirOwnAnimator) {
  // Load cannot nest children, so the scene is written out here. Hat sits two levels down to show
  // that the fade goes through the whole tree, and Own carries an animator without a controller:
  // having the component is enough to be left out.
  Write("scenes/S.json", R"({"objects": [{"name": "Eye", "components": [)" + std::string(kSpriteAndAnimator) + R"(],
      "children": [{"name": "Head", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.5]}],
                    "children": [{"name": "Hat", "components": [{"type": "SpriteRenderer"}]}]},
                   {"name": "Own", "components": [{"type": "SpriteRenderer"}, {"type": "Animator"}]}]}]})");
  engine_->LoadSceneNow("S");
  GameObject& head = *Eye().transform().Find("Head");
  GameObject& hat = *head.transform().Find("Hat");
  GameObject& own = *Eye().transform().Find("Own");
  auto alpha = [](GameObject& o) { return o.GetComponent<SpriteRenderer>()->color.a; };
  Frames(1);
  Anim().SetTrigger("Fade");
  // One frame enters Fade and five advance it.
  Frames(6);  // 0.25 s into Fade: half
  EXPECT_NEAR(Sprite().color.a, 0.4f, 1e-4f);
  // Each sprite is scaled from its own alpha alone: Head gets 0.5 * 0.5 = 0.25, while Hat gets 1 *
  // 0.5 = 0.5 and does not inherit Head's 0.5 as well.
  EXPECT_NEAR(alpha(head), 0.25f, 1e-4f);
  EXPECT_NEAR(alpha(hat), 0.5f, 1e-4f);
  // Compared exactly, since this alpha must not be written at all.
  EXPECT_EQ(alpha(own), 1.0f);
  Frames(5);
  EXPECT_EQ(Anim().currentState(), "Idle");
  EXPECT_NEAR(alpha(head), 0.5f, 1e-5f);
  EXPECT_NEAR(alpha(hat), 1.0f, 1e-5f);
}

// Frames named "*Pose" add to the object's own picture, so many objects with
// pictures of their own share one controller.
TEST_F(AnimatorTest, AStarFrameAddsItsNameToTheRestPicture) {
  // Rest has neither frames nor a length, so coming back to it must bring the object's own picture
  // back. Go runs 0.2 s and changes its picture halfway.
  Write("anim/Pose.json", R"({"parameters": [{"name": "Go", "type": "trigger"}],
    "states": [{"name": "Rest"}, {"name": "Go", "length": 0.2, "frames": [{"time": 0, "picture": "*Go"}, {"time": 0.1, "picture": "*Go1"}]}],
    "transitions": [{"from": "Rest", "to": "Go", "when": [{"trigger": "Go"}]}, {"from": "Go", "to": "Rest", "when": [{"finished": true}]}]})");
  Load(R"({"type": "SpriteRenderer", "picture": "Figure3"}, {"type": "Animator", "controller": "Pose"})");
  Frames(1);
  Anim().SetTrigger("Go");
  Frames(1);
  EXPECT_EQ(Sprite().picture.name, "Figure3Go");
  // Now 0.1 s into Go. The name is built from the rest picture again, not from the one on show,
  // which would give "Figure3GoGo1".
  Frames(2);
  EXPECT_EQ(Sprite().picture.name, "Figure3Go1");
  Frames(2);
  EXPECT_EQ(Sprite().picture.name, "Figure3") << "back to rest";
}

TEST_F(AnimatorTest, OffsetAddsToWhereCodePutsTheObjectAndScaleMultiplies) {
  Load(kSpriteAndAnimator);
  Eye().transform().SetLocalScale({3, 3});
  // The transition into Hop comes from "*" and its condition stays true during the hop. The clip
  // still has to reach 0.1 and 0.2 below, so Hop must not be entered anew on each frame.
  Anim().SetBool("Hop", true);
  Frames(1);  // Hop at 0
  Frames(2);  // Hop at 0.1: offset (0, 0.5), scale (1.5, 0.75)
  // Keys are blended linearly: halfway to (0, 1) the offset is 0.5, and 2 + 0.5 = 2.5. The scale
  // is halfway from 1 to (2, 0.5), so 3 * 1.5 = 4.5 and 3 * 0.75 = 2.25.
  EXPECT_NEAR(Eye().transform().localPosition().y, 2.5f, 1e-5f);
  EXPECT_NEAR(Eye().transform().localScale().x, 4.5f, 1e-5f);
  EXPECT_NEAR(Eye().transform().localScale().y, 2.25f, 1e-5f);
  // Code moves the object while it hops; the offset rides on top.
  Eye().transform().SetLocalPosition({10, 0, 0});
  Frames(2);  // 0.2: offset (0, 1)
  EXPECT_NEAR(Eye().transform().localPosition().x, 10, 1e-5f);
  // A position set by code counts as including the offset applied at that moment. With 0.5 on top,
  // y = 0 means a base of -0.5, and the new offset of 1 makes it 0.5.
  EXPECT_NEAR(Eye().transform().localPosition().y, 0.5f, 1e-5f);
  Anim().SetBool("Hop", false);
  Frames(1);  // back to Idle: offset and scale handed back
  // Without the offset only the base of -0.5 is left, not the 0 that was set during the hop.
  EXPECT_NEAR(Eye().transform().localPosition().y, -0.5f, 1e-5f);
  EXPECT_EQ(Eye().transform().localScale(), (Vec2{3, 3}));
}

TEST_F(AnimatorTest, AnimatorThatDoesNotMoveTheObjectLeavesTheTransformUntouched) {
  Load(kSpriteAndAnimator);
  // Counting changes also catches a write of the same values, which comparing positions would
  // miss. Idle has only frames, so the animator has nothing to write to the transform.
  unsigned before = Eye().transform().changeCount();
  Frames(10);
  EXPECT_EQ(Eye().transform().changeCount(), before) << "a body on it would be taken as moved by code";
}

TEST_F(AnimatorTest, UnknownOrWrongKindParameterLogsOncePerName) {
  Load(kSpriteAndAnimator);
  // Nine calls use three different names, so three lines are expected, in the order of the first
  // round.
  for (int i = 0; i < 3; ++i) {
    Anim().SetTrigger("Jump");
    Anim().SetBool("Fade", true);   // a trigger, not a bool
    EXPECT_FALSE(Anim().GetBool("Nothing"));
  }
  ASSERT_EQ(LogLines().size(), 3u);
  EXPECT_NE(LogLines()[0].find("Jump"), std::string::npos);
  EXPECT_NE(LogLines()[0].find("Eye"), std::string::npos) << "the line names the object";
  EXPECT_NE(LogLines()[1].find("Fade"), std::string::npos);
  EXPECT_FALSE(Anim().GetTrigger("Fade")) << "a wrong-kind call did nothing";
  // Had the wrong-kind call set the trigger, these frames would have moved Idle on to Fade.
  Frames(2);
  EXPECT_EQ(Anim().currentState(), "Idle");
}

TEST_F(AnimatorTest, WithoutAControllerTheSceneDeclaresParameters) {
  Load(R"({"type": "Animator", "triggers": ["Start"], "bools": ["Open"]})");
  Anim().SetTrigger("Start");
  Anim().SetBool("Open", true);
  // With no states there is no transition to use up the trigger, so it stays set across frames
  // until ResetTrigger clears it.
  Frames(3);
  EXPECT_TRUE(Anim().GetTrigger("Start")) << "no state consumes it";
  EXPECT_TRUE(Anim().GetBool("Open"));
  EXPECT_EQ(Anim().currentState(), "");
  Anim().ResetTrigger("Start");
  EXPECT_FALSE(Anim().GetTrigger("Start"));
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

TEST_F(AnimatorTest, ParametersSetBeforeTheAnimatorIsCreatedAreKept) {
  // Another component's OnCreate may run first and set a trigger.
  Write("scenes/S.json", R"({"objects": [{"name": "Eye", "components": [
      {"type": "SpriteRenderer"}, {"type": "Animator", "controller": "Blink"}]}]})");
  engine_->LoadSceneNow("S");
  GameObject& spare = engine_->CreateObject("Spare");
  // The object is switched off before it gets its components, and the controller is named only
  // after AddComponent. SetTrigger must still know "Fade" from that controller, with no frame run
  // in between; an unknown name would have logged a line.
  spare.SetActive(false);
  spare.AddComponent<SpriteRenderer>();
  Animator& late = spare.AddComponent<Animator>();
  late.controller = "Blink";
  late.SetTrigger("Fade");
  EXPECT_TRUE(late.GetTrigger("Fade"));
  EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

TEST_F(AnimatorTest, MissingControllerFileLogsOnceAndStillTakesSceneParameters) {
  Load(R"({"type": "SpriteRenderer"}, {"type": "Animator", "controller": "Nope", "triggers": ["Start"]})");
  // The line is there right after the load, before any frame.
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find("Nope.json"), std::string::npos);
  Anim().SetTrigger("Start");
  Frames(2);
  // Still one line: "Start" was accepted as declared by the scene, and running frames does not
  // report the file again.
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(AnimatorTest, ControllerNamesThatLeaveTheAnimFolderAreNeverRead) {
  // A good controller one folder up: reachable only through "..".
  Write("Outside.json", kBlink);
  // From the anim folder this path leads to a file that exists and parses, so the refusal must
  // come from the name itself and not from a failed read.
  Load(R"({"type": "SpriteRenderer"}, {"type": "Animator", "controller": "../Outside"})");
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_EQ(LogLines()[0], "Animator on Eye: \"../Outside\" is not a controller name inside assets/anim");
  EXPECT_EQ(Anim().currentState(), "") << "no state of the outside file";
}

// An interface image shows the frames too (the home screen's dancing
// figures are images); a sprite on the same object would take them first.
TEST_F(AnimatorTest, FramesChangeAnInterfaceImagesPicture) {
  // A lone "*" adds nothing and so means the object's own picture.
  Write("anim/Dance.json", R"({"states": [{"name": "Dance", "loop": true, "length": 0.4,
    "frames": [{"time": 0, "picture": "*"}, {"time": 0.2, "picture": "*Up"}]}]})");
  Load(R"({"type": "Image", "picture": "Figure3"}, {"type": "Animator", "controller": "Dance"})");
  auto& image = *Eye().GetComponent<UiImage>();
  Frames(1);
  EXPECT_EQ(image.picture.name, "Figure3");
  Frames(4);
  EXPECT_EQ(image.picture.name, "Figure3Up");
  // Nine frames make 0.45 s, which wraps to 0.05 s in the 0.4 s loop.
  Frames(4);
  EXPECT_EQ(image.picture.name, "Figure3") << "round the loop";
  EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

TEST_F(AnimatorTest, FramesWithoutASpriteRendererSayWhyOnce) {
  Load(R"({"type": "Animator", "controller": "Blink"})");
  // In 0.25 s the clip passes through all three pictures, yet the missing renderer is reported
  // once, not per picture.
  Frames(5);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find("SpriteRenderer"), std::string::npos);
}

TEST_F(AnimatorTest, TriggerCanBeBoundAsAnOperation) {
  Load(kSpriteAndAnimator);
  const Operation* op = Anim().type().FindOp("SetTrigger");
  ASSERT_NE(op, nullptr);
  // The operation is found by its text name and takes the trigger's name as its argument, so it
  // must act like a direct SetTrigger call.
  op->call(Anim(), OpArgument{std::string("Fade")});
  Frames(1);
  EXPECT_EQ(Anim().currentState(), "Fade");
}

TEST_F(AnimatorTest, GameControllersRunOnTheirParameters) {
  // The game's own controllers are merged into the anim folder that SetUp made. This has to come
  // before Load, because the animator looks for its controller during the load.
  std::filesystem::copy(std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets/anim", assets_ / "anim",
                        std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  Load(R"({"type": "SpriteRenderer"}, {"type": "Animator", "controller": "Character"})",
       R"(, {"name": "Stick1", "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "controller": "Stick"}]})");
  Animator& stick = *engine_->Find("Stick1")->GetComponent<Animator>();
  Frames(1);
  Anim().SetTrigger("Shooting");
  stick.SetTrigger("Linked");
  Frames(1);
  EXPECT_EQ(Anim().currentState(), "Shoot");
  EXPECT_EQ(stick.currentState(), "Pop");
  // "Linked" is a bool in Character but a trigger in Stick. The empty log at the end confirms that
  // each name was used with the right kind.
  Anim().SetBool("Linked", true);
  Frames(5);
  EXPECT_EQ(Anim().currentState(), "Swing");
  Frames(5);
  EXPECT_EQ(stick.currentState(), "Idle");
  EXPECT_EQ(engine_->Find("Stick1")->transform().localScale(), (Vec2{1, 1})) << "the pop ends at rest size";
  Anim().SetBool("Dead", true);
  // 1.5 s, long enough for the fade in Dead to bring the alpha below half.
  Frames(30);
  EXPECT_EQ(Anim().currentState(), "Dead");
  EXPECT_LT(Sprite().color.a, 0.5f);
  EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

}  // namespace
}  // namespace sky
