/*
 * Drifts the layer against the character's horizontal motion, through references looked up once at
 * scene start.
 */
#include "play/BackgroundMove.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/time/Time.h"
#include "play/ThePlayer.h"

namespace sky {

void BackgroundMove::OnSceneStart() {
  GameObject* character = engine().FindWithTag("Player");
  if (character) {
    ThePlayer = character->GetComponent<sky::ThePlayer>();
    Player = character->GetComponent<Body>();
  }
  if (!Img1) Log("err");
  if (!Img2) Log("err");
}

void BackgroundMove::OnFrame() {
  if (!Require(ThePlayer, "the character controller").FirstTuch) return;
  float vx = Require(Player, "the character's body").velocity().x;
  // At a speed of 10 and MoveSpeed 0.1 the layer moves back 1 unit a second.
  transform().Translate({-(vx * MoveSpeed * engine().time().deltaTime()), 0, 0});
}

void BackgroundMove::SheftImg(GameObject& Img) {
  Vec3 p = Img.transform().position();
  // With ImgLong 40, an image at x = 0 lands at 80, beyond its neighbour at 40.
  Img.transform().SetPosition({p.x + ImgLong * 2, p.y, 0});
}

}  // namespace sky
