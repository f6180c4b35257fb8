/*
 * Counts recorded posts by exact event name and action, and installs a recorder in an engine.
 */
#include "RecordingAudio.h"

#include <memory>

#include "platform/core/Engine.h"

namespace sky::test {

int RecordingAudio::Count(std::string_view event, AudioAction action) const {
  int n = 0;
  for (const Posted& p : posted)
    if (p.event == event && p.action == action) ++n;
  return n;
}

RecordingAudio& RecordAudio(Engine& engine, float volume) {
  auto audio = std::make_unique<RecordingAudio>();
  // Bound before the move empties the pointer; valid while the engine keeps this audio.
  RecordingAudio& recording = *audio;
  recording.volume = volume;
  engine.SetAudio(std::move(audio));
  return recording;
}

}  // namespace sky::test
