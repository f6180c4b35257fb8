// Feeds arbitrary bytes to the scene and template loader, as a scene file
// and as a template that the scene, the game's own templates and
// Instantiate may name. Each load must end in a scene or a LoadError, never
// in a crash, another exception, a hang or unbounded memory.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/AppTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Platform.h"

namespace {

namespace fs = std::filesystem;

// An assets folder of our own: the game's templates and controllers, and
// the input as scenes/Fuzz.json and templates/Fuzz.json.
struct Setting {
  fs::path assets;
  sky::TypeRegistry registry;

  Setting() {
    sky::SetLogSink(sky::LogSink::None);
    sky::SetLogMemoryLimit(0);
    fs::path root = fs::temp_directory_path() / ("skyswing-scene-fuzz-" + std::to_string(::getpid()));
    assets = root / "assets";
    fs::remove_all(root);
    fs::create_directories(assets / "scenes");
    fs::copy(SKYSWING_ASSETS_DIR "/templates", assets / "templates");
    fs::copy(SKYSWING_ASSETS_DIR "/anim", assets / "anim");
    sky::SetDataFolder((root / "data").string());
    sky::RegisterAppTypes(registry);
  }
};

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setting setting;
  Write(setting.assets / "scenes" / "Fuzz.json", data, size);
  Write(setting.assets / "templates" / "Fuzz.json", data, size);
  sky::Engine engine(setting.registry, setting.assets);
  try {
    engine.LoadSceneNow("Fuzz");
  } catch (const sky::LoadError&) {
  }
  try {
    engine.Instantiate({"Fuzz"}, {1, 2, 0});
  } catch (const sky::LoadError&) {
  }
  return 0;
}
