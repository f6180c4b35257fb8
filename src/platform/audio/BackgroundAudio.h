#pragma once
// Audio that opens on a thread of its own, so the first frames never wait
// for the sound device (probing for a card that is not there alone takes
// about a tenth of a second) or for decoding every sound.
//
// Until the real audio is there, posts are kept in order and the master
// volume is remembered; Update(), called once a frame on the main thread,
// takes the opened audio over and hands it what was kept, so music started
// by the first scene still plays, a moment late. After the hand-over every
// call goes straight through.
//
// A page in the browser has no threads, and may only start sound after the
// player's first gesture: there Start() opens the audio in place, called
// once the player has touched, clicked or pressed a key.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioEvents.h"

namespace sky {

class BackgroundAudio final : public AudioEvents {
 public:
  enum class Opening { OwnThread, InPlace };
  // `open` makes the real audio; it runs on the background thread, or inside
  // Start() with Opening::InPlace.
  explicit BackgroundAudio(std::function<std::unique_ptr<AudioEvents>()> open,
                           Opening opening = Opening::OwnThread);
  // Waits for an opening still under way.
  ~BackgroundAudio() override;
  BackgroundAudio(const BackgroundAudio&) = delete;
  BackgroundAudio& operator=(const BackgroundAudio&) = delete;

  // Starts opening (the window host calls it once the first frame is shown);
  // later calls do nothing.
  void Start();
  // Takes the opened audio over when it is ready; a load of one flag otherwise.
  void Update();
  // The real audio has been taken over.
  bool ready() const { return audio_ != nullptr; }
  // The real audio once ready, else null.
  AudioEvents* audio() const { return audio_.get(); }

  void Post(std::string_view event, AudioAction action) override;
  void SetMasterVolume(float volume) override;
  float masterVolume() const override { return audio_ ? audio_->masterVolume() : master_; }

 private:
  struct Kept {
    std::string event;
    AudioAction action;
  };
  // A scene that posts without end before the device is up must not grow this.
  static constexpr std::size_t kMaxKept = 256;

  std::function<std::unique_ptr<AudioEvents>()> open_;
  Opening opening_;
  std::thread thread_;
  std::atomic<bool> opened_{false};
  std::unique_ptr<AudioEvents> made_;  // written by the thread before opened_
  std::unique_ptr<AudioEvents> audio_;
  std::vector<Kept> kept_;
  float master_ = 1;
  bool volumeSet_ = false;
};

}  // namespace sky
