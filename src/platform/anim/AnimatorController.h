#pragma once
// What an animator runs: parameters, states with their clips, and the
// transitions between them, read from assets/anim/<name>.json:
//
//   {"parameters": [{"name": "Shooting", "type": "trigger"},
//                   {"name": "Linked", "type": "bool", "default": false}],
//    "entry": "Idle",
//    "states": [{"name": "Idle", "loop": true, "length": 0.8,
//                "frames": [{"time": 0, "picture": "hero_idle_0"}, ...],
//                "offset": [{"time": 0, "value": [0, 0]}, ...],
//                "scale":  [{"time": 0, "value": [1, 1]}, ...],   // or one number
//                "alpha":  [{"time": 0, "value": 1}, ...]}, ...],
//    "transitions": [
//      {"from": "Idle", "to": "Shoot", "when": [{"trigger": "Shooting"}]},
//      {"from": "*", "to": "Dead", "when": [{"bool": "Dead", "is": true}]},
//      {"from": "Shoot", "to": "Idle", "when": [{"finished": true}]}]}
//
// "from": "*" is any state. The entry state is the first one unless
// "entry" names another. As with scene files, any bad part (an unknown key,
// a value of the wrong kind, a missing state or parameter) fails the whole
// file with one LoadError naming the file and the key.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationClip.h"

namespace sky {

enum class ParameterKind { Trigger, Bool };

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Trigger;
  bool initial = false;  // a bool's starting value
};

struct AnimatorCondition {
  enum class Kind {
    Trigger,    // the trigger is set (the transition consumes it)
    BoolIs,     // the bool equals `value`
    Finished,   // the state's clip reached its end
  };
  Kind kind = Kind::Trigger;
  int parameter = -1;
  bool value = true;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold; none: always
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
};

class AnimatorController {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int entry = -1;  // -1: no states, parameters only

  // Throws LoadError for a missing, malformed or bad file.
  static AnimatorController Load(const std::filesystem::path& file);
  // `file` names the source in errors. Throws LoadError.
  static AnimatorController FromJson(const nlohmann::json& root, const std::string& file);

  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  // Declares a parameter not in the file (scenes may name their own); one
  // of the same name and kind is kept, one of another kind logs a line.
  void AddParameter(const std::string& name, ParameterKind kind, const std::string& where);
};

}  // namespace sky
