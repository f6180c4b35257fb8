#pragma once
// A scripted player for the headless runner, one event a line; '#' starts a
// comment; frames count from 0; X and Y are pixels from the bottom-left.
//
//   F touch began|moved|stationary|ended|cancelled X Y
//   F mouse down|up X Y
//   F pointer X Y
//   F key back
//   F app left            (focus lost, minimised, sent to the background)
//   F screenshot FILE.png

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

class Input;

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  enum class Kind { TouchBegan, TouchMoved, TouchStationary, TouchEnded, TouchCancelled, MouseDown, MouseUp, Pointer, BackKey, AppLeft, Screenshot };
  struct Event {
    long frame = 0;
    Kind kind = Kind::TouchBegan;
    Vec2 position;
    std::string file;  // screenshots
  };

  // Throws InputScriptError naming the line.
  static InputScript Parse(std::string_view text);
  static InputScript Load(const std::filesystem::path& file);

  void Add(Event e);
  // Feeds the events of `frame` to `input` (call before that frame runs) and
  // appends the screenshots asked for in that frame to `screenshots`.
  void Feed(long frame, Input& input, std::vector<std::string>& screenshots);
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;  // by frame, then line order
  std::size_t next_ = 0;
};

}  // namespace sky
