#include "app/GameTypes.h"

#include "app/demo/RayProbe.h"
#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"

namespace sky {

void RegisterGameTypes(TypeRegistry& registry) {
  RegisterPlatformTypes(registry);
  registry.Add<RayProbe>("RayProbe")
      .Field("direction", &RayProbe::direction)
      .Field("length", &RayProbe::length)
      .Field("line", &RayProbe::line);
}

}  // namespace sky
