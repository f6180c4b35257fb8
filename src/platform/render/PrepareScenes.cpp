/*
 * Forwards the scene list at scene start; with no renderer the hint is dropped.
 */
#include "platform/render/PrepareScenes.h"

#include "platform/core/Engine.h"
#include "platform/render/FrameRenderer.h"

namespace sky {

void PrepareScenes::OnSceneStart() {
  if (FrameRenderer* renderer = engine().renderer()) renderer->PrepareScenes(scenes);
}

}  // namespace sky
