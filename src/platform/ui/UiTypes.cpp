#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"

namespace sky {

void RegisterUiTypes(TypeRegistry& registry) {}

}  // namespace sky
