/*
 * Passes one registry through the registration function of each module in turn, platform types
 * first, and adds the probe directly in between, with three of its fields bound to names.
 */
#include "app/GameTypes.h"

#include "app/demo/RayProbe.h"
#include "persistence/PersistenceTypes.h"
#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "play/PlayTypes.h"
#include "run/RunTypes.h"
#include "text/TextTypes.h"

namespace sky {

void RegisterGameTypes(TypeRegistry& registry) {
  RegisterPlatformTypes(registry);
  registry.Add<RayProbe>("RayProbe")
      .Field("direction", &RayProbe::direction)
      .Field("length", &RayProbe::length)
      .Field("line", &RayProbe::line);
  RegisterPersistenceTypes(registry);
  RegisterTextTypes(registry);
  RegisterRunTypes(registry);
  RegisterPlayTypes(registry);
}

}  // namespace sky
