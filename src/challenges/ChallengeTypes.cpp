/*
 * Makes DailyChalenge known to the type registry under its class name, with its target tables and
 * name lists bound as fields and LevelRequare as an operation.
 */
#include "challenges/ChallengeTypes.h"

#include "challenges/DailyChalenge.h"
#include "platform/core/TypeRegistry.h"

namespace sky {

void RegisterChallengeTypes(TypeRegistry& registry) {
  // Level, ChalengGroup and the current targets are left out because SetUp and LevelRequare work
  // them out from the stored level.
  registry.Add<DailyChalenge>("DailyChalenge")
      .Field("GetTotalScore", &DailyChalenge::GetTotalScore)
      .Field("linkToTheSameTower3Time", &DailyChalenge::linkToTheSameTower3Time)
      .Field("GetScoreIn1Try", &DailyChalenge::GetScoreIn1Try)
      .Field("Skip2Tower", &DailyChalenge::Skip2Tower)
      .Field("Skip3Tower", &DailyChalenge::Skip3Tower)
      .Field("JumpOverTheTower", &DailyChalenge::JumpOverTheTower)
      .Field("LinkToCenter", &DailyChalenge::LinkToCenter)
      .Field("OutOfTheScreen", &DailyChalenge::OutOfTheScreen)
      .Field("LinkToEdge", &DailyChalenge::LinkToEdge)
      .Field("ChalengeNameEng", &DailyChalenge::ChalengeNameEng)
      .Field("ChalengeNameAr", &DailyChalenge::ChalengeNameAr)
      .Op("LevelRequare", &DailyChalenge::LevelRequare);
}

}  // namespace sky
