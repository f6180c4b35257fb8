#include "platform/host/RunOptions.h"

#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "platform/services/HouseAds.h"
#include "platform/services/Platform.h"

namespace sky {

std::unique_ptr<Engine> MakeEngine(TypeRegistry& registry, const RunOptions& options) {
  if (options.dataDir) SetDataFolder(*options.dataDir);
  auto engine = std::make_unique<Engine>(registry, options.assets);
  // Both hosts say which scene they load, so the flow can be followed from outside.
  engine->SetSceneLog(true);
  engine->random().Seed(options.seed);
  engine->input().SetScreenSize(options.width, options.height);
  engine->input().SetMode(options.inputMode);
  engine->SetAds(std::make_unique<HouseAds>(*engine, options.ads));
  return engine;
}

}  // namespace sky
