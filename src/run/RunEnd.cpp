// The end of a run: the continue offer, continuing by video or gem, the end
// panel with the best score, the interstitial rhythm, retry, the rating
// request and sharing the best score.
#include <string>

#include "game/BuildSettings.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/Manger.h"
#include "shell/AdsManger.h"

namespace sky {
namespace {

// A missing widget is logged by name and the step goes on: the end of a run
// is never left half done for a picture the scene forgot.
void ShowWidget(GameObject* o, bool shown, const char* what) {
  if (o) o->SetActive(shown);
  else Log("missing object: ", what);
}

void ShowNumber(Text* t, int value, const char* what) {
  if (t) t->text = std::to_string(value);
  else Log("missing object: ", what);
}

}  // namespace

sky::AdsManger* Manger::Ads() const {
  // The facade found at set-up, or the live one: without any, nothing is loaded.
  if (AdsManger && !AdsManger->destroying()) return AdsManger;
  return sky::AdsManger::instance;
}

bool Manger::VideoCached() const {
  sky::AdsManger* ads = Ads();
  return ads && ads->isVideoCached();
}

bool Manger::InterstitialCached() const {
  sky::AdsManger* ads = Ads();
  return ads && ads->isIntCached();
}

void Manger::DoContinue() {
  // Scheduled first: whatever fails below, the offer still ends and the game
  // is never left at a third of its speed.
  Invoke("EndGame", kOfferLength);
  engine().time().SetTimeScale(kOfferTimeScale);
  ShowWidget(ContPanel, true, "ContPanel");
  if (SaveLoad::GetInt(keys::Contined) <= kVideoContinues) ShowWidget(WatchButton, VideoCached(), "WatchButton");
}

void Manger::EndGame() {
  if (GmaeEnd) return;
  // What must outlive the scene is stored before any widget is touched, in
  // one write of the store file.
  GmaeEnd = true;
  const bool newBest = Score > BestScore;
  {
    SaveLoad::Batch batch;
    SaveLoad::SetInt(keys::Score2Cont, 0);
    SaveLoad::SetInt(keys::Contined, 1);
    SaveLoad::SetInt(keys::RateScore, SaveLoad::GetInt(keys::RateScore) + Score);
    if (newBest) SaveLoad::SetInt(keys::BestScore, Score);
    AddRunToTotalScore();
    if (InterstitialCached() && SaveLoad::GetInt(keys::AdsCounter) >= kRunsBetweenAds) ShowAds();
    else SaveLoad::SetInt(keys::AdsCounter, SaveLoad::GetInt(keys::AdsCounter) + 1);
  }
  if (newBest) EngineAnalytics().Send("gameOver", {{"HighScore", Score}});

  ShowWidget(RankChalenge, true, "RankChalenge");
  const bool cached = VideoCached();
  for (Button* b : ChalengRewarded)
    if (b) b->interactable = cached;
  ShowWidget(ContPanel, false, "ContPanel");
  ShowWidget(EndPanel, true, "EndPanel");
  ShowNumber(EndScore, Score, "EndScore");
  ShowNumber(EndBest, newBest ? Score : BestScore, "EndBest");
  if (newBest) ShowWidget(HighScore, true, "HighScore");
  ShowWidget(HighScoreTXT, newBest, "HighScoreTXT");
  ShowWidget(ScoreTXT, !newBest, "ScoreTXT");
}

void Manger::ShowAds() {
  SaveLoad::SetInt(keys::AdsCounter, 0);
  if (sky::AdsManger* ads = Ads()) ads->showInterstitial();
}

void Manger::Continue() {
  SaveLoad::Batch batch;
  SaveLoad::SetInt(keys::Contined, SaveLoad::GetInt(keys::Contined) + 1);
  TryNum = 0;
  engine().time().SetTimeScale(1);
  CancelInvoke();
  SaveLoad::SetInt(keys::Score2Cont, Score);
  SaveLoad::SetInt(keys::CityChanger, CityChanger);
  AddRunToTotalScore();
  // A continue always reloads: a rating request here would leave the player
  // who paid for it on a dead run, so it waits for the next retry.
  RetryOrRate(false);
}

void Manger::VideoAd() {
  if (!VideoCached()) return;
  SaveLoad::Batch batch;
  CancelInvoke();
  SaveLoad::SetInt(keys::Score2Cont, Score);
  Ads()->showRewardedVideo();
  SaveLoad::SetInt(keys::AdsCounter, 0);
  Continue();
}

void Manger::BayGem() {
  if (Gems < 1) return;
  SaveLoad::Batch batch;
  --Gems;
  SaveLoad::SetInt(keys::Gems, Gems);
  Continue();
}

void Manger::Retry() { RetryOrRate(true); }

void Manger::RetryOrRate(bool mayAskForRating) {
  if (mayAskForRating && SaveLoad::GetInt(keys::RateScore) > kRatingScore && SaveLoad::GetInt(keys::Rated) != 1) {
    ShowWidget(RatePanel, true, "RatePanel");
    SaveLoad::SetInt(keys::RateScore, 0);
    return;
  }
  if (TryNum < kRetriesInARow) {
    SaveLoad::SetInt(keys::TryNum, TryNum + 1);
    engine().LoadScene(engine().activeSceneName());
  } else {
    TryNum = 0;
    SaveLoad::SetInt(keys::TryNum, 0);
  }
}

void Manger::RateTheGame() {
  SaveLoad::SetInt(keys::Rated, 1);
  engine().services().OpenURL(std::string(OnIOS ? BuildSettings::StorePageIOS() : BuildSettings::StorePageAndroid()));
}

void Manger::NotRate() {
  SaveLoad::SetInt(keys::Rated, 1);
  ShowWidget(RatePanel, false, "RatePanel");
}

std::string Manger::ShareText(int bestScore, bool arabic) {
  const std::string best = std::to_string(bestScore);
  const std::string link(BuildSettings::ShareLink());
  if (arabic) return "حصلت على " + best + " في #Skyswing " + "\n" + " " + link;
  return "I've Scored " + best + " in #Skyswing " + "\n" + " " + link;
}

void Manger::Share() {
  ShareSheet = &engine().services();
  message = ShareText(SaveLoad::GetInt(keys::BestScore), SaveLoad::GetInt(keys::IsArabic) == 1);
  ShareSheet->Share(message);
}

}  // namespace sky
