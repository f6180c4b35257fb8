/*
 * Ties the names used in scene data and in by-name calls to members of the run components. Each
 * entry pairs a string with a member pointer: the compiler checks the pointer but not the string,
 * so a misspelt name shows up only at run time. No component is built here; the function only
 * fills the registry it is given, which has to happen before that registry is asked for one of
 * these types.
 */
#include "run/RunTypes.h"

#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "run/Counter.h"
#include "run/GemOffer.h"
#include "run/Manger.h"

namespace sky {

// The strings must match their users letter for letter, odd spellings included. EndGame, Setps and
// SmallReading are scheduled through Invoke under exactly these names; without the EndGame entry,
// the offer opened by DoContinue would not time out. Helpers called directly from C++, such as
// RetryOrRate and LaySmallPair, need no entry.
void RegisterRunTypes(TypeRegistry& registry) {
  // What the scene sets, then every operation a button, a delayed call or
  // another component reaches by name.
  registry.Add<Manger>("Manger")
      .Field("Tower", &Manger::Tower)
      .Field("TowerSize", &Manger::TowerSize)
      .Field("BestScoreText", &Manger::BestScoreText)
      .Field("ScoreText", &Manger::ScoreText)
      .Field("PausePanel", &Manger::PausePanel)
      .Field("EndPanel", &Manger::EndPanel)
      .Field("RankChalenge", &Manger::RankChalenge)
      .Field("ChalengPanel", &Manger::ChalengPanel)
      .Field("BounsesTxt", &Manger::BounsesTxt)
      .Field("EndScore", &Manger::EndScore)
      .Field("EndBest", &Manger::EndBest)
      .Field("ContPanel", &Manger::ContPanel)
      .Field("WatchButton", &Manger::WatchButton)
      .Field("RatePanel", &Manger::RatePanel)
      .Field("HighScore", &Manger::HighScore)
      .Field("AllCharacters", &Manger::AllCharacters)
      .Field("OnIOS", &Manger::OnIOS)
      .Field("CityChanger", &Manger::CityChanger)
      .Field("ChalengRewarded", &Manger::ChalengRewarded)
      .Field("ChalengName", &Manger::ChalengName)
      .Field("ChalengValue", &Manger::ChalengValue)
      .Field("Done", &Manger::Done)
      .Field("CompliteChalengeAnimator", &Manger::CompliteChalengeAnimator)
      .Field("RankAnimator", &Manger::RankAnimator)
      .Field("CoinsTxt", &Manger::CoinsTxt)
      .Field("GemsTxt", &Manger::GemsTxt)
      .Field("Tranning", &Manger::Tranning)
      .Field("HighScoreTXT", &Manger::HighScoreTXT)
      .Field("ScoreTXT", &Manger::ScoreTXT)
      .Field("ArFont", &Manger::ArFont)
      .Op("UpdateUi", &Manger::UpdateUi)
      .Op("Pause", &Manger::Pause)
      .Op("RankCloser", &Manger::RankCloser)
      .Op("Setps", &Manger::Setps)
      .Op("SmallReading", &Manger::SmallReading)
      .Op("AddScore", &Manger::AddScore)
      .Op("AddCoin", &Manger::AddCoin)
      .Op("GetCoins", &Manger::GetCoins)
      .Op("LevelUp", &Manger::LevelUp)
      .Op("CheckLevelUp", &Manger::CheckLevelUp)
      .Op("ChalengeComplitedUi", &Manger::ChalengeComplitedUi)
      .Op("PassTheChalenge", &Manger::PassTheChalenge)
      .Op("DoContinue", &Manger::DoContinue)
      .Op("EndGame", &Manger::EndGame)
      .Op("VideoAd", &Manger::VideoAd)
      .Op("BayGem", &Manger::BayGem)
      .Op("Continue", &Manger::Continue)
      .Op("Retry", &Manger::Retry)
      .Op("ShowAds", &Manger::ShowAds)
      .Op("RateTheGame", &Manger::RateTheGame)
      .Op("NotRate", &Manger::NotRate)
      .Op("Share", &Manger::Share);
  // Registered by type name alone: no field for a scene to set and no operation to call by name.
  registry.Add<Counter>("Counter");
  // Fields only; a by-name call to GemOffer would need an Op here.
  registry.Add<GemOffer>("GemOffer").Field("Offer", &GemOffer::Offer).Field("CountTxt", &GemOffer::CountTxt);
}

}  // namespace sky
