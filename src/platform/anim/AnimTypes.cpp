#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"

namespace sky {

void RegisterAnimTypes(TypeRegistry& registry) {}

}  // namespace sky
