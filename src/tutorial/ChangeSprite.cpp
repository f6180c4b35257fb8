/*
 * Looks up the run manager and, outside the tutorial, recolours or replaces the background
 * according to CityChanger.
 */
#include "tutorial/ChangeSprite.h"

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "run/Manger.h"

namespace sky {

void ChangeSprite::OnSceneStart() {
  SpriteRenderer* sprite = gameObject().GetComponent<SpriteRenderer>();
  GameObject* m = engine().Find("Manger");
  // The member Manger hides the class of the same name here, hence the sky:: prefix.
  Manger = m ? m->GetComponent<sky::Manger>() : nullptr;
  sky::Manger& manager = Require(Manger, "Manger (run manager)");
  if (manager.Tranning) return;
  bool tinted = gameObject().name() == "BG_4";
  SpriteRenderer& s = Require(sprite, "SpriteRenderer on the background image");
  // Any value other than 3 or 2 leaves the sprite untouched.
  if (manager.CityChanger == 3) {
    if (tinted) s.color = Color::FromBytes(66, 114, 165);
    else s.picture = City3;
  } else if (manager.CityChanger == 2) {
    if (tinted) s.color = Color::FromBytes(221, 171, 124);
    else s.picture = City2;
  }
}

}  // namespace sky
