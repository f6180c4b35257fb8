#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace sky {
namespace {
// Game time is a double summed from float frame times: allow for rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler::Scheduler() {
  calls_.reserve(64);
  dueCalls_.reserve(64);
  sleepers_.reserve(64);
  ready_.reserve(64);
}

Scheduler::~Scheduler() {
  for (Sleeper& s : sleepers_)
    if (s.handle) s.handle.destroy();
}

void Scheduler::SetFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

void Scheduler::AddCall(Component& owner, const Operation& op, double due, long frame) {
  calls_.push_back({&owner, &op, due, frame, nextCall_++});
}

void Scheduler::Start(Component& owner, Routine routine, double now, long frame) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  Resume({&owner, h, WaitKind::None, 0, frame}, now, frame);
}

void Scheduler::Resume(Sleeper s, double now, long frame) {
  // A routine may start another one while it runs: keep the outer one's marks.
  Routine::Handle outer = running_;
  Component* outerOwner = runningOwner_;
  bool outerKill = killRunning_;
  running_ = s.handle;
  runningOwner_ = s.owner;
  killRunning_ = false;
  s.handle.promise().wait = {};
  s.handle.resume();
  bool killed = killRunning_;
  running_ = outer;
  runningOwner_ = outerOwner;
  killRunning_ = outerKill;
  auto& promise = s.handle.promise();
  if (promise.error && onFailure_) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      onFailure_(*s.owner, "routine", e.what());
    } catch (...) {
      onFailure_(*s.owner, "routine", "unknown error");
    }
  }
  if (killed || s.handle.done() || promise.wait.kind == WaitKind::None) {
    s.handle.destroy();
    return;
  }
  File(s, now, frame);
}

void Scheduler::File(Sleeper s, double now, long frame) {
  const WaitRequest& w = s.handle.promise().wait;
  s.kind = w.kind;
  s.due = now + (w.seconds > 0 ? w.seconds : 0);
  s.frame = frame;
  sleepers_.push_back(s);
}

void Scheduler::DropCalls(const Component& owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner; });
  for (Call& c : dueCalls_)
    if (c.owner == &owner) c.owner = nullptr;
}

void Scheduler::DropRoutines(const Component& owner) {
  auto drop = [&](Sleeper& s) {
    if (s.owner != &owner || !s.handle) return false;
    s.handle.destroy();
    return true;
  };
  std::erase_if(sleepers_, drop);
  for (Sleeper& s : ready_)
    if (s.owner == &owner && s.handle) {
      s.handle.destroy();
      s.handle = {};
    }
  // The routine running now is destroyed once it suspends.
  if (running_ && runningOwner_ == &owner) killRunning_ = true;
}

void Scheduler::RunDue(double now, long frame) {
  // Delayed calls, earliest first; a call made during this pass waits for a later frame.
  dueCalls_.clear();
  for (const Call& c : calls_)
    if (c.frame < frame && c.due <= now + kTimeSlack) dueCalls_.push_back(c);
  if (!dueCalls_.empty()) {
    std::erase_if(calls_, [&](const Call& c) { return c.frame < frame && c.due <= now + kTimeSlack; });
    // Calls due at the same time run in the order they were asked for. Not
    // std::stable_sort: it takes a buffer from the heap at every call.
    std::sort(dueCalls_.begin(), dueCalls_.end(),
              [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.asked < b.asked; });
    for (std::size_t i = 0; i < dueCalls_.size(); ++i) {
      Call c = dueCalls_[i];
      if (!c.owner || c.owner->destroying()) continue;
      try {
        c.op->call(*c.owner, OpArgument{});
      } catch (const std::exception& e) {
        if (onFailure_) onFailure_(*c.owner, c.op->name.c_str(), e.what());
      } catch (...) {
        if (onFailure_) onFailure_(*c.owner, c.op->name.c_str(), "unknown error");
      }
    }
    dueCalls_.clear();
  }
  ResumeWhere(now, frame, [&](const Sleeper& s) {
    if (s.frame >= frame) return false;
    if (s.kind == WaitKind::NextFrame) return true;
    return s.kind == WaitKind::Seconds && s.due <= now + kTimeSlack;
  });
}

void Scheduler::RunEndOfFrame(double now, long frame) {
  ResumeWhere(now, frame, [](const Sleeper& s) { return s.kind == WaitKind::EndOfFrame; });
}

template <typename Pred>
void Scheduler::ResumeWhere(double now, long frame, Pred due) {
  ready_.clear();
  for (const Sleeper& s : sleepers_)
    if (due(s)) ready_.push_back(s);
  if (ready_.empty()) return;
  std::erase_if(sleepers_, [&](const Sleeper& s) { return due(s); });
  for (std::size_t i = 0; i < ready_.size(); ++i) {
    Sleeper s = ready_[i];
    if (!s.handle) continue;  // dropped by an earlier entry of this pass
    if (s.owner->destroying()) {  // its object goes at the end of the frame
      sleepers_.push_back(s);
      continue;
    }
    ready_[i].handle = {};
    Resume(s, now, frame);
  }
  ready_.clear();
}

std::size_t Scheduler::pendingCalls() const { return calls_.size(); }
std::size_t Scheduler::pendingRoutines() const { return sleepers_.size(); }

}  // namespace sky
