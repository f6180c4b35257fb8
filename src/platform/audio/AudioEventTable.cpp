/*
 * Turns the events JSON into a vector of definitions that callers address by index. Load handles
 * the file and its syntax, then FromJson checks each entry by itself. An entry that is not an
 * object or lacks a usable file name is skipped, while a bad optional value is logged and its
 * default or a clamped value used.
 */
#include "platform/audio/AudioEventTable.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace sky {

AudioEventTable AudioEventTable::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log("Audio events file missing: ", file.string());
    return {};
  }
  // The false turns exceptions off, so a syntax error comes back as a discarded value, tested
  // next.
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded()) {
    Log("Audio events file is not valid JSON: ", file.string());
    return {};
  }
  return FromJson(root, file.string());
}

AudioEventTable AudioEventTable::FromJson(const nlohmann::json& root, const std::string& where) {
  AudioEventTable table;
  auto events = root.is_object() ? root.find("events") : root.end();
  if (!root.is_object() || events == root.end() || !events->is_object()) {
    Log(where, ": no \"events\" object");
    return table;
  }
  // The JSON library's default object is sorted by key, so indexes follow name order and not the
  // order in the file.
  for (const auto& [name, entry] : events->items()) {
    if (!entry.is_object()) {
      Log(where, ": event \"", name, "\" is not an object; left out");
      continue;
    }
    AudioEventDef def;
    def.name = name;
    auto file = entry.find("file");
    if (file == entry.end() || !file->is_string() || file->get<std::string>().empty()) {
      Log(where, ": event \"", name, "\" has no \"file\"; left out");
      continue;
    }
    def.file = file->get<std::string>();
    if (auto volume = entry.find("volume"); volume != entry.end()) {
      if (!volume->is_number()) {
        Log(where, ": event \"", name, "\" volume is not a number; using 1");
      } else {
        float v = volume->get<float>();
        // Negated so that NaN, which fails both comparisons, gets in here too: 1.5 becomes 1, -0.2
        // becomes 0 and NaN becomes 1.
        if (!(v >= 0 && v <= 1)) {
          Log(where, ": event \"", name, "\" volume ", v, " is outside 0..1; clamped");
          v = std::isnan(v) ? 1 : std::clamp(v, 0.0f, 1.0f);
        }
        def.volume = v;
      }
    }
    if (auto loop = entry.find("loop"); loop != entry.end()) {
      if (loop->is_boolean()) def.loop = loop->get<bool>();
      else Log(where, ": event \"", name, "\" loop is not true or false; not looping");
    }
    if (auto group = entry.find("group"); group != entry.end()) {
      if (group->is_string()) def.group = group->get<std::string>();
      else Log(where, ": event \"", name, "\" group is not a text; in no group");
    }
    table.events_.push_back(std::move(def));
  }
  return table;
}

// A linear search for the exact name, case included.
int AudioEventTable::IndexOf(std::string_view name) const {
  for (int i = 0; i < size(); ++i)
    if (events_[i].name == name) return i;
  return -1;
}

}  // namespace sky
