#pragma once
// Posts an audio event when it becomes enabled: a sound that starts with
// its object (a panel shown, a scene started). With `onEnable` off it only
// posts when its "Post" operation runs, e.g. from a button binding.

#include <string>

#include "platform/audio/AudioEvents.h"
#include "platform/core/Component.h"

namespace sky {

class AudioTrigger : public Component {
 public:
  // --- set in scene files ---
  std::string event;            // a name from assets/audio/events.json
  std::string action = "play";  // "play" or "stop"
  bool onEnable = true;

  void OnCreate() override;
  void OnEnabled() override;
  // Posts the event with the action (bindable).
  void Post();

 private:
  AudioAction action_ = AudioAction::Play;
  bool valid_ = true;  // false: the action text was not understood
};

}  // namespace sky
