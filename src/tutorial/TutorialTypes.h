#pragma once
// Registration of the tutorial's and the presentation helpers' component types.

namespace sky {
class TypeRegistry;
void RegisterTutorialTypes(TypeRegistry& registry);  // ChangeSprite, ParticleSorter, destroyAfter, Tutor
}  // namespace sky
