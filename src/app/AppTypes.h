#pragma once
// What the executables register: every game type, and the runtime demo's probe.

namespace sky {
class TypeRegistry;
void RegisterAppTypes(TypeRegistry& registry);
}  // namespace sky
