/*
 * Enters the SaveLoad class in the given registry under the name "SaveLoad".
 */
#include "persistence/PersistenceTypes.h"

#include "persistence/SaveLoad.h"
#include "platform/core/TypeRegistry.h"

namespace sky {

void RegisterPersistenceTypes(TypeRegistry& registry) { registry.Add<SaveLoad>("SaveLoad"); }

}  // namespace sky
