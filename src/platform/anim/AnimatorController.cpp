#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace sky {
namespace {

using nlohmann::json;

// Reads a JSON number array of 2 or 3 into a vector; a single number is a
// uniform value. False when it is neither.
bool ReadVector(const json& v, Vec3& out, float fill) {
  if (v.is_number()) {
    float f = v.get<float>();
    out = {f, f, fill};
    return true;
  }
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : fill};
  return true;
}

template <typename T, typename Convert>
bool ReadKeys(const json& state, const char* track, std::vector<Keyframe<T>>& out, const std::string& where,
              Convert convert) {
  auto it = state.find(track);
  if (it == state.end()) return true;
  if (!it->is_array()) {
    Log(where, ": \"", track, "\" is not a list of keys; track left out");
    return false;
  }
  for (const auto& key : *it) {
    auto time = key.is_object() ? key.find("time") : key.end();
    auto value = key.is_object() ? key.find("value") : key.end();
    Keyframe<T> k;
    if (time == key.end() || value == key.end() || !time->is_number() || !convert(*value, k.value)) {
      Log(where, ": a \"", track, "\" key needs a number \"time\" and a fitting \"value\"; track left out");
      out.clear();
      return false;
    }
    k.time = std::max(0.0f, time->get<float>());
    out.push_back(k);
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  return true;
}

AnimationClip ReadClip(const json& state, const std::string& where) {
  AnimationClip clip;
  if (auto frames = state.find("frames"); frames != state.end()) {
    bool ok = frames->is_array();
    if (ok) {
      for (const auto& f : *frames) {
        auto time = f.is_object() ? f.find("time") : f.end();
        auto picture = f.is_object() ? f.find("picture") : f.end();
        if (time == f.end() || picture == f.end() || !time->is_number() || !picture->is_string()) {
          ok = false;
          break;
        }
        clip.frames.push_back({std::max(0.0f, time->get<float>()), PictureRef{picture->get<std::string>()}});
      }
    }
    if (!ok) {
      Log(where, ": \"frames\" must be a list of {\"time\", \"picture\"}; frames left out");
      clip.frames.clear();
    }
    std::stable_sort(clip.frames.begin(), clip.frames.end(),
                     [](const SpriteFrame& a, const SpriteFrame& b) { return a.time < b.time; });
  }
  ReadKeys(state, "offset", clip.offset, where, [](const json& v, Vec3& out) { return ReadVector(v, out, 0); });
  ReadKeys(state, "scale", clip.scale, where, [](const json& v, Vec2& out) {
    Vec3 s;
    if (!ReadVector(v, s, 1)) return false;
    out = s.xy();
    return true;
  });
  ReadKeys(state, "alpha", clip.alpha, where, [](const json& v, float& out) {
    if (!v.is_number()) return false;
    out = std::clamp(v.get<float>(), 0.0f, 1.0f);
    return true;
  });

  float last = 0;
  for (const auto& f : clip.frames) last = std::max(last, f.time);
  for (const auto& k : clip.offset) last = std::max(last, k.time);
  for (const auto& k : clip.scale) last = std::max(last, k.time);
  for (const auto& k : clip.alpha) last = std::max(last, k.time);
  clip.length = last;
  if (auto length = state.find("length"); length != state.end()) {
    if (length->is_number() && length->get<float>() >= 0) clip.length = length->get<float>();
    else Log(where, ": \"length\" must be a number of seconds; using the last key's time");
  }
  if (auto loop = state.find("loop"); loop != state.end()) {
    if (loop->is_boolean()) clip.loop = loop->get<bool>();
    else Log(where, ": \"loop\" must be true or false; not looping");
  }
  return clip;
}

const char* KindName(ParameterKind kind) { return kind == ParameterKind::Trigger ? "trigger" : "bool"; }

}  // namespace

AnimatorController AnimatorController::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log("Animator controller missing: ", file.string());
    return {};
  }
  json root = json::parse(in, nullptr, false);
  if (root.is_discarded()) {
    Log("Animator controller is not valid JSON: ", file.string());
    return {};
  }
  return FromJson(root, file.string());
}

AnimatorController AnimatorController::FromJson(const json& root, const std::string& where) {
  AnimatorController c;
  if (!root.is_object()) {
    Log(where, ": a controller is a JSON object");
    return c;
  }

  if (auto params = root.find("parameters"); params != root.end()) {
    if (!params->is_array()) Log(where, ": \"parameters\" is not a list");
    else
      for (const auto& p : *params) {
        auto name = p.is_object() ? p.find("name") : p.end();
        auto type = p.is_object() ? p.find("type") : p.end();
        if (name == p.end() || !name->is_string() || type == p.end() || !type->is_string()) {
          Log(where, ": a parameter needs a \"name\" and a \"type\"; left out");
          continue;
        }
        std::string t = type->get<std::string>();
        if (t != "trigger" && t != "bool") {
          Log(where, ": parameter \"", name->get<std::string>(), "\" has type \"", t,
              "\" (trigger or bool); left out");
          continue;
        }
        std::string n = name->get<std::string>();
        if (c.FindParameter(n) >= 0) {
          Log(where, ": parameter \"", n, "\" is declared twice; the first is kept");
          continue;
        }
        AnimatorParameter param{n, t == "trigger" ? ParameterKind::Trigger : ParameterKind::Bool, false};
        if (auto initial = p.find("default"); initial != p.end() && initial->is_boolean())
          param.initial = initial->get<bool>();
        c.parameters.push_back(std::move(param));
      }
  }

  if (auto states = root.find("states"); states != root.end()) {
    if (!states->is_array()) Log(where, ": \"states\" is not a list");
    else
      for (const auto& s : *states) {
        auto name = s.is_object() ? s.find("name") : s.end();
        if (name == s.end() || !name->is_string() || name->get<std::string>().empty()) {
          Log(where, ": a state needs a \"name\"; left out");
          continue;
        }
        std::string n = name->get<std::string>();
        if (n == "*" || c.FindState(n) >= 0) {
          Log(where, ": state name \"", n, "\" is taken; left out");
          continue;
        }
        c.states.push_back({n, ReadClip(s, where + ", state " + n)});
      }
  }
  if (!c.states.empty()) c.entry = 0;
  if (auto entry = root.find("entry"); entry != root.end()) {
    int index = entry->is_string() ? c.FindState(entry->get<std::string>()) : -1;
    if (index < 0) Log(where, ": \"entry\" names no state; starting in the first");
    else c.entry = index;
  }

  if (auto transitions = root.find("transitions"); transitions != root.end()) {
    if (!transitions->is_array()) Log(where, ": \"transitions\" is not a list");
    else
      for (const auto& t : *transitions) {
        auto from = t.is_object() ? t.find("from") : t.end();
        auto to = t.is_object() ? t.find("to") : t.end();
        if (from == t.end() || to == t.end() || !from->is_string() || !to->is_string()) {
          Log(where, ": a transition needs \"from\" and \"to\" states; left out");
          continue;
        }
        std::string fromName = from->get<std::string>(), toName = to->get<std::string>();
        AnimatorTransition tr;
        tr.from = fromName == "*" ? AnimatorTransition::kAnyState : c.FindState(fromName);
        tr.to = c.FindState(toName);
        if ((fromName != "*" && tr.from < 0) || tr.to < 0) {
          Log(where, ": transition ", fromName, " -> ", toName, " names a missing state; left out");
          continue;
        }
        bool ok = true;
        auto when = t.find("when");
        if (when != t.end() && !when->is_array()) ok = false;
        if (ok && when != t.end())
          for (const auto& w : *when) {
            AnimatorCondition cond;
            if (!w.is_object()) {
              ok = false;
            } else if (auto trig = w.find("trigger"); trig != w.end()) {
              cond.kind = AnimatorCondition::Kind::Trigger;
              cond.parameter = trig->is_string() ? c.FindParameter(trig->get<std::string>()) : -1;
              ok = cond.parameter >= 0 && c.parameters[cond.parameter].kind == ParameterKind::Trigger;
            } else if (auto b = w.find("bool"); b != w.end()) {
              cond.kind = AnimatorCondition::Kind::BoolIs;
              cond.parameter = b->is_string() ? c.FindParameter(b->get<std::string>()) : -1;
              auto is = w.find("is");
              cond.value = is == w.end() || (is->is_boolean() && is->get<bool>());
              ok = cond.parameter >= 0 && c.parameters[cond.parameter].kind == ParameterKind::Bool &&
                   (is == w.end() || is->is_boolean());
            } else if (auto fin = w.find("finished"); fin != w.end() && fin->is_boolean() && fin->get<bool>()) {
              cond.kind = AnimatorCondition::Kind::Finished;
            } else {
              ok = false;
            }
            if (!ok) break;
            tr.conditions.push_back(cond);
          }
        if (!ok) {
          Log(where, ": transition ", fromName, " -> ", toName,
              " has a condition that is not {\"trigger\": T}, {\"bool\": B, \"is\": V} or {\"finished\": true}"
              " on a declared parameter; left out");
          continue;
        }
        c.transitions.push_back(std::move(tr));
      }
  }
  return c;
}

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
