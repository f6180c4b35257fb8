#pragma once
// What a run of the game is given, in a window or headless, and the one
// set-up of the engine both hosts share.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/services/HouseAds.h"

namespace sky {

class Engine;
class TypeRegistry;

struct RunOptions {
  std::string scene;
  long frames = 1;          // headless only
  long quitAfter = 0;       // window only: end after this many presented frames (0: when closed)
  float frameTime = 0.02f;  // headless only: one physics step a frame
  std::uint64_t seed = 0;
  std::optional<std::string> dataDir;
  int width = 1280, height = 720;
  InputMode inputMode = InputMode::Touch;
  std::filesystem::path assets;
  InputScript script;  // headless only
  HouseAdsOptions ads;  // --ads fill|nofill, --ads-load-delay S
  // Threads that rasterise pictures ahead (--picture-workers N); unset: a
  // few (RenderDevice::DefaultPictureWorkers), 0: each when first drawn.
  std::optional<int> pictureWorkers;
};

// An engine over the options' assets with their data folder, random seed,
// input mode and screen size. The host then installs what it has of its
// own (a renderer, real sound, the platform's services). The house ads
// are set up with the options' fill and load delay.
std::unique_ptr<Engine> MakeEngine(TypeRegistry& registry, const RunOptions& options);

}  // namespace sky
