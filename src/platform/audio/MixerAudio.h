#pragma once
// The audio event system over SDL_mixer. Every event of events.json is
// decoded once: the short effects when the audio starts, the OGG music at
// its first post (decoding it takes tens of milliseconds each, which the
// first frame of the game must not wait for; music is posted when a scene
// starts). A missing file is logged at start either way. Posting plays an
// event on a free channel or
// stops the channels it plays on. A looping event that is already playing
// keeps playing when it is posted again, so music carries on across a
// retry; a one-shot starts a new instance each time. Starting an event of
// a group (events.json) stops the other events of its group first.
//
// The master volume belongs to this object, which the engine keeps for the
// whole process: scene loads never touch it.
//
// Without a sound device (SDL picks ALSA and there is no card) the audio
// opens on SDL's dummy driver, which plays in real time into nothing: the
// game runs silent and every event still starts and stops.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioEventTable.h"
#include "platform/audio/AudioEvents.h"

struct Mix_Chunk;

namespace sky {

class MixerAudio final : public AudioEvents {
 public:
  enum class Device {
    System,  // the platform's sound device, the dummy driver when there is none
    Dummy,   // always the dummy driver (tests, headless runs)
  };

  // `audioFolder` holds events.json and the sound files it names.
  explicit MixerAudio(std::filesystem::path audioFolder, Device device = Device::System);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // An unknown event logs one line and does nothing.
  void Post(std::string_view event, AudioAction action) override;
  // Clamped to 0..1; not a number is ignored with a log line.
  void SetMasterVolume(float volume) override;
  float masterVolume() const override { return master_; }

  // Whether some instance of the event is sounding now.
  bool IsPlaying(std::string_view event) const;
  // The audio device could be opened (a real one or the dummy driver).
  bool deviceOpen() const { return open_; }
  // SDL's name of the driver in use ("alsa", "pulseaudio", "dummy"...),
  // empty when no device could be opened at all.
  const std::string& driver() const { return driver_; }
  const AudioEventTable& events() const { return table_; }

 private:
  bool OpenDevice(Device device);
  void LoadSounds();
  // The event's sound, decoded now if it waited for its first post; null
  // when it cannot be had.
  Mix_Chunk* Chunk(int event);
  void Play(int event);
  void Stop(int event);

  std::filesystem::path folder_;
  AudioEventTable table_;
  std::vector<Mix_Chunk*> chunks_;  // per event; null when its file did not load (yet)
  std::vector<char> pending_;       // per event: decoded at its first post
  std::vector<int> channelEvent_;   // per mixer channel: the event last started on it
  float master_ = 1;
  bool open_ = false;
  bool mixInit_ = false;
  bool forcedDummy_ = false;
  std::string driver_;
};

}  // namespace sky
