#include "tutorial/TutorialTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Trail.h"
#include "tutorial/ChangeSprite.h"
#include "tutorial/ParticleSorter.h"
#include "tutorial/destroyAfter.h"

namespace sky {

void RegisterTutorialTypes(TypeRegistry& registry) {
  registry.Add<ChangeSprite>("ChangeSprite").Field("City2", &ChangeSprite::City2).Field("City3", &ChangeSprite::City3);
  registry.Add<ParticleSorter>("ParticleSorter")
      .Field("Layer", &ParticleSorter::Layer)
      .Field("Sort", &ParticleSorter::Sort)
      .Field("Trail", &ParticleSorter::Trail);
  registry.Add<destroyAfter>("destroyAfter").Field("After", &destroyAfter::After);
}

}  // namespace sky
