#pragma once

namespace sky {

class TypeRegistry;

// The home screen's components: HomeManger, MusicSave, charcterSelector,
// CharacterLook (the characters' looks) and DeveloperPanel.
void RegisterHomeTypes(TypeRegistry& registry);

}  // namespace sky
