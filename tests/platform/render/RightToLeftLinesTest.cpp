// Wrapped right-to-left labels break into lines in reading order: the words
// read first are on the first line.

#include "platform/render/RightToLeftLines.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

// Ten pixels a character.
int Width(std::string_view s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n * 10;
}

TEST(RightToLeftLines, BreakInReadingOrder) {
  struct Case {
    const char* what;
    std::string text;  // in display order
    int maxWidth;
    std::string lines;
  } cases[] = {
      // "one two three four", shown right to left: one is at the right.
      {"Arabic words two a line", "أربعة ثلاثة اثنان واحد", 110, "اثنان واحد\nأربعة ثلاثة"},
      {"one a line", "أربعة ثلاثة اثنان واحد", 50, "واحد\nاثنان\nثلاثة\nأربعة"},
      {"a word wider than the line", "قصيرة طويييييييلة", 60, "طويييييييلة\nقصيرة"},
      // Latin words and the number after them read left to right inside.
      {"a Latin run stays whole", "Skyswing 2 العب", 100, "العب\nSkyswing 2"},
      {"a Latin run split in its own order", "one two three واحد", 100, "one واحد\ntwo three"},
      {"lines of their own break each", "ب أ\nد ج", 20, "أ\nب\nج\nد"},
      // Lines that fit, and lines with nothing right to left, stay as they are.
      {"a line that fits", "ثلاثة  اثنان واحد", 200, "ثلاثة  اثنان واحد"},
      {"Latin only", "one two three four", 50, "one two three four"},
      {"empty", "", 50, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BreakRightToLeftLines(c.text, c.maxWidth, Width), c.lines);
  }
}

TEST(RightToLeftLines, KnowsRightToLeftText) {
  EXPECT_TRUE(HasRightToLeft("abc \xD8\xB9"));         // an Arabic letter
  EXPECT_TRUE(HasRightToLeft("\xEF\xBB\xB7"));         // a presentation form
  EXPECT_TRUE(HasRightToLeft("\xD9\xA1\xD9\xA2"));     // Eastern digits
  EXPECT_FALSE(HasRightToLeft("Caf\xC3\xA9 12 \xF0\x9F\x8E\xAE"));
  EXPECT_FALSE(HasRightToLeft("\xFF\xD8"));            // malformed bytes
}

}  // namespace
}  // namespace sky
