#pragma once
// The audio event system: named events from assets/audio/events.json,
// played and stopped by name, under one master volume that survives scene
// loads. The engine starts with a silent one; the window host installs the
// SDL_mixer one. With no sound device the game runs silent, no error.

#include <string_view>

namespace sky {

enum class AudioAction { Play, Stop };

class AudioEvents {
 public:
  virtual ~AudioEvents() = default;
  virtual void Post(std::string_view event, AudioAction action) = 0;
  // 0 (silent) to 1.
  virtual void SetMasterVolume(float volume) = 0;
  virtual float masterVolume() const = 0;
};

// Plays nothing, remembers the volume.
class SilentAudio final : public AudioEvents {
 public:
  void Post(std::string_view, AudioAction) override {}
  void SetMasterVolume(float v) override { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  float masterVolume() const override { return volume_; }

 private:
  float volume_ = 1;
};

}  // namespace sky
