/*
 * Pins down the order in which the engine runs its callbacks, and what outlives a destroy, a scene
 * load or a pause. The tests write small JSON scenes, load them into the fixture's engine and step
 * it with Frames. Probe components add labelled entries to one shared journal, which Entries reads
 * back by prefix, so an expected list checks both the order and the absence of anything else.
 * Clearing the journal between steps limits a check to what came after it.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "TestWorld.h"
#include "platform/render/FrameRenderer.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace sky::test {
namespace {

using ::testing::ElementsAre;

// One object with a probe that starts a delayed call and both kinds of routine.
constexpr const char* kOneProbe = R"({"objects": [
  {"name": "A", "tag": "Hero", "components": [
    {"type": "Probe", "label": "a", "delay": 0.02, "routineWait": 0.02, "endOfFrame": true}]}
]})";

TEST_F(TestWorld, OneFrameRunsItsStepsInOrder) {
  WriteScene("S", kOneProbe);
  engine_->LoadSceneNow("S");
  // Loading alone creates and enables the objects; a.start has to wait for the first frame.
  EXPECT_THAT(Entries(), ElementsAre("a.create", "a.enabled"));
  Journal().clear();
  Frames(1);  // frame 0: start, physics, frame, drawing, end of frame
  EXPECT_THAT(Entries(), ElementsAre("a.start", "a.physics", "a.frame", "a.endofframe"));
  Journal().clear();
  Frames(1);  // the waits of 0.02 s end in the next frame, after its per-frame work
  EXPECT_THAT(Entries(), ElementsAre("a.physics", "a.frame", "a.ping", "a.waited"));
}

TEST_F(TestWorld, ContactsAreDeliveredAfterTheStepAndBeforeTheFrame) {
  // The floor's top is at 0.5 and the box's bottom at 0.99 - 0.5 = 0.49. They overlap by 0.01 from
  // the start, so the very first physics step has a contact to report and one frame is enough.
  WriteScene("S", R"({"objects": [
    {"name": "Floor", "components": [{"type": "BoxShape", "size": [10, 1]}]},
    {"name": "Box", "position": [0, 0.99], "components": [
      {"type": "Body", "bodyType": "dynamic"}, {"type": "BoxShape", "size": [1, 1]},
      {"type": "Probe", "label": "box"}]}]})");
  engine_->LoadSceneNow("S");
  Frames(1);
  EXPECT_THAT(Entries("box."), ElementsAre("box.create", "box.enabled", "box.start", "box.physics", "box.collision Floor", "box.frame"));
}

// Both requests are made between two frames, the destroy first. Until the next frame runs, S stays
// the active scene, though Find already passes over the destroyed object.
TEST_F(TestWorld, DestroysAndSceneLoadsWaitForTheEndOfTheFrame) {
  WriteScene("S", kOneProbe);
  WriteScene("T", R"({"objects": [{"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})");
  engine_->LoadSceneNow("S");
  Frames(1);
  GameObject* a = engine_->Find("A");
  engine_->Destroy(*a);
  engine_->LoadScene("T");
  EXPECT_EQ(engine_->activeSceneName(), "S");
  EXPECT_EQ(engine_->Find("A"), nullptr) << "a destroyed object is not found any more";
  Journal().clear();
  // The 0.02 s waits begun in the first frame would end in this one. The list below has neither
  // a.ping nor a.waited, so destroying the object has to drop its pending work too.
  Frames(1);
  // A is gone before its frame callbacks; T is loaded last.
  EXPECT_THAT(Entries(), ElementsAre("a.disabled", "b.create", "b.enabled"));
  EXPECT_EQ(engine_->activeSceneName(), "T");
  EXPECT_NE(engine_->Find("B"), nullptr);
}

// The scale is zero before the first frame, so the probe starts and asks for its waits while game
// time stands still. Fifty frames then add nothing to them, and a single frame at scale 1 is
// enough to end the 0.02 s delay.
TEST_F(TestWorld, TimeScaleZeroHaltsDelaysRoutinesAndPhysics) {
  WriteScene("S", kOneProbe);
  engine_->LoadSceneNow("S");
  engine_->time().SetTimeScale(0);
  Frames(50);
  EXPECT_TRUE(Entries("a.ping").empty());
  EXPECT_TRUE(Entries("a.waited").empty());
  EXPECT_TRUE(Entries("a.physics").empty());
  EXPECT_EQ(Entries("a.frame").size(), 50u) << "per-frame work goes on while paused";
  engine_->time().SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(Entries("a.ping").size(), 1u);
}

TEST_F(TestWorld, SlowTimeStretchesADelay) {
  WriteScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a", "delay": 1.815}]}]})");
  engine_->LoadSceneNow("S");
  engine_->time().SetTimeScale(0.33f);
  // 1.815 s of game time at 0.33 is 5.5 s of frames: 275 frames of 0.02 s
  // after the frame that asked for it.
  Frames(275);
  // The first of the 275 frames is the one that asked, so only 274 steps of 0.02 * 0.33 = 0.0066 s
  // have counted: 1.8084 s, just short of 1.815. The next frame makes it 275 steps and the call is
  // due.
  EXPECT_EQ(ProbeOn("A").pings, 0);
  Frames(1);
  EXPECT_EQ(ProbeOn("A").pings, 1);
}

// The time scale belongs to the engine and not to the scene, so code that slows or pauses the game
// must set it back itself; a reload won't.
TEST_F(TestWorld, TimeScaleSurvivesASceneLoad) {
  WriteScene("S", kOneProbe);
  engine_->LoadSceneNow("S");
  engine_->time().SetTimeScale(0.33f);
  engine_->LoadSceneNow("S");
  EXPECT_FLOAT_EQ(engine_->time().timeScale(), 0.33f);
}

TEST_F(TestWorld, CancelledCallsAndUnloadedRoutinesNeverRun) {
  WriteScene("S", R"({"objects": [{"name": "A", "components": [
    {"type": "Probe", "label": "a", "delay": 0.1, "routineWait": 0.1}]}]})");
  WriteScene("Empty", R"({"objects": []})");
  engine_->LoadSceneNow("S");
  Frames(1);
  // CancelInvoke drops the delayed call but leaves the routine alone, which is why a.waited still
  // comes once below.
  ProbeOn("A").CancelInvoke();
  Frames(10);
  EXPECT_TRUE(Entries("a.ping").empty());
  EXPECT_EQ(Entries("a.waited").size(), 1u);

  Journal().clear();
  engine_->LoadSceneNow("S");
  Frames(1);
  // The load takes effect at the end of the next frame, when only 0.02 s of the 0.1 s waits has
  // passed. Neither has run by then, so anything journaled later would come from an object already
  // unloaded.
  engine_->LoadScene("Empty");
  Frames(20);
  EXPECT_TRUE(Entries("a.waited").empty());
  EXPECT_TRUE(Entries("a.ping").empty());
  // An empty journal could also mean calls that are still queued; the zero count shows that they
  // were dropped.
  EXPECT_EQ(engine_->scheduler().pendingCalls() + engine_->scheduler().pendingRoutines(), 0u);
}

TEST_F(TestWorld, KeptObjectsKeepComponentsAndPendingCalls) {
  WriteScene("S", R"({"objects": [
    {"name": "Keeper", "components": [{"type": "Probe", "label": "k", "delay": 0.5}],
     "children": [{"name": "Child", "components": [{"type": "Probe", "label": "c"}]}]},
    {"name": "Other", "components": [{"type": "Probe", "label": "o"}]}]})");
  WriteScene("T", R"({"objects": []})");
  engine_->LoadSceneNow("S");
  Frames(1);
  // Only the parent is named, yet Child must survive with it. The 0.5 s delay takes 25 frames, so
  // it falls due well after T has replaced S and shows that a kept object's pending calls are
  // carried over.
  engine_->DontDestroyOnLoad(*engine_->Find("Keeper"));
  engine_->LoadScene("T");
  Frames(30);
  EXPECT_EQ(engine_->Find("Other"), nullptr);
  ASSERT_NE(engine_->Find("Keeper"), nullptr);
  ASSERT_NE(engine_->Find("Child"), nullptr);
  EXPECT_EQ(ProbeOn("Keeper").pings, 1);
}

TEST_F(TestWorld, AThrowingCallbackIsLoggedAndTheNextComponentRuns) {
  WriteScene("S", R"({"objects": [
    {"name": "Bad", "components": [{"type": "Probe", "label": "bad", "throwOnFrame": true}]},
    {"name": "Good", "components": [{"type": "Probe", "label": "good"}]}]})");
  engine_->LoadSceneNow("S");
  Frames(2);
  EXPECT_EQ(Entries("good.frame").size(), 2u);
  // Two frames must log two failures: a component that throws stays enabled and is called again in
  // the next frame.
  int failures = 0;
  for (auto& line : LogLines())
    if (line == "Bad Probe OnFrame: boom") ++failures;
  EXPECT_EQ(failures, 2);
}

TEST_F(TestWorld, FindsActiveObjectsByNameTagAndType) {
  WriteScene("S", R"({"objects": [
    {"name": "A", "tag": "Hero", "components": [{"type": "Probe", "label": "a"}]},
    {"name": "Hidden", "tag": "Hero", "active": false, "components": [{"type": "Probe", "label": "h"}]}]})");
  engine_->LoadSceneNow("S");
  EXPECT_EQ(engine_->Find("Hidden"), nullptr);
  EXPECT_EQ(engine_->FindWithTag("Hero"), engine_->Find("A"));
  std::vector<Probe*> probes;
  engine_->FindObjectsOfType(probes);
  EXPECT_EQ(probes.size(), 1u);
  EXPECT_TRUE(Entries("h.").empty()) << "a hidden object is not created until shown";

  // Find passes over inactive objects, so the hidden one has to be picked from the engine's full
  // list.
  GameObject* hidden = nullptr;
  for (auto& o : engine_->objects())
    if (o->name() == "Hidden") hidden = o.get();
  // Showing the object creates and enables it inside this call, while its start waits for the next
  // frame, as after a scene load.
  hidden->SetActive(true);
  EXPECT_THAT(Entries("h."), ElementsAre("h.create", "h.enabled"));
  Frames(1);
  EXPECT_THAT(Entries("h."), ElementsAre("h.create", "h.enabled", "h.start", "h.physics", "h.frame"));
}

TEST_F(TestWorld, InstantiateRunsCreationInsideTheCall) {
  WriteTemplate("Thing", R"({"object": {"name": "Thing", "tag": "T",
    "components": [{"type": "Probe", "label": "t", "friendObject": "./Part"}],
    "children": [{"name": "Part", "position": [1, 0]}]}})");
  WriteScene("S", R"({"objects": []})");
  engine_->LoadSceneNow("S");
  // The part's local (1, 0) turned by 90 degrees becomes (0, 1); added to (5, 2) that gives the
  // (5, 3) checked below.
  GameObject& t = engine_->Instantiate({"Thing"}, {5, 2, 0}, Quat::AboutZ(90));
  EXPECT_THAT(Entries(), ElementsAre("t.create", "t.enabled"));
  Probe* p = t.GetComponent<Probe>();
  ASSERT_NE(p->friendObject, nullptr);
  EXPECT_EQ(p->friendObject->name(), "Part");
  Vec3 part = p->friendObject->transform().position();
  EXPECT_NEAR(part.x, 5, 1e-5);  // (1, 0) turned by 90 degrees
  EXPECT_NEAR(part.y, 3, 1e-5);
  GameObject& second = engine_->Instantiate({"Thing"}, {0, 0, 0});
  EXPECT_NE(&second, &t);
  std::vector<GameObject*> things;
  engine_->FindAllWithTag("T", things);
  EXPECT_EQ(things.size(), 2u);
}

// Templates are parsed once per engine: scene objects and Instantiate share
// one copy, so a file gone from disk afterwards is not read again; one that
// failed to read is not kept, and is read again once mended.
TEST_F(TestWorld, ATemplateIsReadOnceAndAFailedReadIsNotKept) {
  WriteTemplate("Thing", R"({"object": {"name": "Thing", "tag": "T"}})");
  WriteTemplate("Bad", "{not json");
  WriteScene("Bad", R"({"objects": [{"name": "B", "template": "Bad"}]})");
  EXPECT_THROW(engine_->LoadSceneNow("Bad"), LoadError);
  WriteTemplate("Bad", R"({"object": {"name": "Mended"}})");
  EXPECT_EQ(engine_->Instantiate({"Bad"}).name(), "Mended");

  WriteScene("S", R"({"objects": [{"name": "A", "template": "Thing"}, {"name": "B", "template": "Thing"}]})");
  engine_->LoadSceneNow("S");
  // With the file gone, only the copy kept from the first load can serve the two calls that
  // follow.
  std::filesystem::remove(assets_ / "templates" / "Thing.json");
  engine_->Instantiate({"Thing"}, {1, 0, 0});
  engine_->LoadSceneNow("S");
  std::vector<GameObject*> things;
  engine_->FindAllWithTag("T", things);
  // The reload removed the instantiated Thing along with the old A and B, so only the new A and B
  // carry the tag.
  EXPECT_EQ(things.size(), 2u);
}

TEST_F(TestWorld, ComponentsAddedLaterStartBeforeTheirFirstFrame) {
  WriteScene("S", R"({"objects": [{"name": "A"}]})");
  engine_->LoadSceneNow("S");
  Frames(1);
  Probe& p = engine_->Find("A")->AddComponent<Probe>();
  // The label is set after AddComponent returns, so what the probe journaled during that call
  // isn't filed under "late." and the list begins with its start.
  p.label = "late";
  Frames(1);
  EXPECT_THAT(Entries("late."), ElementsAre("late.start", "late.physics", "late.frame"));
  p.SetEnabled(false);
  Frames(1);
  // Being last means that the frame after disabling added no physics or frame entry.
  EXPECT_THAT(Entries("late.").back(), "late.disabled");
}

// Something shown during a frame (a panel at a death) starts before that
// frame is drawn: its start may change what it shows (an Arabic label is
// shaped there), and its first frame must not show it unstarted.
TEST_F(TestWorld, WhatIsShownDuringAFrameStartsBeforeThatFrameIsDrawn) {
  // Writes into the same journal as the probes, so drawing can be placed among their callbacks.
  struct JournalingRenderer : FrameRenderer {
    void DrawFrame(Engine&) override { Journal().push_back("draw"); }
    bool SaveScreenshot(const std::string&) override { return false; }
  } renderer;
  engine_->SetRenderer(&renderer);
  WriteScene("S", R"({"objects": [
    {"name": "Shower", "components": [{"type": "Probe", "label": "shower", "showAtFrame": "Panel"}]},
    {"name": "Panel", "active": false, "components": [{"type": "Probe", "label": "panel"}]}]})");
  engine_->LoadSceneNow("S");
  Frames(1);
  // The panel is shown from another probe's frame callback, after this frame's physics, so it gets
  // its start but no physics or frame entry yet.
  EXPECT_THAT(Entries("panel."), ElementsAre("panel.create", "panel.enabled", "panel.start"));
  const std::vector<std::string> all = Entries();
  EXPECT_LT(std::find(all.begin(), all.end(), "panel.start"), std::find(all.begin(), all.end(), "draw"));
  // The renderer lives on this test's stack while the engine belongs to the fixture, so the
  // pointer is taken back before the renderer goes.
  engine_->SetRenderer(nullptr);
}

}  // namespace
}  // namespace sky::test
