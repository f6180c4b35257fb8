/*
 * Binds the component types to the text names by which data refers to them, each listed field
 * through a member pointer. The names are separate strings, so renaming a C++ member leaves
 * existing data valid, while changing a string breaks the data that uses it.
 */
#include "tutorial/TutorialTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Trail.h"
#include "platform/ui/Text.h"
#include "play/ThePlayer.h"
#include "tutorial/ChangeSprite.h"
#include "tutorial/FirstHint.h"
#include "tutorial/ParticleSorter.h"
#include "tutorial/RewardFx.h"
#include "tutorial/Tutor.h"
#include "tutorial/destroyAfter.h"

namespace sky {

void RegisterTutorialTypes(TypeRegistry& registry) {
  registry.Add<ChangeSprite>("ChangeSprite").Field("City2", &ChangeSprite::City2).Field("City3", &ChangeSprite::City3);
  registry.Add<ParticleSorter>("ParticleSorter")
      .Field("Layer", &ParticleSorter::Layer)
      .Field("Sort", &ParticleSorter::Sort)
      .Field("Trail", &ParticleSorter::Trail);
  registry.Add<FirstHint>("FirstHint");
  // The two Ops expose methods by name, next to the fields; the piece pool and random seed stay
  // private to the component.
  registry.Add<RewardFx>("RewardFx")
      .Field("CoinTarget", &RewardFx::CoinTarget)
      .Field("CoinPicture", &RewardFx::CoinPicture)
      .Op("FlyCoins", &RewardFx::FlyCoins)
      .Op("Confetti", &RewardFx::Confetti);
  registry.Add<destroyAfter>("destroyAfter").Field("After", &destroyAfter::After);
  // ThePlayer can be set from data, but OnSceneStart overwrites it with the character found by
  // tag.
  registry.Add<Tutor>("Tutor")
      .Field("Score", &Tutor::Score)
      .Field("ThePlayer", &Tutor::ThePlayer)
      .Field("Hand1", &Tutor::Hand1)
      .Field("Hand2", &Tutor::Hand2)
      .Field("WebTutor", &Tutor::WebTutor)
      .Field("TutorWebLine", &Tutor::TutorWebLine)
      .Field("How", &Tutor::How)
      .Field("speed", &Tutor::speed);
}

}  // namespace sky
