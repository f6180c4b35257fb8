#pragma once
// The store's component type, for scene files.

namespace sky {
class TypeRegistry;
void RegisterPersistenceTypes(TypeRegistry& registry);  // SaveLoad
}  // namespace sky
