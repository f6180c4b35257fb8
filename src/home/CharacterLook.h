#pragma once
// What makes one character template look like itself: the colours of its
// body parts and of its web. The nine bought characters are the first
// character's template plus this component (and a trail, and their own
// decorations), so the first character's handling carries to every one.

#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class CharacterLook : public Component {
 public:
  // --- set in template files ---
  // Parts[i] is "." for the character's own sprite or the name of a direct
  // child; it is painted Colors[i].
  std::vector<std::string> Parts;
  std::vector<Color> Colors;
  Color WebStart, WebEnd;  // the web line ("Web" child)
  // The character's own pictures, given to its own sprite; the animator's
  // poses add their names to it ("Figure3" then "Figure3Swing"). None: the
  // template's picture stays.
  PictureRef Figure;

  // Before the character's own scene start, so the run sees the look.
  void OnCreate() override;
};

}  // namespace sky
