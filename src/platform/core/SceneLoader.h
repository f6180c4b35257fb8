#pragma once
// Builds objects from scene and template files:
//
//   {"objects": [
//     {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
//      "components": [{"type": "Camera", "size": 6}, {"type": "flowPlayer"}],
//      "children": [{"name": "BG", "components": [...]}]},
//     {"name": "Tower1", "template": "Tower", "position": [8, -3]}
//   ]}
//
// A template file holds one object: {"object": {...}}. Object keys: name,
// tag, active, position, rotation (degrees about z), scale, components,
// children, template (build from a template, then apply the keys given).
// Component keys: type, enabled, and the fields its type registered.
// Object paths: "." the object holding the field, "./A/B" below it, "A/B"
// from the roots of the file.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace sky {

class Engine;
class GameObject;

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}

  // Builds every object of the scene file. Objects are adopted by the engine
  // and their OnCreate run only when the whole file was read without error;
  // `beforeAdopt` runs just before that (the engine unloads the old scene
  // there, so a bad file leaves the current scene standing).
  void LoadScene(const std::filesystem::path& file, const std::function<void()>& beforeAdopt = {});
  struct Pose {
    Vec3 position;
    float rotation = 0;
  };
  // Builds a copy of the object of template `name` at a position and
  // rotation, or where the template places it when no pose is given.
  GameObject& Instantiate(const std::string& name, std::optional<Pose> pose);

  // Objects nested in objects, templates included: far beyond any real
  // scene, and short of what the recursive walks over a hierarchy can take.
  static constexpr int kMaxDepth = 64;

  // Parses a JSON file within the limits of JsonFile.h; throws LoadError naming it.
  static nlohmann::json ReadJson(const std::filesystem::path& file);

  // Template `name` (a plain name) as parsed from assets/templates/: read
  // from disk the first time, then kept, so a scene of a thousand copies
  // and every later Instantiate reuse one parse. A file that cannot be read
  // throws LoadError and is not kept.
  const nlohmann::json& Template(const std::string& name);
  std::filesystem::path TemplateFile(const std::string& name) const;
  bool HasTemplate(const std::string& name) const { return templates_.contains(name); }

 private:
  Engine& engine_;
  std::unordered_map<std::string, nlohmann::json> templates_;
};

}  // namespace sky
