#pragma once
// What a canvas asks of the drawing layer, in screen pixels from the
// bottom-left corner. The render device implements it for real frames;
// tests record the calls.

#include <string_view>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiRect.h"

namespace sky {

enum class UiTextEffect { None, Outline, Shadow };

struct UiTextDraw {
  std::string_view text;
  const FontRef* font = nullptr;  // empty name: the default font
  int pixelSize = 0;              // already scaled to the screen
  Color color;
  UiRect box;                     // the text's rectangle
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;               // break lines at the box's width
  UiTextEffect effect = UiTextEffect::None;
  Color effectColor{0, 0, 0, 1};
  int effectPx = 2;               // outline thickness, or shadow offset right and down
};

class UiPainter {
 public:
  virtual ~UiPainter() = default;
  virtual void FillRect(const UiRect& rect, Color color) = 0;
  // `uv` is the part of the picture (fractions, from its bottom-left).
  virtual void DrawPicture(const PictureRef& picture, const UiRect& uv, const UiRect& rect, Color color) = 0;
  virtual void DrawText(const UiTextDraw& text) = 0;
};

}  // namespace sky
