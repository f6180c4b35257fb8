// The game in a browser page (the emscripten build). The page passes its
// address's query as the command line (web/index.html: "?scene=Gameplay"
// becomes --scene Gameplay); the rest is the window host's, one frame per
// animation frame of the browser.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "app/AppTypes.h"
#include "persistence/StoreFile.h"
#include "platform/core/TypeRegistry.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/services/Clock.h"
#include "platform/host/web/WebHost.h"

int main(int argc, char** argv) {
  // ICU reads its (cut-down) data from the preloaded file, not from the binary.
  setenv("ICU_DATA", "/icu", 1);
  sky::CommandLine cl;
  try {
    cl = sky::ParseCommandLine(argc, argv, "/assets");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skyswing: %s\n", e.what());
    return 2;
  }
  if (cl.now) sky::SetLocalNow(*cl.now);
  if (!cl.options.dataDir) cl.options.dataDir = sky::kPageDataFolder;
  std::error_code ec;
  std::filesystem::create_directories(*cl.options.dataDir, ec);
  // Every save reaches IndexedDB as soon as the files hold it, so a reload
  // (or a closed tab) finds it.
  sky::StoreFile::ObserveChanges(&sky::SaveToPage);
  if (!cl.inputModeGiven)
    cl.options.inputMode = sky::PageHasTouchScreen() ? sky::InputMode::Touch : sky::InputMode::Mouse;
  if (cl.options.scene.empty()) cl.options.scene = "Splash";

  static sky::TypeRegistry registry;
  sky::RegisterAppTypes(registry);
  try {
    sky::RunInPage(registry, cl.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skyswing: %s\n", e.what());
    return 1;
  }
  return 0;
}
