#pragma once
// Registration of the swing's component types: the character, the tower
// record, the camera follow and the background mover.

namespace sky {
class TypeRegistry;
void RegisterPlayTypes(TypeRegistry& registry);
}  // namespace sky
