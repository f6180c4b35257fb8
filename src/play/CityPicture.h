#pragma once
// A building's picture that follows the run's city theme: its windows dark
// by day, partly lit at dusk, mostly lit at night. `City2` and `City3`
// replace the picture the template gives (theme 1) for themes 2 and 3; the
// tutorial keeps theme 1, as its backgrounds do.
//
// The picture is chosen as the building is made, so a tower laid during the
// run is drawn right from its first frame, and once more at scene start,
// when a freshly loaded scene's run manager has chosen the theme. The theme
// holds for the whole scene (a continue or retry loads the scene again), so
// a shelved tower laid again already shows it; `Show` picks again whenever
// called. Nothing runs per frame.

#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace sky {

class CityPicture : public Component {
 public:
  PictureRef City2;  // set in the template: this part's picture at dusk
  PictureRef City3;  // and at night

  void OnCreate() override { Show(); }
  void OnSceneStart() override { Show(); }

  // Gives the sprite on this object the picture of the run's theme (the
  // template's own without a run manager, or in the tutorial).
  void Show();

 private:
  PictureRef own_;  // the template's picture, theme 1
  bool tookOwn_ = false;
};

}  // namespace sky
