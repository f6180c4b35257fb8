/*
 * Turns a controller's JSON into an AnimatorController. Load reads the file, FromJson hands the
 * parsed root to a fresh ControllerReader, and Read takes parameters, states, entry and
 * transitions in that order, because the later parts name earlier ones and are stored as indexes
 * into their lists. Nested At guards hold the path of the key in hand, so Fail can name it from
 * any depth. AddParameter serves later, to add what a scene declares behind what the file
 * declared.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace sky {
namespace {

using nlohmann::json;

// Reads one controller file the way scene files are read: the first bad
// part fails the whole file with one LoadError naming the file and the key
// ("states[1].alpha[0].value").
class ControllerReader {
 public:
  explicit ControllerReader(std::string file) : file_(std::move(file)) {}

  AnimatorController Read(const json& root);

 private:
  // Sets the key being read for messages, and puts the outer one back.
  class At {
   public:
    At(ControllerReader& r, const std::string& part) : r_(r), saved_(r.key_) {
      // An index is joined without a dot, a name with one, and the first part stands bare:
      // "states", "[1]" and "alpha" make "states[1].alpha".
      r.key_ += part.starts_with("[") || r.key_.empty() ? part : "." + part;
    }
    At(ControllerReader& r, std::size_t index) : At(r, "[" + std::to_string(index) + "]") {}
    // Works by scope, so a guard must be a named local. An unnamed one would end at once, and
    // messages would lack its part of the key.
    ~At() { r_.key_ = saved_; }

   private:
    ControllerReader& r_;
    std::string saved_;
  };

  // The message is put together before the throw unwinds the guards, so it still has the full key.
  // Callers need no return after it.
  [[noreturn]] void Fail(const std::string& what) const {
    throw LoadError(file_ + (key_.empty() ? "" : ": key \"" + key_ + "\"") + ": " + what);
  }
  void OnlyKeys(const json& v, std::initializer_list<const char*> keys);
  const json& Array(const json& v, const char* what);
  float Number(const json& v);
  bool Bool(const json& v);
  std::string Text(const json& v);
  Vec3 Vector(const json& v, float fill);

  void ReadParameters(const json& list, AnimatorController& c);
  void ReadStates(const json& list, AnimatorController& c);
  AnimationClip ReadClip(const json& state);
  template <typename T, typename Convert>
  void ReadKeys(const json& state, const char* track, std::vector<Keyframe<T>>& out, Convert convert);
  void ReadTransitions(const json& list, AnimatorController& c);
  AnimatorCondition ReadCondition(const json& w, const AnimatorController& c);

  std::string file_;
  std::string key_;
};

// Refuses anything but an object first, so callers can look up keys straight after. Refusing
// unknown keys means a misspelt optional key is reported instead of silently leaving its default.
void ControllerReader::OnlyKeys(const json& v, std::initializer_list<const char*> keys) {
  if (!v.is_object()) Fail("expected an object");
  for (auto it = v.begin(); it != v.end(); ++it)
    if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }) == keys.end()) {
      At at(*this, it.key());
      Fail("unknown key");
    }
}

// Hands back v itself, so loops can call it in their condition. The first test runs before an
// index guard is open, so a value that is no list is reported under the list's own key, even where
// no element would be read.
const json& ControllerReader::Array(const json& v, const char* what) {
  if (!v.is_array()) Fail(std::string("expected a list of ") + what);
  return v;
}

float ControllerReader::Number(const json& v) {
  if (!v.is_number()) Fail("expected a number");
  double d = v.get<double>();
  // Written as a negated <= so that NaN fails too. A value such as 1e39 fits a double but not a
  // float, and converting it would be undefined.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) Fail("number out of range: " + v.dump());
  return static_cast<float>(d);
}

bool ControllerReader::Bool(const json& v) {
  if (!v.is_boolean()) Fail("expected true or false");
  return v.get<bool>();
}

std::string ControllerReader::Text(const json& v) {
  if (!v.is_string()) Fail("expected a text");
  return v.get<std::string>();
}

// [x, y] or [x, y, z]; a single number is a uniform value.
Vec3 ControllerReader::Vector(const json& v, float fill) {
  // The fill is the z of a value that gives none: a plain 2 becomes (2, 2, 0) as an offset, where
  // the fill is 0.
  if (v.is_number()) {
    float f = Number(v);
    return {f, f, fill};
  }
  if (!v.is_array() || v.size() < 2 || v.size() > 3) Fail("expected a number, [x, y] or [x, y, z]");
  return {Number(v[0]), Number(v[1]), v.size() == 3 ? Number(v[2]) : fill};
}

AnimatorController ControllerReader::Read(const json& root) {
  OnlyKeys(root, {"parameters", "entry", "states", "transitions"});
  AnimatorController c;
  if (auto p = root.find("parameters"); p != root.end()) {
    At at(*this, "parameters");
    ReadParameters(*p, c);
  }
  if (auto s = root.find("states"); s != root.end()) {
    At at(*this, "states");
    ReadStates(*s, c);
  }
  // The first state is the entry unless the file names another. In a file without states, naming
  // any entry fails, as no name can be found.
  if (!c.states.empty()) c.entry = 0;
  if (auto entry = root.find("entry"); entry != root.end()) {
    At at(*this, "entry");
    std::string name = Text(*entry);
    c.entry = c.FindState(name);
    if (c.entry < 0) Fail("no state \"" + name + "\"");
  }
  if (auto t = root.find("transitions"); t != root.end()) {
    At at(*this, "transitions");
    ReadTransitions(*t, c);
  }
  return c;
}

void ControllerReader::ReadParameters(const json& list, AnimatorController& c) {
  for (std::size_t i = 0; i < Array(list, "parameters").size(); ++i) {
    At at(*this, i);
    const json& p = list[i];
    OnlyKeys(p, {"name", "type", "default"});
    if (!p.contains("name") || !p.contains("type")) Fail("a parameter needs a \"name\" and a \"type\"");
    std::string name, type;
    {
      // The block closes this guard before the type is read; otherwise a bad type would be
      // reported under "name.type".
      At k(*this, "name");
      name = Text(p["name"]);
      if (c.FindParameter(name) >= 0) Fail("parameter \"" + name + "\" is declared twice");
    }
    {
      At k(*this, "type");
      type = Text(p["type"]);
      if (type != "trigger" && type != "bool") Fail("type \"" + type + "\" is not trigger or bool");
    }
    AnimatorParameter param{name, type == "trigger" ? ParameterKind::Trigger : ParameterKind::Bool, false};
    // Accepted for triggers as well as bools; when left out, the initial value is false.
    if (p.contains("default")) {
      At k(*this, "default");
      param.initial = Bool(p["default"]);
    }
    c.parameters.push_back(std::move(param));
  }
}

void ControllerReader::ReadStates(const json& list, AnimatorController& c) {
  for (std::size_t i = 0; i < Array(list, "states").size(); ++i) {
    At at(*this, i);
    const json& s = list[i];
    OnlyKeys(s, {"name", "loop", "length", "frames", "offset", "scale", "alpha"});
    if (!s.contains("name")) Fail("a state needs a \"name\"");
    std::string name;
    {
      At k(*this, "name");
      name = Text(s["name"]);
      // "*" is reserved because a transition's "from" uses it for any state. A second state of the
      // same name could not be reached by name, since FindState returns the first match.
      if (name.empty() || name == "*" || c.FindState(name) >= 0) Fail("state name \"" + name + "\" is taken");
    }
    c.states.push_back({name, ReadClip(s)});
  }
}

// Shared by the three keyframe tracks, which differ only in convert. That runs while the "value"
// guard is open, so its failures name the right key. A track the file leaves out stays empty,
// which Sample treats as absent.
template <typename T, typename Convert>
void ControllerReader::ReadKeys(const json& state, const char* track, std::vector<Keyframe<T>>& out, Convert convert) {
  auto it = state.find(track);
  if (it == state.end()) return;
  At at(*this, track);
  for (std::size_t i = 0; i < Array(*it, "keys {\"time\", \"value\"}").size(); ++i) {
    At ai(*this, i);
    const json& key = (*it)[i];
    OnlyKeys(key, {"time", "value"});
    if (!key.contains("time") || !key.contains("value")) Fail("a key needs a \"time\" and a \"value\"");
    Keyframe<T> k;
    {
      At t(*this, "time");
      // A negative time is moved to 0, not refused.
      k.time = std::max(0.0f, Number(key["time"]));
    }
    {
      At v(*this, "value");
      k.value = convert(key["value"]);
    }
    out.push_back(k);
  }
  // Stable, so keys at one time keep their file order. That allows a jump: alpha 0 at 0 s, then 0
  // and 1 both at 1 s, stays at 0 and switches to 1 at 1 s.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

AnimationClip ControllerReader::ReadClip(const json& state) {
  AnimationClip clip;
  if (auto frames = state.find("frames"); frames != state.end()) {
    At at(*this, "frames");
    for (std::size_t i = 0; i < Array(*frames, "frames {\"time\", \"picture\"}").size(); ++i) {
      At ai(*this, i);
      const json& f = (*frames)[i];
      OnlyKeys(f, {"time", "picture"});
      if (!f.contains("time") || !f.contains("picture")) Fail("a frame needs a \"time\" and a \"picture\"");
      SpriteFrame frame;
      {
        At t(*this, "time");
        frame.time = std::max(0.0f, Number(f["time"]));
      }
      {
        At p(*this, "picture");
        frame.picture.name = Text(f["picture"]);
        if (!IsAssetName(frame.picture.name))
          Fail("\"" + frame.picture.name + "\" is not a picture name inside assets/pictures");
      }
      clip.frames.push_back(std::move(frame));
    }
    // Sample stops at the first frame later than its time, so an unsorted list would hide frames
    // behind a late one.
    std::stable_sort(clip.frames.begin(), clip.frames.end(),
                     [](const SpriteFrame& a, const SpriteFrame& b) { return a.time < b.time; });
  }
  ReadKeys(state, "offset", clip.offset, [&](const json& v) { return Vector(v, 0); });
  ReadKeys(state, "scale", clip.scale, [&](const json& v) { return Vector(v, 1).xy(); });
  ReadKeys(state, "alpha", clip.alpha, [&](const json& v) { return std::clamp(Number(v), 0.0f, 1.0f); });

  // The default length is the latest time in any track: frames ending at 0.3 s and alpha at 0.5 s
  // give 0.5. In a looping clip, a last frame after 0 s that sits exactly at the length never
  // shows, because the wrapped time stays below it; a longer "length" gives it time on screen.
  float last = 0;
  for (const auto& f : clip.frames) last = std::max(last, f.time);
  for (const auto& k : clip.offset) last = std::max(last, k.time);
  for (const auto& k : clip.scale) last = std::max(last, k.time);
  for (const auto& k : clip.alpha) last = std::max(last, k.time);
  clip.length = last;
  if (auto length = state.find("length"); length != state.end()) {
    At at(*this, "length");
    // May also be shorter than the last key, and then playback ends or wraps before reaching that
    // key.
    clip.length = Number(*length);
    if (clip.length < 0) Fail("a length is seconds, not below 0");
  }
  if (auto loop = state.find("loop"); loop != state.end()) {
    At at(*this, "loop");
    clip.loop = Bool(*loop);
  }
  return clip;
}

void ControllerReader::ReadTransitions(const json& list, AnimatorController& c) {
  for (std::size_t i = 0; i < Array(list, "transitions").size(); ++i) {
    At at(*this, i);
    const json& t = list[i];
    OnlyKeys(t, {"from", "to", "when"});
    if (!t.contains("from") || !t.contains("to")) Fail("a transition needs \"from\" and \"to\" states");
    AnimatorTransition tr;
    {
      At k(*this, "from");
      std::string from = Text(t["from"]);
      tr.from = from == "*" ? AnimatorTransition::kAnyState : c.FindState(from);
      // Tests the text as well as the index, so "*" passes whatever number kAnyState has.
      if (from != "*" && tr.from < 0) Fail("no state \"" + from + "\"");
    }
    {
      At k(*this, "to");
      std::string to = Text(t["to"]);
      tr.to = c.FindState(to);
      if (tr.to < 0) Fail("no state \"" + to + "\"");
    }
    // A missing or empty "when" is accepted and leaves the transition with no conditions.
    if (auto when = t.find("when"); when != t.end()) {
      At k(*this, "when");
      for (std::size_t j = 0; j < Array(*when, "conditions").size(); ++j) {
        At aj(*this, j);
        tr.conditions.push_back(ReadCondition((*when)[j], c));
      }
    }
    c.transitions.push_back(std::move(tr));
  }
}

// The first of the three keys present picks the kind, and OnlyKeys then refuses the other two, so
// one condition tests one thing. With both "trigger" and "finished", the second is reported as an
// unknown key. Several tests go into "when" as separate entries.
AnimatorCondition ControllerReader::ReadCondition(const json& w, const AnimatorController& c) {
  if (!w.is_object()) Fail("expected {\"trigger\": T}, {\"bool\": B, \"is\": V} or {\"finished\": true}");
  AnimatorCondition cond;
  // Resolves a name to its index and insists on the kind. Only parameters declared in this file
  // can be found: those a scene adds arrive after reading, so a transition that names one fails
  // the load.
  auto parameter = [&](const char* key, ParameterKind kind) {
    At k(*this, key);
    std::string name = Text(w[key]);
    int index = c.FindParameter(name);
    if (index < 0 || c.parameters[index].kind != kind)
      Fail("no " + std::string(kind == ParameterKind::Trigger ? "trigger" : "bool") + " parameter \"" + name + "\"");
    return index;
  };
  if (w.contains("trigger")) {
    OnlyKeys(w, {"trigger"});
    cond.kind = AnimatorCondition::Kind::Trigger;
    cond.parameter = parameter("trigger", ParameterKind::Trigger);
  } else if (w.contains("bool")) {
    OnlyKeys(w, {"bool", "is"});
    cond.kind = AnimatorCondition::Kind::BoolIs;
    cond.parameter = parameter("bool", ParameterKind::Bool);
    if (w.contains("is")) {
      At k(*this, "is");
      cond.value = Bool(w["is"]);
    }
  } else if (w.contains("finished")) {
    OnlyKeys(w, {"finished"});
    At k(*this, "finished");
    if (!Bool(w["finished"])) Fail("only {\"finished\": true} is a condition");
    cond.kind = AnimatorCondition::Kind::Finished;
  } else {
    Fail("expected {\"trigger\": T}, {\"bool\": B, \"is\": V} or {\"finished\": true}");
  }
  return cond;
}

const char* KindName(ParameterKind kind) { return kind == ParameterKind::Trigger ? "trigger" : "bool"; }

}  // namespace

AnimatorController AnimatorController::Load(const std::filesystem::path& file) {
  return FromJson(ReadJsonFile(file), file.string());
}

// One reader serves one file, so its key path starts empty. The file name is used only in
// messages.
AnimatorController AnimatorController::FromJson(const json& root, const std::string& file) {
  return ControllerReader(file).Read(root);
}

// The index stays good as long as parameters are only added at the end, which conditions and the
// state machine's callers depend on.
int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// If the name is already there with the same kind, nothing changes and the controller's initial
// value stands. With another kind, the controller's declaration wins and the clash is only logged,
// so calls that expect the scene's kind will not match it.
void AnimatorController::AddParameter(const std::string& name, ParameterKind kind, const std::string& where) {
  int index = FindParameter(name);
  if (index < 0) {
    parameters.push_back({name, kind, false});
  } else if (parameters[index].kind != kind) {
    Log(where, ": parameter \"", name, "\" is a ", KindName(parameters[index].kind), " in its controller, not a ",
        KindName(kind));
  }
}

}  // namespace sky
