#pragma once

namespace sky {

class TypeRegistry;

// The app shell's components: scene flow, consent step, ads facade.
void RegisterShellTypes(TypeRegistry& registry);

}  // namespace sky
