/*
 * Starts scenes in the in-process runner, each over a temporary data folder. The order is fixed:
 * the folder becomes the store's folder, the test's hook fills it, and only then is the runner
 * built, so the scene loads with those values. The store's folder is shared by the whole process,
 * so the latest Use() decides where SaveLoad reads and writes.
 */
#include "GameplayRun.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "platform/services/Platform.h"

namespace sky::test {

DataFolder::DataFolder() = default;
DataFolder::~DataFolder() = default;

void DataFolder::Use() const { SetDataFolder((path() / "files").string()); }

SceneFolder::SceneFolder(const DataFolder& folder) : data_(folder), assets_(folder.path() / "assets") {
  std::filesystem::create_directories(assets_ / "scenes");
  std::filesystem::path real = std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets";
  // The scenes folder is real and its siblings are links, so Write() can replace a scene without
  // touching the repository's own. Plain files directly under assets are not linked.
  for (const auto& entry : std::filesystem::directory_iterator(real))
    if (entry.is_directory() && entry.path().filename() != "scenes")
      std::filesystem::create_directory_symlink(entry.path(), assets_ / entry.path().filename());
}

SwingOptions SceneFolder::Options(const std::string& name) const {
  data_.Use();
  SwingOptions so;
  so.scene = name;
  so.dataDir = data_.path();
  so.assets = assets_;
  return so;
}

void SceneFolder::Write(const std::string& name, const std::string& json) const {
  std::ofstream(assets_ / "scenes" / (name + ".json")) << json;
}

GameplayRun::GameplayRun(GameplayOptions options) : own_(std::make_unique<DataFolder>()) {
  own_->Use();
  if (options.before) options.before();
  SwingOptions so;
  so.scene = "Gameplay";
  so.width = options.width;
  so.height = options.height;
  so.dataDir = own_->path();
  so.ads = options.ads;
  run_ = std::make_unique<SwingRun>(so);
}

// own_ stays null: the caller keeps the folder, which must outlive this run and can serve a later
// one.
GameplayRun::GameplayRun(const DataFolder& folder, GameplayOptions options) {
  folder.Use();
  if (options.before) options.before();
  SwingOptions so;
  so.scene = "Gameplay";
  so.width = options.width;
  so.height = options.height;
  so.dataDir = folder.path();
  so.ads = options.ads;
  run_ = std::make_unique<SwingRun>(so);
}

// Members are destroyed in reverse order, so the runner goes before the folder it uses.
GameplayRun::~GameplayRun() = default;

Manger& GameplayRun::manger() {
  GameObject* o = engine().Find("Manger");
  if (!o || !o->GetComponent<Manger>()) throw std::runtime_error("no run manager");
  return *o->GetComponent<Manger>();
}

DailyChalenge& GameplayRun::catalogue() {
  GameObject* o = engine().Find("DailyChalenge");
  if (!o || !o->GetComponent<DailyChalenge>()) throw std::runtime_error("no catalogue");
  return *o->GetComponent<DailyChalenge>();
}

}  // namespace sky::test
