#pragma once
// Registration of the run subsystem's component types.

namespace sky {
class TypeRegistry;
void RegisterRunTypes(TypeRegistry& registry);  // Manger
}  // namespace sky
