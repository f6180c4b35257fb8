#include "shell/Loading.h"

#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"
#include "shell/AdsManger.h"

namespace sky {
namespace {

AdsManger& Facade() {
  return Require(AdsManger::instance,
                 "AdsManger (the ads facade; its object must exist before the Loading scene starts)");
}

}  // namespace

void Loading::OnSceneStart() {
  // Game time: with the question open the scale is 0, so this waits for the answer.
  Invoke("GoToHome", 0.5f);
  if (SaveLoad::GetBool("AdAsked")) {
    Facade().Init();
    return;
  }
  Require(AskAds, "AskAds (the question panel)").SetActive(true);
  engine().time().SetTimeScale(0);
}

void Loading::PersonilizeAds(bool value) {
  if (AskAds) AskAds->SetActive(false);
  engine().time().SetTimeScale(1);
  SaveLoad::SetBool("GDPR", value);
  SaveLoad::SetBool("AdAsked", true);
  Facade().Init();
}

void Loading::GoToHome() { engine().LoadScene("Home"); }

}  // namespace sky
