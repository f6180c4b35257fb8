/*
 * Makes the drawing components known by name to a TypeRegistry. One function goes through the
 * types in turn: Add takes the class and a string for it, and the calls chained on its result pair
 * further strings with pointers to that class's members. Field is given data members and Op member
 * functions. A member added to one of these classes stays out of the registry until a line for it
 * is added here.
 */
#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PrepareScenes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Trail.h"

namespace sky {

void RegisterRenderTypes(TypeRegistry& registry) {
  // The compiler checks the member pointer but not the string beside it: renaming a member in its
  // class breaks the build here, while a misspelt string compiles.
  registry.Add<Camera>("Camera")
      .Field("size", &Camera::size)
      .Field("background", &Camera::background)
      .Field("followTag", &Camera::followTag);
  registry.Add<CameraShake>("CameraShake")
      .Field("amplitude", &CameraShake::amplitude)
      .Field("seconds", &CameraShake::seconds);
  // This is the component class; RenderDevice has a method of the same name, kept apart by its
  // class scope.
  registry.Add<PrepareScenes>("PrepareScenes").Field("scenes", &PrepareScenes::scenes);
  // The sortingLayer and sortingOrder strings are spelt alike for sprites, lines, particle effects
  // and trails, so a rename in one chain leaves the other three different.
  registry.Add<SpriteRenderer>("SpriteRenderer")
      .Field("picture", &SpriteRenderer::picture)
      .Field("color", &SpriteRenderer::color)
      .Field("tintShare", &SpriteRenderer::tintShare)
      .Field("size", &SpriteRenderer::size)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingLayer", &SpriteRenderer::sortingLayer)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
  // Swapping two pointers, say &LineRenderer::startWidth and &LineRenderer::endWidth, would still
  // compile, so check each pair by eye.
  registry.Add<LineRenderer>("LineRenderer")
      .Field("points", &LineRenderer::points)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("sortingLayer", &LineRenderer::sortingLayer)
      .Field("sortingOrder", &LineRenderer::sortingOrder);
  registry.Add<ParticleEffect>("ParticleEffect")
      .Field("picture", &ParticleEffect::picture)
      .Field("playOnStart", &ParticleEffect::playOnStart)
      .Field("looping", &ParticleEffect::looping)
      .Field("duration", &ParticleEffect::duration)
      .Field("burst", &ParticleEffect::burst)
      .Field("emitRate", &ParticleEffect::emitRate)
      .Field("lifetime", &ParticleEffect::lifetime)
      .Field("speed", &ParticleEffect::speed)
      .Field("direction", &ParticleEffect::direction)
      .Field("spread", &ParticleEffect::spread)
      .Field("gravity", &ParticleEffect::gravity)
      .Field("startSize", &ParticleEffect::startSize)
      .Field("endSize", &ParticleEffect::endSize)
      .Field("startColor", &ParticleEffect::startColor)
      .Field("endColor", &ParticleEffect::endColor)
      .Field("maxParticles", &ParticleEffect::maxParticles)
      .Field("sortingLayer", &ParticleEffect::sortingLayer)
      .Field("sortingOrder", &ParticleEffect::sortingOrder)
      .Op("Play", &ParticleEffect::Play)
      .Op("Stop", &ParticleEffect::Stop)
      .Op("Clear", &ParticleEffect::Clear);
  registry.Add<Trail>("Trail")
      .Field("time", &Trail::time)
      .Field("startWidth", &Trail::startWidth)
      .Field("endWidth", &Trail::endWidth)
      .Field("startColor", &Trail::startColor)
      .Field("endColor", &Trail::endColor)
      .Field("minVertexDistance", &Trail::minVertexDistance)
      .Field("sortingLayer", &Trail::sortingLayer)
      .Field("sortingOrder", &Trail::sortingOrder)
      .Op("Clear", &Trail::Clear);
}

}  // namespace sky
