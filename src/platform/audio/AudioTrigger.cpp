/*
 * Turns the action text into an AudioAction in OnCreate, so Post only checks the result. An
 * unknown action or an empty event is logged there, and Post then does nothing.
 */
#include "platform/audio/AudioTrigger.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sky {

void AudioTrigger::OnCreate() {
  if (action == "play" || action == "Play") {
    action_ = AudioAction::Play;
  } else if (action == "stop" || action == "Stop") {
    action_ = AudioAction::Stop;
  } else {
    Log("AudioTrigger on ", gameObject().Path(), ": unknown action \"", action, "\"; it posts nothing");
    valid_ = false;
  }
  if (event.empty()) Log("AudioTrigger on ", gameObject().Path(), " has no event");
}

void AudioTrigger::OnEnabled() {
  if (onEnable) Post();
}

void AudioTrigger::Post() {
  if (valid_ && !event.empty()) engine().audio().Post(event, action_);
}

}  // namespace sky
