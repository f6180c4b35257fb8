#pragma once
// A picture (or, without one, a filled box) drawn at its object's position,
// rotation and scale, tinted, optionally flipped.

#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class SpriteRenderer : public Component {
 public:
  // --- set in scene files ---
  PictureRef picture;      // none: a filled box of `size`
  Color color;             // tint, multiplied with the picture
  // How much of the tint's colour the picture takes, 0 to 1 (its alpha is
  // always taken whole). Below 1 the tint acts as a light falling on the
  // picture: the picture's own colours stay readable under a strong tint.
  float tintShare = 1;
  Vec2 size{1, 1};         // world units before the object's scale
  bool flipX = false, flipY = false;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
};

}  // namespace sky
