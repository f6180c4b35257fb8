#pragma once
// Something whose picture an animator's frames can change besides a
// SpriteRenderer: an interface widget that derives from this (as well as
// from Component) shows the frames of the Animator on its object.

#include "platform/core/Assets.h"

namespace sky {

class Pictured {
 public:
  // The picture the widget draws; the animator writes its frames here.
  virtual PictureRef& AnimatedPicture() = 0;

 protected:
  ~Pictured() = default;
};

}  // namespace sky
