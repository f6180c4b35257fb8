#pragma once
// A player of the whole game for the headless runner. It looks at the
// scene's objects as the screen shows them: a button is pressed by its name
// (the object is looked up, and its centre on the screen tapped, once it
// shows and takes presses), and in a run the swing is left to the
// human-timed HumanBot. Every tap waits a person's reaction time after the
// button appears and lasts a short, varying press.
//
// Everything goes into the runner's input script, so script() replays the
// whole session exactly with the same seed and the same starting data folder.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bot/HumanBot.h"
#include "platform/core/Math.h"
#include "platform/random/Random.h"

namespace sky {

class HeadlessRunner;
class GameObject;

class GameBot {
 public:
  GameBot(HeadlessRunner& runner, std::uint64_t seed, HumanTiming timing, float frameTime, int width, int height);
  ~GameBot();

  // One frame; in a run, the swing player decides and watches it.
  void Frame();
  // Runs frames until `done` holds (checked before each) or `seconds` of real time pass.
  bool WaitFor(const std::function<bool()>& done, float seconds);
  bool WaitScene(std::string_view scene, float seconds);
  // The button at `path` ("Canvas/EndPanel/Retry") when it shows and takes presses now.
  const GameObject* Pressable(std::string_view path) const;
  // Whether the object at `path` is active in the scene.
  bool Shows(std::string_view path) const;
  // Whether a full-screen ad hides the scene (which then sees no touch).
  bool AdShowing() const;
  // Waits up to `seconds` for the button, reacts, taps its centre. False when it never showed.
  bool Tap(std::string_view path, float seconds = 10);
  // A tap at the middle of the screen (e.g. to skip the story).
  void TapScreen();
  // Plays the swing of the run now loaded until the character dies or
  // `seconds` pass; the links made (each further right than the last).
  int SwingUntilDeath(float seconds = 120);
  // The back key, as a phone's.
  void Back();

  std::string script() const;
  long frame() const;
  Engine& engine();

 private:
  void Add(bool down, Vec2 at);
  float Draw(float lo, float hi);

  HeadlessRunner& runner_;
  HumanTiming timing_;
  float frameTime_;
  int width_, height_;
  std::uint64_t seed_;
  Random random_;
  std::unique_ptr<HumanBot> swing_;
  int swings_ = 0;
};

}  // namespace sky
