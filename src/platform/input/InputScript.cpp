/*
 * Reads a text of timed input events into a list ordered by frame and plays it into an Input as
 * the frames come up. Parse checks each line strictly and stops at the first bad one with its line
 * number, so a script loads whole or not at all. Feed walks the list with a cursor that only moves
 * forward, so frames must be fed in rising order. It makes the same calls a live host would, and
 * Input applies them at its next BeginFrame.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/NumberText.h"
#include "platform/input/Input.h"

namespace sky {
namespace {

// The words are views into the caller's text, which must outlive them. A carriage return counts as
// a space, so lines ending in CR LF read the same as plain ones.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be used up: "12" is a number, "12a" is not.
template <typename T>
bool ParseNumber(std::string_view s, T& out) {
  auto res = FromChars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

}  // namespace

InputScript InputScript::Parse(std::string_view text) {
  InputScript script;
  int lineNo = 0;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // line in the text.
    ++lineNo;
    // The cut comes before the words are split, so a '#' inside a screenshot's file name would end
    // the name there.
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto w = Words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& what) -> InputScriptError {
      return InputScriptError("input script line " + std::to_string(lineNo) + ": " + what);
    };
    Event e;
    if (!ParseNumber(w[0], e.frame) || e.frame < 0) throw fail("expected a frame number");
    // X and Y must be the last two words. For "10 touch began 100 200" there are five words and at
    // is 3, so 3 + 2 fits; a missing or extra word is refused.
    auto point = [&](std::size_t at) {
      if (w.size() != at + 2) throw fail("expected X Y");
      if (!ParseNumber(w[at], e.position.x) || !ParseNumber(w[at + 1], e.position.y)) throw fail("bad X or Y");
      // "nan" and "inf" read as numbers, and would reach the game as a touch nowhere.
      if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) throw fail("X and Y must be finite numbers");
    };
    if (w.size() >= 2 && w[1] == "touch") {
      if (w.size() < 3) throw fail("expected a touch phase");
      std::string_view p = w[2];
      if (p == "began") e.kind = Kind::TouchBegan;
      else if (p == "moved") e.kind = Kind::TouchMoved;
      else if (p == "stationary") e.kind = Kind::TouchStationary;
      else if (p == "ended") e.kind = Kind::TouchEnded;
      else if (p == "cancelled") e.kind = Kind::TouchCancelled;
      else throw fail("unknown touch phase \"" + std::string(p) + "\"");
      // Every phase needs X Y, even stationary and cancelled, whose position Feed does not use.
      point(3);
    } else if (w.size() >= 2 && w[1] == "mouse") {
      if (w.size() < 3 || (w[2] != "down" && w[2] != "up")) throw fail("expected mouse down or mouse up");
      e.kind = w[2] == "down" ? Kind::MouseDown : Kind::MouseUp;
      point(3);
    } else if (w.size() >= 2 && w[1] == "pointer") {
      e.kind = Kind::Pointer;
      point(2);
    } else if (w.size() == 3 && w[1] == "key" && w[2] == "back") {
      e.kind = Kind::BackKey;
    } else if (w.size() == 3 && w[1] == "app" && w[2] == "left") {
      e.kind = Kind::AppLeft;
    } else if (w.size() == 3 && w[1] == "screenshot") {
      e.kind = Kind::Screenshot;
      e.file = std::string(w[2]);
    } else {
      // Known events with the wrong number of words, such as "5 key back now", end up here too.
      throw fail("unknown event");
    }
    script.events_.push_back(std::move(e));
  }
  // Sorted once: inserting each line in its place costs a move of every
  // later event, which for a script out of frame order is quadratic.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  // Events of one frame keep their line order: lines for frames 5, 2, 5 come out as 2, then the
  // first 5, then the second.
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputScriptError("cannot open the input script " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

// The upper bound places the event after those already listed for its frame, the same order Parse
// gives.
void InputScript::Add(Event e) {
  auto at = std::upper_bound(events_.begin(), events_.end(), e.frame,
                             [](long f, const Event& x) { return f < x.frame; });
  events_.insert(at, std::move(e));
}

// Events of frames that were passed over are skipped, not played late. A touch that begins and
// ends in the same frame of the script is still seen by the game as began, then ended a frame
// later, because Input holds the end back.
void InputScript::Feed(long frame, Input& input, std::vector<std::string>& screenshots) {
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
  for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
    const Event& e = events_[next_];
    switch (e.kind) {
      // The script drives one finger, the first touch.
      case Kind::TouchBegan: input.FingerDown(0, e.position); break;
      case Kind::TouchMoved: input.FingerMove(0, e.position); break;
      case Kind::TouchStationary: break;  // a touch rests unless moved
      case Kind::TouchEnded: input.FingerUp(0, e.position); break;
      case Kind::TouchCancelled: input.FingerCancel(0); break;
      case Kind::MouseDown: input.MouseButton(true, e.position); break;
      case Kind::MouseUp: input.MouseButton(false, e.position); break;
      case Kind::Pointer: input.MouseMove(e.position); break;
      case Kind::BackKey: input.BackKey(); break;
      case Kind::AppLeft: input.AppLeft(); break;
      case Kind::Screenshot: screenshots.push_back(e.file); break;
    }
  }
}

}  // namespace sky
