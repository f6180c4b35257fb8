#pragma once
// Registration of the runtime's own component types, area by area. The game
// registers its types after these (see src/app).

namespace sky {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);  // Body, BoxShape
void RegisterRenderTypes(TypeRegistry& registry);   // Camera, SpriteRenderer, LineRenderer, effects
void RegisterUiTypes(TypeRegistry& registry);       // canvas, texts, images, buttons
void RegisterAnimTypes(TypeRegistry& registry);     // animation controllers
void RegisterAudioTypes(TypeRegistry& registry);    // audio triggers
void RegisterServiceTypes(TypeRegistry& registry);  // the house ads' view

// All of the above; defined by the host, the one layer above every area.
void RegisterPlatformTypes(TypeRegistry& registry);

}  // namespace sky
