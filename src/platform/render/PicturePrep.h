#pragma once
// Private to the drawing layer: vector pictures rasterised ahead of need by
// a few worker threads, so that the first frame of the next scene finds its
// pixels made. Workers only make surfaces (pixels); turning one into a
// texture stays on the main loop, with the renderer.
//
// A picture is keyed by its file and the screen step it is made at. Only
// the current step is ever made: a resize (SetStep) drops every job and
// result of another step, so sizes never mix. With no worker everything is
// made on the asking thread, when asked (the web build has no threads).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/PixelFacts.h"

struct SDL_Thread;

namespace sky {

class PicturePrep {
 public:
  // Makes the picture at `scale` times its own size; null when it cannot be
  // read. Called on worker threads and on the asking thread alike. Its
  // pixels are analysed (Analyse) on the same thread.
  using Rasteriser = std::function<SDL_Surface*(const std::filesystem::path& svg, float scale)>;

  PicturePrep(int workers, Rasteriser rasteriser, int step);
  // Drops the queue, waits for the pictures being made, frees every surface.
  ~PicturePrep();
  PicturePrep(const PicturePrep&) = delete;
  PicturePrep& operator=(const PicturePrep&) = delete;

  // Steps of the screen scale (SetStep) that make one: pictures at their own size.
  static constexpr int kStepsPerUnit = 12;

  int workers() const { return static_cast<int>(threads_.size()); }

  // Queues the picture at the current step unless it is queued, being made,
  // made already or taken at this step. Nothing with no worker. `asked`
  // says when (the caller's count of scenes): see DropAskedBefore.
  void Request(const std::filesystem::path& svg, long asked = 0);
  // Runs `task` on a worker (reading a scene's list of pictures, say); with
  // no worker it is dropped. The task may call Request.
  void Post(std::function<void()> task);

  // The picture at the current step, the caller's (no surface: it cannot be
  // read): made already, or waited for while a worker makes it, or made now
  // on this thread (also when it was only queued).
  // A picture made ahead comes unpacked, unless `unpack` is false: then
  // its pixels may be `packed` instead of `argb`.
  PixelFacts Take(const std::filesystem::path& svg, bool unpack = true);

  // A new screen step: what was queued, being made or made at another step
  // is dropped, and pictures taken before may be queued again.
  void SetStep(int step);
  // The same, at the same step (the pictures' folder changed).
  void Drop();
  // Drops the pictures queued or made and not taken whose latest Request
  // was asked before `asked`.
  void DropAskedBefore(long asked);
  // A picture taken before may be queued again (its texture was freed).
  void Forget(const std::filesystem::path& svg);
  int step() const;

  // Waits until nothing is queued or being made, at most `seconds`; true
  // if so. For tests and benchmarks: the game never waits for all of it.
  bool WaitIdle(double seconds);

  // Pictures made and not taken yet, and their pixel bytes.
  std::size_t readyCount() const;
  std::size_t readyBytes() const;

 private:
  enum class State { Queued, Running, Done };
  struct Job {
    State state = State::Queued;
    PixelFacts picture;
    long asked = 0;
  };
  // A queued unit of work: a picture (task empty) or a task.
  struct Work {
    std::string picture;
    std::function<void()> task;
  };

  void Run();
  void DropLocked();
  PixelFacts Make(const std::filesystem::path& svg, float scale) const { return Analyse(rasteriser_(svg, scale)); }
  float Scale() const { return static_cast<float>(step_) / kStepsPerUnit; }

  Rasteriser rasteriser_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // workers: work queued, or stop
  std::condition_variable done_;  // takers and WaitIdle: a piece of work finished
  std::deque<Work> queue_;
  std::unordered_map<std::string, Job> jobs_;  // by file, at step_
  std::unordered_set<std::string> taken_;      // files taken at step_
  int step_;
  long generation_ = 0;  // counts SetStep calls: a job of an older one is dropped when done
  int busy_ = 0;  // workers running a piece of work
  bool stop_ = false;
  // SDL's own threads: SDL keeps an error text per thread and frees it only
  // for threads it made.
  std::vector<SDL_Thread*> threads_;
};

}  // namespace sky
