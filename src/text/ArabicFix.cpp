/*
 * Forwards to ArabicShaper::Shape, whose own short form would drop the vowel marks.
 */
#include "text/ArabicFix.h"

#include "text/ArabicShaper.h"

namespace sky {

std::string ArabicFix::Fix(std::string_view txt) {
  return ArabicShaper::Shape(txt, /*showTashkeel=*/true, /*useHinduDigits=*/true);
}

}  // namespace sky
