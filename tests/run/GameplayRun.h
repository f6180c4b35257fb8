#pragma once
// The real Gameplay scene in the in-process runner, in a data folder of its
// own that a test may fill before the scene loads.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "SwingRun.h"
#include "TempFolder.h"
#include "challenges/DailyChalenge.h"
#include "run/Manger.h"

namespace sky::test {

// A fresh temporary data folder, removed with the object.
class DataFolder {
 public:
  DataFolder();
  ~DataFolder();
  const std::filesystem::path& path() const { return folder_.path(); }
  // Makes it the store's folder, so SaveLoad reads and writes it now.
  void Use() const;

 private:
  TempFolder folder_{"gameplay"};
};

// An assets folder that holds the repository's templates, pictures and the
// rest, and scenes of a test's own.
class SceneFolder {
 public:
  explicit SceneFolder(const DataFolder& folder);
  // Writes assets/scenes/<name>.json.
  void Write(const std::string& name, const std::string& json) const;
  const std::filesystem::path& assets() const { return assets_; }
  // Runner options for the scene `name` of this folder over the data folder,
  // which becomes the store's folder now.
  SwingOptions Options(const std::string& name) const;

 private:
  const DataFolder& data_;
  std::filesystem::path assets_;
};

struct GameplayOptions {
  int width = 1920, height = 1080;
  // Runs against the folder's store before the scene loads.
  std::function<void()> before;
  HouseAdsOptions ads;
};

class GameplayRun {
 public:
  explicit GameplayRun(GameplayOptions options = {});
  explicit GameplayRun(const DataFolder& folder, GameplayOptions options = {});
  ~GameplayRun();

  SwingRun& run() { return *run_; }
  Engine& engine() { return run_->engine(); }
  Manger& manger();
  DailyChalenge& catalogue();
  ThePlayer& player() { return run_->player(); }
  void Frames(int n = 1) { run_->Frames(n); }

 private:
  std::unique_ptr<DataFolder> own_;
  std::unique_ptr<SwingRun> run_;
};

}  // namespace sky::test
