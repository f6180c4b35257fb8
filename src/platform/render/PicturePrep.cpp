#include "platform/render/PicturePrep.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace sky {

PicturePrep::PicturePrep(int workers, Rasteriser rasteriser, int step)
    : rasteriser_(std::move(rasteriser)), step_(step) {
  for (int i = 0; i < workers; ++i) {
    SDL_Thread* thread = SDL_CreateThread(
        [](void* self) {
          static_cast<PicturePrep*>(self)->Run();
          return 0;
        },
        "pictures", this);
    // Fewer workers, or none: pictures not made ahead are made when drawn.
    if (thread) threads_.push_back(thread);
  }
}

PicturePrep::~PicturePrep() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (SDL_Thread* t : threads_) SDL_WaitThread(t, nullptr);
  for (auto& [name, job] : jobs_)
    if (job.picture.argb) SDL_FreeSurface(job.picture.argb);
}

void PicturePrep::Request(const std::filesystem::path& svg, long asked) {
  if (threads_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    if (stop_ || taken_.contains(svg.string())) return;
    auto [it, added] = jobs_.try_emplace(svg.string());
    it->second.asked = std::max(it->second.asked, asked);
    if (!added) return;
    queue_.push_back({svg.string(), {}});
  }
  wake_.notify_one();
}

void PicturePrep::Post(std::function<void()> task) {
  if (threads_.empty() || !task) return;
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    queue_.push_back({{}, std::move(task)});
  }
  wake_.notify_one();
}

PixelFacts PicturePrep::Take(const std::filesystem::path& svg, bool unpack) {
  std::unique_lock lock(mutex_);
  const std::string key = svg.string();
  taken_.insert(key);
  while (true) {
    auto it = jobs_.find(key);
    if (it == jobs_.end() || it->second.state == State::Queued) {
      // Not started: making it here is sooner than waiting for a worker to
      // reach it behind the rest of the queue. Its queue entry is skipped.
      if (it != jobs_.end()) jobs_.erase(it);
      const float scale = Scale();
      lock.unlock();
      return Make(svg, scale);
    }
    if (it->second.state == State::Done) {
      PixelFacts picture = std::move(it->second.picture);
      jobs_.erase(it);
      lock.unlock();
      if (unpack && !picture.argb && !picture.packed.empty()) {
        picture.argb = Unpack(picture.packed);
        picture.packed = {};
      }
      return picture;
    }
    done_.wait(lock);
  }
}

void PicturePrep::SetStep(int step) {
  std::lock_guard lock(mutex_);
  if (step == step_) return;
  step_ = step;
  DropLocked();
}

void PicturePrep::DropAskedBefore(long asked) {
  std::lock_guard lock(mutex_);
  // One being made stays: its worker finishes it (it is small beside a
  // scene's worth), and it is taken or dropped with the next scene.
  std::erase_if(jobs_, [&](auto& entry) {
    const Job& job = entry.second;
    if (job.asked >= asked || job.state == State::Running) return false;
    if (job.picture.argb) SDL_FreeSurface(job.picture.argb);
    return true;
  });
}

void PicturePrep::Forget(const std::filesystem::path& svg) {
  std::lock_guard lock(mutex_);
  taken_.erase(svg.string());
}

void PicturePrep::Drop() {
  std::lock_guard lock(mutex_);
  DropLocked();
}

void PicturePrep::DropLocked() {
  ++generation_;
  taken_.clear();
  for (auto& [name, job] : jobs_)
    if (job.picture.argb) SDL_FreeSurface(job.picture.argb);
  jobs_.clear();
  std::erase_if(queue_, [](const Work& w) { return !w.task; });
}

bool PicturePrep::WaitIdle(double seconds) {
  std::unique_lock lock(mutex_);
  return done_.wait_for(lock, std::chrono::duration<double>(seconds), [this] {
    // A queued picture whose job was taken or dropped is no work left.
    for (const Work& w : queue_)
      if (w.task || (jobs_.contains(w.picture) && jobs_.at(w.picture).state == State::Queued)) return false;
    return busy_ == 0;
  });
}

int PicturePrep::step() const {
  std::lock_guard lock(mutex_);
  return step_;
}

std::size_t PicturePrep::readyCount() const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& [name, job] : jobs_) n += job.state == State::Done;
  return n;
}

std::size_t PicturePrep::readyBytes() const {
  std::lock_guard lock(mutex_);
  std::size_t bytes = 0;
  for (const auto& [name, job] : jobs_)
    bytes += job.picture.bytes();
  return bytes;
}

void PicturePrep::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Work work = std::move(queue_.front());
    queue_.pop_front();
    if (work.task) {
      ++busy_;
      lock.unlock();
      try {
        work.task();
      } catch (...) {
        // A task reports its own failures; one that throws only loses its hints.
      }
      work.task = nullptr;  // what it holds goes outside the lock
      lock.lock();
      --busy_;
      done_.notify_all();
      continue;
    }
    auto it = jobs_.find(work.picture);
    if (it == jobs_.end() || it->second.state != State::Queued) continue;  // taken meanwhile
    it->second.state = State::Running;
    ++busy_;
    const long generation = generation_;
    const float scale = Scale();
    lock.unlock();
    PixelFacts picture = Make(work.picture, scale);
    // Held packed until it is taken (next scene's pictures wait seconds):
    // a tenth of the memory or less, unpacked in a millisecond or two.
    if (picture.argb) {
      if (PackedPixels packed = Pack(picture.argb); !packed.empty()) {
        SDL_FreeSurface(picture.argb);
        picture.argb = nullptr;
        picture.packed = std::move(packed);
      }
    }
    lock.lock();
    --busy_;
    it = jobs_.find(work.picture);
    if (generation != generation_ || it == jobs_.end() || it->second.state != State::Running) {
      // Made for a screen step that is gone.
      if (picture.argb) SDL_FreeSurface(picture.argb);
    } else {
      it->second.picture = std::move(picture);
      it->second.state = State::Done;
    }
    done_.notify_all();
  }
}

}  // namespace sky
