/*
 * Lists the picture files a scene may need by searching its JSON for texts that match files on
 * disk. The folders are indexed into name sets first, then a recursive walk tests each string
 * against them, and a match with a template or controller opens that file in turn. Pictures and
 * poses collect in shared sets along the way. They are combined only after the whole walk, since a
 * pose may turn up before or after the pictures it applies to.
 */
#include "platform/render/ScenePictures.h"

#include <set>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/JsonFile.h"

namespace sky {
namespace {

// The files of a folder (and below), by name relative to it without the extension.
std::set<std::string, std::less<>> Names(const std::filesystem::path& dir, std::string_view extension) {
  std::set<std::string, std::less<>> names;
  std::error_code ec;
  // With the error code overloads, a missing folder gives an empty set instead of an exception.
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().extension() != extension || !it->is_regular_file(ec)) continue;
    // pictures/city/tower.svg becomes "city/tower", with forward slashes on every platform.
    std::filesystem::path relative = it->path().lexically_relative(dir);
    relative.replace_extension();
    names.insert(relative.generic_string());
  }
  return names;
}

struct Gather {
  explicit Gather(std::filesystem::path root)
      : assets(std::move(root)), pictures(Names(assets / "pictures", ".svg")), templates(Names(assets / "templates", ".json")) {}

  // Declared before the name sets, because their initialisers read it and members are built in
  // declaration order.
  std::filesystem::path assets;
  std::set<std::string, std::less<>> pictures, templates;
  std::set<std::string, std::less<>> seenTemplates, seenControllers;
  std::set<std::string, std::less<>> found, poses;

  // Each nested file has its own catch, so a broken template does not stop the walk of the file
  // naming it.
  void File(const std::filesystem::path& file) {
    try {
      Walk(ReadJsonFile(file), {});
    } catch (const std::exception&) {
      // The scene loader reports a broken file when the scene is entered.
    }
  }

  void Walk(const nlohmann::json& value, std::string_view key) {
    if (value.is_object()) {
      for (const auto& [k, v] : value.items()) Walk(v, k);
    } else if (value.is_array()) {
      // Elements keep the array's key, so a list under "controller" is read as controllers too.
      for (const auto& v : value) Walk(v, key);
    } else if (value.is_string()) {
      Text(value.get_ref<const std::string&>(), key);
    }
  }

  void Text(const std::string& text, std::string_view key) {
    if (!IsAssetName(text)) return;
    std::string_view name = text;
    if (name.ends_with(".svg")) name.remove_suffix(4);
    if (pictures.contains(name)) found.emplace(name);
    // The name is marked as seen before its file is opened, so templates that name each other in a
    // circle still end.
    if (templates.contains(text) && seenTemplates.insert(text).second) File(assets / "templates" / (text + ".json"));
    if (key == "controller" && seenControllers.insert(text).second) Controller(assets / "anim" / (text + ".json"));
  }

  void Controller(const std::filesystem::path& file) {
    nlohmann::json controller;
    try {
      controller = ReadJsonFile(file);
    } catch (const std::exception&) {
      return;
    }
    if (!controller.is_object() || !controller.contains("states") || !controller["states"].is_array()) return;
    for (const auto& state : controller["states"]) {
      if (!state.is_object() || !state.contains("frames") || !state["frames"].is_array()) continue;
      for (const auto& frame : state["frames"]) {
        if (!frame.is_object() || !frame.contains("picture") || !frame["picture"].is_string()) continue;
        const std::string& picture = frame["picture"].get_ref<const std::string&>();
        // Poses are not tied to their controller: each is later tried on every picture found.
        if (picture.starts_with("*")) poses.insert(picture.substr(1));
        else Text(picture, "picture");
      }
    }
  }
};

}  // namespace

std::vector<std::filesystem::path> ScenePictures(const std::filesystem::path& assets, std::string_view scene) {
  std::vector<std::filesystem::path> files;
  if (!IsAssetName(scene)) return files;
  Gather g(assets);
  g.File(assets / "scenes" / (std::string(scene) + ".json"));
  // A copy, so a picture added for a pose is not itself given a second pose.
  std::set<std::string, std::less<>> all = g.found;
  for (const std::string& picture : g.found)
    for (const std::string& pose : g.poses)
      if (g.pictures.contains(picture + pose)) all.insert(picture + pose);
  for (const std::string& picture : all) files.push_back(assets / "pictures" / (picture + ".svg"));
  return files;
}

}  // namespace sky
