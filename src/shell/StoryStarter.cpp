/*
 * Starts the story's sound and then its animation, leaves for "Loading" on a release, and stops
 * the sound when disabled.
 */
#include "shell/StoryStarter.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioTrigger.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace sky {

void StoryStarter::OnSceneStart() {
  Animator* story = gameObject().GetComponent<Animator>();
  Require(tst, "tst (the story's sound trigger)").SetEnabled(true);
  // Set before the Animator is required, so if that fails OnDisabled still stops the sound.
  soundStarted_ = true;
  Require(story, "Animator of the story").SetEnabled(true);
}

void StoryStarter::OnFrame() {
  const Input& in = engine().input();
  bool released = in.GetMouseButtonUp();
  for (int i = 0; i < in.touchCount() && !released; ++i)
    released = in.GetTouch(i).phase == TouchPhase::Ended;
  if (released) engine().LoadScene("Loading");
}

void StoryStarter::OnDisabled() {
  if (!soundStarted_ || !tst) return;
  // Cleared so that a second disabling posts no second Stop.
  soundStarted_ = false;
  engine().audio().Post(tst->event, AudioAction::Stop);
}

}  // namespace sky
