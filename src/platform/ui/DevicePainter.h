#pragma once
// The interface's painter over the render device: rectangles, pictures by
// name (cut for fill amounts) and texts through the device's text cache.

#include "platform/ui/UiPainter.h"

namespace sky {

class RenderDevice;

class DevicePainter final : public UiPainter {
 public:
  explicit DevicePainter(RenderDevice& device) : device_(device) {}
  void FillRect(const UiRect& rect, Color color) override;
  void DrawPicture(const PictureRef& picture, const UiRect& uv, const UiRect& rect, Color color) override;
  void DrawText(const UiTextDraw& text) override;

 private:
  RenderDevice& device_;
};

}  // namespace sky
