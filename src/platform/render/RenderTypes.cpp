#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace sky {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Add<Camera>("Camera").Field("size", &Camera::size).Field("background", &Camera::background);
  registry.Add<SpriteRenderer>("SpriteRenderer")
      .Field("picture", &SpriteRenderer::picture)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingLayer", &SpriteRenderer::sortingLayer)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
  registry.Add<LineRenderer>("LineRenderer")
      .Field("points", &LineRenderer::points)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("sortingLayer", &LineRenderer::sortingLayer)
      .Field("sortingOrder", &LineRenderer::sortingOrder);
}

}  // namespace sky
