#pragma once
// Where a text sits in its rectangle. Written in scene files as the number
// of the entry: 0 top-left ... 4 middle-centre ... 8 bottom-right, row by
// row from the top, the order interface editors use.

namespace sky {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

constexpr HorizontalAlign HorizontalOf(TextAnchor a) { return static_cast<HorizontalAlign>(static_cast<int>(a) % 3); }
constexpr VerticalAlign VerticalOf(TextAnchor a) { return static_cast<VerticalAlign>(static_cast<int>(a) / 3); }
constexpr bool IsValid(TextAnchor a) { return static_cast<int>(a) >= 0 && static_cast<int>(a) <= 8; }

}  // namespace sky
