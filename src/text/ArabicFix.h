#pragma once
// The game's one-call shaping of an Arabic label set from code.

#include <string>
#include <string_view>

namespace sky {

class ArabicFix {
 public:
  // Txt shaped with its vowel marks kept and Hindu digits.
  static std::string Fix(std::string_view txt);
};

}  // namespace sky
