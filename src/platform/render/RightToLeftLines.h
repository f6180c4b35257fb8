#pragma once
// Line breaking for right-to-left labels. An Arabic label reaches the
// drawing layer already shaped and in display order (the Arabic shaper's
// work), so its first words are at the right end of the string. Breaking
// that string left to right, as the font library does, would put the last
// words on the first line. These lines are broken in reading order instead:
// the words are put back in logical order (Latin words and numbers inside
// the label keep their own left-to-right order), filled into lines from the
// first, and each line is laid out in display order again.

#include <functional>
#include <string>
#include <string_view>

namespace sky {

// Whether the text holds a right-to-left character (Hebrew, Arabic, their
// presentation forms, Eastern Arabic digits).
bool HasRightToLeft(std::string_view utf8);

// Every line of `text` (split at '\n') that holds a right-to-left character
// and is wider than maxWidth, by `width`, is broken at spaces as above; the
// others are kept as they are. The lines are joined with '\n'. A word wider
// than maxWidth gets a line of its own.
std::string BreakRightToLeftLines(std::string_view text, int maxWidth,
                                  const std::function<int(std::string_view)>& width);

}  // namespace sky
