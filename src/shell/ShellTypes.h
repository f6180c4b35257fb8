#pragma once

namespace sky {

class TypeRegistry;

// The app shell's components: the ads facade, the analytics facade.
void RegisterShellTypes(TypeRegistry& registry);

}  // namespace sky
