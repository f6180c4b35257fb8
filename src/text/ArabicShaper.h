#pragma once
// Arabic text made ready for drawing: logical-order UTF-8 in, joined
// presentation forms in display order out. The interface text draws the
// result left to right as it is, with no shaping or reordering of its own.

#include <string>
#include <string_view>

namespace sky {

class ArabicShaper {
 public:
  // Joins the letters (lam-alef ligatures included) and puts the text in
  // display order as an Arabic paragraph; every line is its own paragraph.
  // Kept vowel marks come just before their letter, for drawing with no mark
  // positioning. Without showTashkeel they are dropped. With useHinduDigits
  // every digit becomes U+0660..U+0669, also in a text of digits alone ("123",
  // "(5)"), except those that follow a Latin word, as in "Skyswing 2". A text
  // with no right-to-left character keeps its order and all but its digits.
  static std::string Shape(std::string_view utf8, bool showTashkeel, bool useHinduDigits);

  // The short form: no vowel marks, Hindu digits.
  static std::string Shape(std::string_view utf8) { return Shape(utf8, false, true); }
};

}  // namespace sky
