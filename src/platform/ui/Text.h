#pragma once
// A line or block of text in its object's rectangle. Sizes are reference
// pixels of the 1920x1080 canvas. The drawing layer keeps each rendered
// text and renders it again only when the content, font or pixel size
// changes, so setting `text` every frame to the same value costs nothing.

#include <string>

#include "platform/core/Assets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace sky {

class Text : public Graphic {
 public:
  // --- set in scene files ---
  std::string text;
  FontRef font;  // empty: the default font
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  // break lines at the rectangle's width
  // For legibility over busy backgrounds: an outline effectSize thick, or a
  // shadow effectSize right and down, in effectColor (its alpha multiplied
  // by the text's own, so a fading text fades whole). Outline wins when
  // both are set.
  bool outline = false;
  bool shadow = false;
  Color effectColor{0, 0, 0, 0.5f};
  float effectSize = 2;  // reference pixels

  // Texts catch no presses unless asked: a label's rectangle is often wider
  // than its letters and would shadow the buttons next to it.
  Text() { raycastTarget = false; }

  void OnCreate() override;
  void Draw(UiPainter& painter, const UiPlacement& at, const ButtonLook& look) const override;

  // The alignment drawn with: a value out of range reads as middle-centre.
  TextAnchor effectiveAlignment() const { return IsValid(alignment) ? alignment : TextAnchor::MiddleCenter; }
};

}  // namespace sky
