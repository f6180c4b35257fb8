/*
 * Copies the layer and order to the particles and the trail, whichever of them exist.
 */
#include "tutorial/ParticleSorter.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Trail.h"

namespace sky {

void ParticleSorter::OnCreate() {
  Rend = gameObject().GetComponent<ParticleEffect>();
  if (Rend) {
    Rend->sortingLayer = Layer;
    Rend->sortingOrder = Sort;
  }
  if (Trail) {
    Trail->sortingLayer = Layer;
    // With Sort 5, the particles get 5 and the trail 4.
    Trail->sortingOrder = Sort - 1;
  }
}

}  // namespace sky
