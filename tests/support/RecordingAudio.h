#pragma once
// Audio that records what the game posts instead of playing it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioEvents.h"

namespace sky {
class Engine;
}

namespace sky::test {

class RecordingAudio final : public AudioEvents {
 public:
  struct Posted {
    std::string event;
    AudioAction action;
  };
  void Post(std::string_view event, AudioAction action) override { posted.push_back({std::string(event), action}); }
  void SetMasterVolume(float v) override { volume = v; }
  float masterVolume() const override { return volume; }
  int Count(std::string_view event, AudioAction action = AudioAction::Play) const;

  std::vector<Posted> posted;
  float volume = 1;
};

// Gives the engine a recording audio at master volume `volume`; the engine owns it.
RecordingAudio& RecordAudio(Engine& engine, float volume = 1);

}  // namespace sky::test
