#pragma once
// A component for runtime tests: writes every callback it gets to one shared
// journal, so a test can read the order things happened in.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Body.h"
#include "platform/time/Routine.h"

namespace sky::test {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Probe : public Component {
 public:
  std::string label = "probe";
  bool throwOnFrame = false;
  float delay = -1;          // > 0: Invoke("Ping", delay) at scene start
  float routineWait = -1;    // > 0: a routine waits this long, then writes
  bool endOfFrame = false;   // a routine waits for the end of the frame at scene start
  GameObject* friendObject = nullptr;
  Probe* friendProbe = nullptr;
  GameObject* showAtFrame = nullptr;  // set active at this probe's first frame
  OpBinding poke;  // a bound operation, as buttons have
  int pings = 0;

  void Write(const std::string& what) { Journal().push_back(label + "." + what); }
  void OnCreate() override { Write("create"); }
  void OnEnabled() override { Write("enabled"); }
  void OnDisabled() override { Write("disabled"); }
  void OnSceneStart() override {
    Write("start");
    if (delay > 0) Invoke("Ping", delay);
    if (routineWait > 0) StartRoutine(WaitThenWrite(routineWait));
    if (endOfFrame) StartRoutine(EndOfFrameWrite());
  }
  void OnFrame() override {
    Write("frame");
    if (showAtFrame) std::exchange(showAtFrame, nullptr)->SetActive(true);
    if (throwOnFrame) throw std::runtime_error("boom");
  }
  void OnPhysicsStep() override { Write("physics"); }
  void OnCollisionStart(const Collision& c) override { Write("collision " + c.other->name()); }
  void OnTriggerEntered(BoxShape& other) override { Write("trigger"); }
  void Ping() {
    ++pings;
    Write("ping");
  }
  Routine WaitThenWrite(float seconds) {
    co_await WaitSeconds{seconds};
    Write("waited");
  }
  Routine EndOfFrameWrite() {
    co_await WaitEndOfFrame{};
    Write("endofframe");
  }
};

inline void RegisterProbe(TypeRegistry& r) {
  r.Add<Probe>("Probe")
      .Field("label", &Probe::label)
      .Field("throwOnFrame", &Probe::throwOnFrame)
      .Field("delay", &Probe::delay)
      .Field("routineWait", &Probe::routineWait)
      .Field("endOfFrame", &Probe::endOfFrame)
      .Field("friendObject", &Probe::friendObject)
      .Field("friendProbe", &Probe::friendProbe)
      .Field("showAtFrame", &Probe::showAtFrame)
      .Field("poke", &Probe::poke)
      .Op("Ping", &Probe::Ping);
}

}  // namespace sky::test
