/*
 * Passes the caller's registry through six registration functions in turn, one per group of
 * platform types.
 */
#include "platform/core/PlatformTypes.h"

namespace sky {

void RegisterPlatformTypes(TypeRegistry& registry) {
  RegisterPhysicsTypes(registry);
  RegisterRenderTypes(registry);
  RegisterUiTypes(registry);
  RegisterAnimTypes(registry);
  RegisterAudioTypes(registry);
  RegisterServiceTypes(registry);
}

}  // namespace sky
