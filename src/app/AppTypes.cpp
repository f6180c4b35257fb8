/*
 * Registers the game's types first, then adds the probe and binds three of its fields to the names
 * given here.
 */
#include "app/AppTypes.h"

#include "app/demo/RayProbe.h"
#include "game/GameTypes.h"
#include "platform/core/TypeRegistry.h"

namespace sky {

void RegisterAppTypes(TypeRegistry& registry) {
  RegisterGameTypes(registry);
  registry.Add<RayProbe>("RayProbe")
      .Field("direction", &RayProbe::direction)
      .Field("length", &RayProbe::length)
      .Field("line", &RayProbe::line);
}

}  // namespace sky
