#pragma once
// A painter that keeps every call, for checking what a canvas draws.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiPainter.h"

namespace sky {

struct PaintCall {
  enum Kind { Fill, Picture, Text } kind;
  UiRect rect;
  Color color;
  UiRect uv;            // pictures
  std::string picture;  // pictures
  UiTextDraw text;      // texts; its text view points into `content`
  std::string content;
};

class RecordingPainter final : public UiPainter {
 public:
  std::vector<PaintCall> calls;

  void FillRect(const UiRect& rect, Color color) override { calls.push_back({PaintCall::Fill, rect, color, {}, {}, {}, {}}); }
  void DrawPicture(const PictureRef& picture, const UiRect& uv, const UiRect& rect, Color color) override {
    calls.push_back({PaintCall::Picture, rect, color, uv, picture.name, {}, {}});
  }
  void DrawText(const UiTextDraw& text) override {
    calls.push_back({PaintCall::Text, text.box, text.color, {}, {}, text, std::string(text.text)});
    calls.back().text.text = {};
  }
};

inline void ExpectNear(const UiRect& a, const UiRect& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.width, b.width, eps);
  EXPECT_NEAR(a.height, b.height, eps);
}

}  // namespace sky
