/*
 * Turns the interface's drawing calls into render device calls. Rectangles, alignments and effects
 * are converted to the device's own types, pictures are looked up by name on each draw, and each
 * text goes over with a style built for that call. The painter holds only a reference, so the
 * device must outlive it.
 */
#include "platform/ui/DevicePainter.h"

#include <cmath>

#include "platform/render/RenderDevice.h"

namespace sky {

namespace {
Rect ToDevice(const UiRect& r) { return {r.x, r.y, r.width, r.height}; }

// Center leaves the switch by break, so a value outside the enum also ends up centred.
HAlign ToDevice(HorizontalAlign a) {
  switch (a) {
    case HorizontalAlign::Left: return HAlign::Left;
    case HorizontalAlign::Right: return HAlign::Right;
    case HorizontalAlign::Center: break;
  }
  return HAlign::Center;
}

VAlign ToDevice(VerticalAlign a) {
  switch (a) {
    case VerticalAlign::Top: return VAlign::Top;
    case VerticalAlign::Bottom: return VAlign::Bottom;
    case VerticalAlign::Middle: break;
  }
  return VAlign::Middle;
}

TextEffect ToDevice(UiTextEffect e) {
  switch (e) {
    case UiTextEffect::Outline: return TextEffect::Outline;
    case UiTextEffect::Shadow: return TextEffect::Shadow;
    case UiTextEffect::None: break;
  }
  return TextEffect::None;
}
}  // namespace

void DevicePainter::FillRect(const UiRect& rect, Color color) { device_.FillRect(ToDevice(rect), color); }

void DevicePainter::DrawPicture(const PictureRef& picture, const UiRect& uv, const UiRect& rect, Color color) {
  // The rectangle and uv are already cut to the fill amount.
  device_.DrawImage(device_.Texture(picture.name), ToDevice(rect), color, 1, FillMethod::Horizontal, ToDevice(uv));
}

void DevicePainter::DrawText(const UiTextDraw& text) {
  TextStyle style;
  // A null font becomes an empty name.
  style.font = text.font ? std::string_view(text.font->name) : std::string_view();
  style.sizePx = text.pixelSize;
  style.color = text.color;
  style.hAlign = ToDevice(HorizontalOf(text.alignment));
  style.vAlign = ToDevice(VerticalOf(text.alignment));
  // The wrap width is in whole pixels: a box 200.6 wide wraps at 201, and 0 is passed when
  // wrapping is off.
  style.wrapWidthPx = text.wrap ? static_cast<int>(std::lround(text.box.width)) : 0;
  style.effect = ToDevice(text.effect);
  style.effectColor = text.effectColor;
  style.effectPx = text.effectPx;
  device_.DrawText(text.text, ToDevice(text.box), style);
}

}  // namespace sky
