#pragma once
// The interface's image ("Image" in scene files): a picture stretched over
// its object's rectangle, tinted by `color`; with
// no picture, a rectangle of that colour. `fillAmount` below 1 shows only
// the left part of it, for progress bars.

#include "platform/anim/Pictured.h"
#include "platform/core/Assets.h"
#include "platform/ui/Graphic.h"

namespace sky {

class UiImage : public Graphic, public Pictured {
 public:
  // --- set in scene files ---
  PictureRef picture;
  // Drawn instead of `picture` while set (a changed look chosen by code,
  // such as the selected character's portrait); clear it to go back.
  PictureRef overridePicture;
  float fillAmount = 1;  // 0..1, from the left

  void OnCreate() override;
  // An animator's frames change `picture` (an override still wins).
  PictureRef& AnimatedPicture() override { return picture; }
  // The picture drawn now: a button's pressed picture, else the override,
  // else the picture.
  const PictureRef& shownPicture(const ButtonLook& look) const;
  void Draw(UiPainter& painter, const UiPlacement& at, const ButtonLook& look) const override;
};

}  // namespace sky
