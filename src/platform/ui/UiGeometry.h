#pragma once
// The small pieces of arithmetic the widgets draw with, kept apart from the
// components so they are checked without a window.

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace sky {

// The part of a picture to draw (fractions of its width and height, from
// its bottom-left corner) and where to draw it on screen.
struct UiQuad {
  UiRect uv{0, 0, 1, 1};
  UiRect screen;
};

// A progress bar's image filled from the left: `amount` of the rectangle and
// the same share of the picture, so the picture is cut, not squeezed.
// Amounts outside 0..1 (or not a number) are held to the nearest end.
UiQuad FillFromLeft(const UiRect& rect, float amount);

// How a held button is drawn: shrunk about its centre to this share, its
// contents with it.
inline constexpr float kPressedIn = 0.92f;
UiPlacement PressedIn(const UiPlacement& at);

// Channel by channel, as a tint multiplies a colour.
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace sky
