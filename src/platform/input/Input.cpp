/*
 * Collects finger, mouse and key events as they arrive between frames and turns them into states
 * that hold still while a frame reads them. Finger events are queued and buttons set pending
 * flags, while mouse calls move the pointer at once. BeginFrame then ages the touches, applies
 * held-back events before the queue, and publishes the flags. A press and release inside one gap
 * are spread over two frames, so code that polls once a frame sees both.
 */
#include "platform/input/Input.h"

namespace sky {

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "Unknown";
}

namespace {
// An event that finds the array full is dropped.
template <typename Array>
void Push(Array& a, int& count, typename Array::value_type v) {
  if (count < static_cast<int>(a.size())) a[count++] = v;
}
}  // namespace

void Input::FingerDown(long id, Vec2 pos) { Push(pending_, pendingCount_, {Pending::Down, id, pos}); }
void Input::FingerMove(long id, Vec2 pos) { Push(pending_, pendingCount_, {Pending::Move, id, pos}); }
void Input::FingerUp(long id, Vec2 pos) { Push(pending_, pendingCount_, {Pending::Up, id, pos}); }
void Input::FingerCancel(long id) { Push(pending_, pendingCount_, {Pending::Cancel, id, {}}); }

void Input::MouseButton(bool down, Vec2 pos) {
  pointer_ = pos;
  if (down && !mouseHeldRaw_) {
    mouseHeldRaw_ = true;
    mouseDownPending_ = true;
  } else if (!down && mouseHeldRaw_) {
    mouseHeldRaw_ = false;
    // Pressed and released between two frames: the release shows a frame later.
    if (mouseDownPending_) mouseUpDeferred_ = true;
    else mouseUpPending_ = true;
  }
}

int Input::Find(long id) const {
  for (int i = 0; i < touchCount_; ++i)
    if (touches_[i].fingerId == id) return i;
  return -1;
}

// Shifting keeps the order of the remaining touches, so index 0 passes to the next finger in line.
void Input::Remove(int index) {
  for (int i = index; i + 1 < touchCount_; ++i) touches_[i] = touches_[i + 1];
  --touchCount_;
}

void Input::Apply(const Pending& e) {
  int i = Find(e.id);
  switch (e.kind) {
    case Pending::Down:
      // A finger id already listed restarts in its own slot; a new one is ignored once kMaxTouches
      // are down.
      if (i < 0) {
        if (touchCount_ == kMaxTouches) return;
        i = touchCount_++;
      }
      touches_[i] = {e.id, TouchPhase::Began, e.pos};
      break;
    case Pending::Move:
      if (i < 0) return;
      touches_[i].position = e.pos;
      // A touch that began this frame stays Began though its position moves on, so the start is
      // not lost.
      if (touches_[i].phase != TouchPhase::Began) touches_[i].phase = TouchPhase::Moved;
      break;
    case Pending::Up:
    case Pending::Cancel:
      if (i < 0) return;
      if (touches_[i].phase == TouchPhase::Began) {
        // It began this frame: the frame sees it began, the next one that it ended.
        Push(deferred_, deferredCount_, e);
        return;
      }
      if (e.kind == Pending::Up) touches_[i].position = e.pos;
      touches_[i].phase = e.kind == Pending::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      break;
  }
  if (i == 0) pointer_ = touches_[0].position;
}

void Input::BeginFrame() {
  // Last frame's ended touches leave; the others rest until an event moves them.
  for (int i = touchCount_ - 1; i >= 0; --i) {
    TouchPhase p = touches_[i].phase;
    if (p == TouchPhase::Ended || p == TouchPhase::Canceled) Remove(i);
    else touches_[i].phase = TouchPhase::Stationary;
  }
  // The count is cleared first because applying the queue below may hold back new events, which
  // wait for the next call.
  int deferred = deferredCount_;
  deferredCount_ = 0;
  for (int i = 0; i < deferred; ++i) Apply(deferred_[i]);
  for (int i = 0; i < pendingCount_; ++i) Apply(pending_[i]);
  pendingCount_ = 0;

  mouseDown_ = mouseDownPending_;
  mouseUp_ = mouseUpPending_;
  // A click that was over before the frame still reads as held here, and as released in the next
  // frame.
  mouseHeld_ = mouseHeldRaw_ || mouseDown_;
  mouseDownPending_ = false;
  mouseUpPending_ = mouseUpDeferred_;
  mouseUpDeferred_ = false;

  backKey_ = backPending_;
  backPending_ = false;
  appLeft_ = appLeftPending_;
  appLeftPending_ = false;
}

}  // namespace sky
