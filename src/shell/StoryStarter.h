#pragma once
// The story of the opening: its animation and its sound wait, disabled in
// the scene, until the scene starts, so both begin together. Lifting the
// finger (or releasing the mouse button) skips straight to "Loading".

#include "platform/core/Component.h"

namespace sky {

class AudioTrigger;

class StoryStarter : public Component {
 public:
  // --- set in scene files ---
  AudioTrigger* tst = nullptr;  // posts the story's sound when enabled

  // Enables `tst` and the Animator on this object.
  void OnSceneStart() override;
  // A release this frame loads "Loading" at once.
  void OnFrame() override;
  // Leaving the story, skipped or not, stops its sound: it must not play on
  // over the consent question and the home screen.
  void OnDisabled() override;

 private:
  bool soundStarted_ = false;
};

}  // namespace sky
