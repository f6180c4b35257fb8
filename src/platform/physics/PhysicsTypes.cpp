#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"

namespace sky {

void RegisterPhysicsTypes(TypeRegistry& registry) {}

}  // namespace sky
