#pragma once
// Delayed calls and timed sequences, all on game time. Entries belong to a
// component; dropping a component drops its entries.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/time/Routine.h"

namespace sky {

class Component;
struct Operation;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Told about a call or routine that threw: (owner, what ran, the error).
  using FailureHandler = std::function<void(Component&, const char*, const char*)>;
  void SetFailureHandler(FailureHandler handler);

  void AddCall(Component& owner, const Operation& op, double due, long frame);
  // Runs the routine up to its first wait and files it by what it waits for.
  void Start(Component& owner, Routine routine, double now, long frame);
  void DropCalls(const Component& owner);
  void DropRoutines(const Component& owner);
  void DropAll(const Component& owner) {
    DropCalls(owner);
    DropRoutines(owner);
  }

  // Step 5 of the frame: calls and sequences whose wait is over.
  void RunDue(double now, long frame);
  // Step 7: sequences waiting for the end of the frame.
  void RunEndOfFrame(double now, long frame);

  std::size_t pendingCalls() const;
  std::size_t pendingRoutines() const;

 private:
  struct Call {
    Component* owner;
    const Operation* op;
    double due;
    long frame;  // frame it was made in; it never runs in that frame
    long asked;  // counts calls made: the order of calls due at the same time
  };
  struct Sleeper {
    Component* owner;
    Routine::Handle handle;
    WaitKind kind;
    double due;
    long frame;
  };
  void Resume(Sleeper s, double now, long frame);
  void File(Sleeper s, double now, long frame);
  template <typename Pred>
  void ResumeWhere(double now, long frame, Pred due);
  std::vector<Call> calls_;
  std::vector<Call> dueCalls_;
  long nextCall_ = 0;
  std::vector<Sleeper> sleepers_;
  std::vector<Sleeper> ready_;
  FailureHandler onFailure_;
  // The routine being resumed now: dropping it must wait until it suspends.
  Routine::Handle running_;
  Component* runningOwner_ = nullptr;
  bool killRunning_ = false;
};

}  // namespace sky
