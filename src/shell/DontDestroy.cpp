/*
 * Hands its object to the engine to outlive scene loads.
 */
#include "shell/DontDestroy.h"

#include "platform/core/Engine.h"

namespace sky {

void DontDestroy::OnSceneStart() { engine().DontDestroyOnLoad(gameObject()); }

}  // namespace sky
