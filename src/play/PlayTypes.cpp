#include "play/PlayTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/LineRenderer.h"
#include "play/BackgroundMove.h"
#include "play/CityPicture.h"
#include "play/ThePlayer.h"
#include "play/OutofTheScreen.h"
#include "play/TowerScript.h"
#include "play/TowerTrigger.h"
#include "play/flowPlayer.h"

namespace sky {

void RegisterPlayTypes(TypeRegistry& registry) {
  // What the character's template sets; the rest is the controller's own state.
  registry.Add<ThePlayer>("ThePlayer")
      .Field("WebLine", &ThePlayer::WebLine)
      .Field("Maxlong", &ThePlayer::Maxlong)
      .Field("MaxSpeed", &ThePlayer::MaxSpeed)
      .Field("MinSpeed", &ThePlayer::MinSpeed)
      .Field("Accelration", &ThePlayer::Accelration)
      .Field("HitPrefab", &ThePlayer::HitPrefab)
      // The hand the web leaves from, for a figure drawn at another size.
      .Field("Adds", &ThePlayer::Adds)
      .Op("Killed", &ThePlayer::Killed)
      .Op("ConPanel", &ThePlayer::ConPanel)
      .Op("WebLineFalse", &ThePlayer::WebLineFalse)
      .Op("EndPanel", &ThePlayer::EndPanel);
  registry.Add<TowerScript>("TowerScript")
      .Field("Num", &TowerScript::Num)
      .Field("older", &TowerScript::older)  // set on buildings that never ask for a successor
      .Op("Crossed", &TowerScript::Crossed)
      .Op("NewTower", &TowerScript::NewTower)
      .Op("Reuse", &TowerScript::Reuse);
  registry.Add<TowerTrigger>("TowerTrigger").Field("ToSeelf", &TowerTrigger::ToSeelf);
  registry.Add<OutofTheScreen>("OutofTheScreen");
  registry.Add<flowPlayer>("flowPlayer").Field("Add", &flowPlayer::Add);
  registry.Add<BackgroundMove>("BackgroundMove")
      .Field("MoveSpeed", &BackgroundMove::MoveSpeed)
      .Field("Img1", &BackgroundMove::Img1)
      .Field("Img2", &BackgroundMove::Img2)
      .Field("ImgLong", &BackgroundMove::ImgLong);
  registry.Add<CityPicture>("CityPicture").Field("City2", &CityPicture::City2).Field("City3", &CityPicture::City3);
}

}  // namespace sky
