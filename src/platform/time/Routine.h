#pragma once
// Timed sequences written as C++20 coroutines. A routine belongs to the
// component that started it (Component::StartRoutine) and dies with it.
//
//   Routine ThePlayer::EndPanelSteps() {
//     co_await WaitSeconds{1.5f};
//     ...
//   }

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace sky {

// Coroutine frames come from recycled blocks, so starting a routine in play
// (one per link, say) does not reach the heap once the game has warmed up.
// Single-threaded, like everything that runs routines.
namespace routine_detail {
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;
}  // namespace routine_detail

// What a suspended routine waits for.
enum class WaitKind { None, Seconds, EndOfFrame, NextFrame };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Nothing runs until the scheduler takes the routine.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    static void* operator new(std::size_t size) { return routine_detail::AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { routine_detail::FreeFrame(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace routine_detail {
struct Awaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Waits this many seconds of game time (never less than until the next frame).
struct WaitSeconds {
  float seconds;
  routine_detail::Awaiter operator co_await() const { return {{WaitKind::Seconds, seconds}}; }
};
// Waits until every component's per-frame work and the drawing of this frame are done.
struct WaitEndOfFrame {
  routine_detail::Awaiter operator co_await() const { return {{WaitKind::EndOfFrame, 0}}; }
};
// Waits until after the per-frame work of the next frame.
struct WaitNextFrame {
  routine_detail::Awaiter operator co_await() const { return {{WaitKind::NextFrame, 0}}; }
};

}  // namespace sky
