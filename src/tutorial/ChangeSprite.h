#pragma once
// Gives a background image of the run the city theme chosen for the run:
// the image named "BG_4" is tinted, every other one shows its theme's
// picture. Theme 1 is the scene's own look; the tutorial keeps it always.

#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace sky {

class Manger;

class ChangeSprite : public Component {
 public:
  PictureRef City2;  // set in the scene: this image for themes 2 and 3
  PictureRef City3;
  sky::Manger* Manger = nullptr;

  // After the run manager's set-up has chosen the theme.
  void OnSceneStart() override;
};

}  // namespace sky
