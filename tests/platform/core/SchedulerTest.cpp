#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/time/Scheduler.h"

namespace sky::test {
namespace {

using ::testing::ElementsAre;

// A routine that steps through each kind of wait and writes as it goes.
class Stepper : public Probe {
 public:
  Routine Steps() {
    Write("s0");
    co_await WaitNextFrame{};
    Write("s1");
    co_await WaitSeconds{0.1f};
    Write("s2");
    co_await WaitEndOfFrame{};
    Write("s3");
  }
  Routine StopsItself() {
    Write("before");
    StopAllRoutines();
    co_await WaitNextFrame{};
    Write("after");
  }
};

class Routines : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    registry_.Add<Stepper>("Stepper").Field("label", &Stepper::label).Op("Ping", &Stepper::Ping);
    WriteScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Stepper", "label": "a"}]}]})");
    engine_->LoadSceneNow("S");
    Frames(1);
    stepper_ = engine_->Find("A")->GetComponent<Stepper>();
    Journal().clear();
  }
  Stepper* stepper_ = nullptr;
};

TEST_F(Routines, WaitForTheNextFrameGameSecondsAndTheEndOfTheFrame) {
  stepper_->StartRoutine(stepper_->Steps());
  EXPECT_THAT(Entries("a.s"), ElementsAre("a.s0")) << "runs up to its first wait at once";
  Frames(1);
  EXPECT_THAT(Entries("a.s"), ElementsAre("a.s0", "a.s1"));
  Frames(4);
  EXPECT_EQ(Entries("a.s").size(), 2u);
  Frames(1);  // 0.1 s later: s2, then the end of that same frame: s3
  EXPECT_THAT(Entries("a.s"), ElementsAre("a.s0", "a.s1", "a.s2", "a.s3"));
  EXPECT_EQ(engine_->scheduler().pendingRoutines(), 0u);
}

TEST_F(Routines, DieWithTheirComponentAndMayStopThemselves) {
  stepper_->StartRoutine(stepper_->Steps());
  stepper_->StartRoutine(stepper_->StopsItself());
  EXPECT_EQ(engine_->scheduler().pendingRoutines(), 0u) << "StopAllRoutines drops the running one too";
  stepper_->StartRoutine(stepper_->Steps());
  engine_->Destroy(stepper_->gameObject());
  Frames(10);
  EXPECT_THAT(Entries("a.s"), ElementsAre("a.s0", "a.s0"));
  EXPECT_TRUE(Entries("a.after").empty());
}

TEST_F(Routines, FinishedFramesAreReused) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "frames go to the heap under the address sanitizer";
#endif
  void* a = routine_detail::AllocateFrame(200);
  routine_detail::FreeFrame(a, 200);
  void* b = routine_detail::AllocateFrame(230);  // same 256-byte class
  EXPECT_EQ(a, b);
  void* c = routine_detail::AllocateFrame(230);
  EXPECT_NE(b, c);
  routine_detail::FreeFrame(b, 230);
  routine_detail::FreeFrame(c, 230);
}

TEST_F(Routines, DelayedCallsByOperationName) {
  stepper_->Invoke("Ping", 0);
  stepper_->Invoke("NoSuchOp", 0);
  EXPECT_EQ(stepper_->pings, 0) << "never in the frame it was asked in";
  Frames(1);
  EXPECT_EQ(stepper_->pings, 1);
  EXPECT_EQ(LogLines().back(), "Invoke: Stepper has no operation NoSuchOp");
}

// Calls that fall due in the same frame run earliest due first, and calls
// due at the same time in the order they were asked for, whoever asked
// (enough of them that a sort that keeps no order would show).
TEST_F(Routines, DelayedCallsDueTogetherRunEarliestFirstThenInTheOrderAsked) {
  WriteScene("Two", R"({"objects": [{"name": "A", "components": [{"type": "Stepper", "label": "a"}]},
                                      {"name": "B", "components": [{"type": "Stepper", "label": "b"}]}]})");
  engine_->LoadSceneNow("Two");
  Frames(1);
  Stepper* a = engine_->Find("A")->GetComponent<Stepper>();
  Stepper* b = engine_->Find("B")->GetComponent<Stepper>();
  struct Ask {
    Stepper* who;
    float delay;
  };
  std::vector<Ask> asks;
  for (int i = 0; i < 40; ++i) asks.push_back({i % 2 ? a : b, static_cast<float>(i % 3 + 1) * 0.02f});
  for (const Ask& ask : asks) ask.who->Invoke("Ping", ask.delay);
  std::stable_sort(asks.begin(), asks.end(), [](const Ask& x, const Ask& y) { return x.delay < y.delay; });
  std::vector<std::string> expected;
  for (const Ask& ask : asks) expected.push_back(ask.who->label + ".ping");
  Journal().clear();
  Frames(1, 0.1f);  // all of them due in this one frame
  std::erase_if(Journal(), [](const std::string& line) { return !line.ends_with(".ping"); });
  EXPECT_EQ(Journal(), expected);
}

}  // namespace
}  // namespace sky::test
