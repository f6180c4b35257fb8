#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"

namespace sky {

void RegisterAudioTypes(TypeRegistry& registry) {}

}  // namespace sky
