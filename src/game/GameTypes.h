#pragma once
// Every component type the game's scenes may name: the runtime's, then the game's.

namespace sky {
class TypeRegistry;
void RegisterGameTypes(TypeRegistry& registry);
}  // namespace sky
