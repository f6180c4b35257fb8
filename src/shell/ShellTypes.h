#pragma once
// Registers the scene flow's component types.

namespace sky {
class TypeRegistry;
void RegisterShellTypes(TypeRegistry& registry);
}  // namespace sky
