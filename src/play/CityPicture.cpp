/*
 * Swaps the sprite's picture to suit the run's theme, keeping the original to return to.
 */
#include "play/CityPicture.h"

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "run/Manger.h"

namespace sky {

void CityPicture::Show() {
  auto* sprite = gameObject().GetComponent<SpriteRenderer>();
  if (!sprite) return;
  // Taken on the first call only, since later the sprite may already hold City2 or City3.
  if (!tookOwn_) {
    own_ = sprite->picture;
    tookOwn_ = true;
  }
  int city = 1;
  if (GameObject* m = engine().Find("Manger")) {
    if (const Manger* manager = m->GetComponent<Manger>(); manager && !manager->Tranning) city = manager->CityChanger;
  }
  const PictureRef& wanted = city == 3 && !City3.empty() ? City3 : city == 2 && !City2.empty() ? City2 : own_;
  if (!(sprite->picture == wanted)) sprite->picture = wanted;
}

}  // namespace sky
