#include "platform/audio/BackgroundAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace sky {

BackgroundAudio::BackgroundAudio(std::function<std::unique_ptr<AudioEvents>()> open, Opening opening)
    : open_(std::move(open)), opening_(opening) {
  kept_.reserve(16);
}

BackgroundAudio::~BackgroundAudio() {
  // Destroying a thread that is still joinable would end the program.
  if (thread_.joinable()) thread_.join();
}

void BackgroundAudio::Start() {
  // The flag covers an in-place opening that Update has not taken over yet, when there is neither
  // a thread nor audio_.
  if (thread_.joinable() || audio_ || opened_.load(std::memory_order_acquire)) return;
  if (opening_ == Opening::InPlace) {
    made_ = open_();
    opened_.store(true, std::memory_order_release);
    return;
  }
  thread_ = std::thread([this] {
    made_ = open_();
    // The release store pairs with the acquire load in Update, which makes made_ visible there.
    opened_.store(true, std::memory_order_release);
  });
}

void BackgroundAudio::Update() {
  if (audio_ || !opened_.load(std::memory_order_acquire)) return;
  if (thread_.joinable()) thread_.join();
  // If `open` gave null, silent audio takes its place, so ready() still turns true.
  audio_ = made_ ? std::move(made_) : std::make_unique<SilentAudio>();
  // Volume goes first, so the kept sounds start at the right level.
  if (volumeSet_) audio_->SetMasterVolume(master_);
  for (const Kept& k : kept_) audio_->Post(k.event, k.action);
  kept_.clear();
  kept_.shrink_to_fit();
}

void BackgroundAudio::Post(std::string_view event, AudioAction action) {
  if (audio_) {
    audio_->Post(event, action);
    return;
  }
  // Once 256 are kept, later posts are dropped and the earliest stay.
  if (kept_.size() < kMaxKept) kept_.push_back({std::string(event), action});
}

void BackgroundAudio::SetMasterVolume(float volume) {
  if (audio_) {
    audio_->SetMasterVolume(volume);
    return;
  }
  if (std::isnan(volume)) {
    Log("Audio: master volume is not a number; left at ", master_);
    return;
  }
  master_ = std::clamp(volume, 0.0f, 1.0f);
  volumeSet_ = true;
}

}  // namespace sky
