#include "text/ArabicShaper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RightToLeftLines.h"
#include "text/ArabicFix.h"

namespace sky {
namespace {

// The shaper writes valid UTF-8 only; anything else shows up as U+FFFD here.
std::u32string CodePoints(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    out.push_back(c);
    i += 1 + extra;
  }
  return out;
}

std::string Hex(const std::u32string& s) {
  std::string out;
  char buf[12];
  for (char32_t c : s) {
    std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}

struct Case {
  const char* name;
  std::string_view input;
  bool showTashkeel;
  bool useHinduDigits;
  std::u32string expected;  // display order, left to right
};

// Expected forms, worked out by hand from each letter's joining type:
// a letter takes its initial, medial or final form by whether its
// neighbours join towards it; alef, dal, reh, waw, teh marbuta and alef
// maksura join only to the letter before them. Lam followed by alef becomes
// one ligature. Every line is then written out left to right, which for an
// Arabic paragraph is the last word first.
const Case kCases[] = {
    {"HintHold", "ضغط مستمر لإطلاق الحبل", true, true,
     {0xFEDE, 0xFE92, 0xFEA4, 0xFEDF, 0xFE8D,  // الحبل: lam fin, beh med, hah med, lam ini, alef iso
      0x20,
      0xFED5, 0xFEFC, 0xFEC3, 0xFEF9,  // لإطلاق: qaf iso, lam-alef fin, tah ini, lam-alef-hamza-below iso
      0x20,
      0xFEAE, 0xFEE4, 0xFE98, 0xFEB4, 0xFEE3,  // مستمر: reh fin, meem med, teh med, seen med, meem ini
      0x20,
      0xFEC2, 0xFED0, 0xFEBF}},  // ضغط: tah fin, ghain med, dad ini
    {"HintRelease", "رفع الأصبع", true, true,
     {0xFECA, 0xFE92, 0xFEBB, 0xFEF7, 0xFE8D,  // الأصبع: ain fin, beh med, sad ini, lam-alef-hamza-above iso, alef iso
      0x20,
      0xFECA, 0xFED3, 0xFEAD}},  // رفع: ain fin, feh ini, reh iso
    {"Select", "اختر", true, true,
     {0xFEAE, 0xFE98, 0xFEA7, 0xFE8D}},  // reh fin, teh med, khah ini, alef iso
    // The share text: the number stays a left-to-right run inside the Arabic
    // sentence, "#" sits between Arabic and Latin and so takes the
    // paragraph's direction (Skyswing#), and the trailing space goes to the
    // line's end, the far left. The link line stays the second line.
    {"ShareText", "حصلت على 57 في #Skyswing \n https://example.com/skyswing", true, true,
     {0x20, 'S', 'k', 'y', 's', 'w', 'i', 'n', 'g', '#',
      0x20,
      0xFEF2, 0xFED3,  // في: yeh fin, feh ini
      0x20,
      0x0665, 0x0667,  // 57
      0x20,
      0xFEF0, 0xFEE0, 0xFECB,  // على: alef maksura fin, lam med, ain ini
      0x20,
      0xFE96, 0xFEE0, 0xFEBC, 0xFEA3,  // حصلت: teh fin, lam med, sad med, hah ini
      '\n',
      'h', 't', 't', 'p', 's', ':', '/', '/', 'e', 'x', 'a', 'm', 'p', 'l', 'e', '.', 'c', 'o',
      'm', '/', 's', 'k', 'y', 's', 'w', 'i', 'n', 'g', 0x20}},
    // Marks are transparent to joining. Each comes just before its letter
    // in display order: drawn left to right with no advance of its own, it
    // lands on the glyph drawn next.
    {"VowelMarksShown", "مَرْحَبًا", true, true,
     {0xFE8E,          // alef fin
      0x064B, 0xFE92,  // fathatan, beh med
      0x064E, 0xFEA3,  // fatha, hah ini
      0x0652, 0xFEAE,  // sukun, reh fin
      0x064E, 0xFEE3}},  // fatha, meem ini
    {"VowelMarksDropped", "مَرْحَبًا", false, true,
     {0xFE8E, 0xFE92, 0xFEA3, 0xFEAE, 0xFEE3}},
    // A mark on the lam must not split the lam-alef ligature; it rides on it.
    {"VowelMarkOnLamAlef", "سَلَامٌ", true, true,
     {0x064C, 0xFEE1,   // dammatan, meem iso
      0x064E, 0xFEFC,   // fatha, lam-alef fin
      0x064E, 0xFEB3}},  // fatha, seen ini
    {"VowelMarkOnLamAlefDropped", "سَلَامٌ", false, true,
     {0xFEE1, 0xFEFC, 0xFEB3}},
    {"HinduDigits", "اجمع 50 عملة", false, true,
     {0xFE94, 0xFEE0, 0xFEE4, 0xFECB,  // عملة: teh marbuta fin, lam med, meem med, ain ini
      0x20, 0x0665, 0x0660, 0x20,      // 50, still read most significant first
      0xFECA, 0xFEE4, 0xFE9F, 0xFE8D}},  // اجمع: ain fin, meem med, jeem ini, alef iso
    {"WesternDigits", "اجمع 50 عملة", false, false,
     {0xFE94, 0xFEE0, 0xFEE4, 0xFECB, 0x20, '5', '0', 0x20, 0xFECA, 0xFEE4, 0xFE9F, 0xFE8D}},
    // A digit after a Latin word belongs to that word.
    {"DigitOfLatinWord", "العب Skyswing 2", false, true,
     {'S', 'k', 'y', 's', 'w', 'i', 'n', 'g', 0x20, '2',
      0x20,
      0xFE90, 0xFECC, 0xFEDF, 0xFE8D}},  // العب: beh fin, ain med, lam ini, alef iso
    {"LatinWordInside", "العب Skyswing الآن", false, true,
     {0xFEE5, 0xFEF5, 0xFE8D,  // الآن: noon iso, lam-alef-madda iso, alef iso
      0x20, 'S', 'k', 'y', 's', 'w', 'i', 'n', 'g', 0x20,
      0xFE90, 0xFECC, 0xFEDF, 0xFE8D}},
    // Brackets in a right-to-left run are mirrored, so drawn left to right
    // they still open towards the number.
    {"MirroredBrackets", "لعب (2)", false, true,
     {'(', 0x0662, ')', 0x20, 0xFE90, 0xFECC, 0xFEDF}},  // لعب: beh fin, ain med, lam ini
    // Direction marks and isolates steer the order, then leave.
    {"BidiControlsRemoved", "\u2067اختر\u2069\u200F", true, true,
     {0xFEAE, 0xFE98, 0xFEA7, 0xFE8D}},
    // Malformed bytes become U+FFFD; the letters between them still join.
    {"MalformedBytes", "\xC3اختر\xD8", true, true,
     {0xFFFD, 0xFEAE, 0xFE98, 0xFEA7, 0xFE8D, 0xFFFD}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ShaperCase : public testing::TestWithParam<Case> {};

TEST_P(ShaperCase, GivesTheExpectedCodePoints) {
  const Case& c = GetParam();
  const std::u32string got =
      CodePoints(ArabicShaper::Shape(c.input, c.showTashkeel, c.useHinduDigits));
  EXPECT_EQ(got, c.expected) << "got      " << Hex(got) << "\nexpected " << Hex(c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ShaperCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

TEST(ArabicShaper, TextWithoutRightToLeftComesBackUnchanged) {
  for (std::string_view s : {"", "Select", "touch and hold to Link", "Score: 42!", "Café 5 (ok)"}) {
    EXPECT_EQ(ArabicShaper::Shape(s), s);
    EXPECT_EQ(ArabicShaper::Shape(s, true, true), s);
  }
}

// Digits in a string when it is shaped come out Eastern, also when the string
// holds nothing else; a digit of a Latin word stays Western.
TEST(ArabicShaper, DigitsWithoutArabicLettersBecomeEastern) {
  struct Row {
    std::string_view input;
    std::string_view hindu;  // shaped with Hindu digits
  } rows[] = {
      {"123", "\u0661\u0662\u0663"},
      {"(5)", "(\u0665)"},
      {"0 - 9", "\u0660 - \u0669"},
      {"+20%", "+\u0662\u0660%"},
      {"\u00e9t\u00e9 7", "\u00e9t\u00e9 7"},
      {"Score: 42!", "Score: 42!"},
      {"3 Skyswing 2", "\u0663 Skyswing 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    EXPECT_EQ(ArabicShaper::Shape(row.input), row.hindu);
    EXPECT_EQ(ArabicShaper::Shape(row.input, true, true), row.hindu);
    EXPECT_EQ(ArabicFix::Fix(row.input), row.hindu);
    EXPECT_EQ(ArabicShaper::Shape(row.input, false, false), row.input) << "Western digits stay";
  }
}

// A wrapped label shaped whole reads as if each of its lines had been shaped
// on its own, in reading order: the first words on the first line.
TEST(ArabicShaper, WrappedLabelReadsLineByLine) {
  auto width = [](std::string_view s) {  // ten pixels a character
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n * 10;
  };
  struct Row {
    std::string_view text;
    int maxWidth;
    std::vector<std::string_view> lines;  // in logical order
  } rows[] = {
      {"واحد اثنان ثلاثة أربعة", 110, {"واحد اثنان", "ثلاثة أربعة"}},
      {"اجمع 50 عملة", 50, {"اجمع", "50", "عملة"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::string expected;
    for (std::string_view line : row.lines) {
      if (!expected.empty()) expected += '\n';
      expected += ArabicShaper::Shape(line, true, true);
    }
    EXPECT_EQ(BreakRightToLeftLines(ArabicShaper::Shape(row.text, true, true), row.maxWidth, width), expected);
  }
}

TEST(ArabicShaper, ShortFormDropsMarksAndUsesHinduDigits) {
  EXPECT_EQ(ArabicShaper::Shape("مَرْحَبًا 12"), ArabicShaper::Shape("مَرْحَبًا 12", false, true));
}

// How the run shows an Arabic challenge: the name is shaped with its "XX"
// placeholder, then the target replaces "XX" in the display string. The
// placeholder must come out whole and where the number belongs, and the
// number keeps its Western digits.
TEST(ArabicShaper, TargetPutInAfterShapingStaysWesternAndInPlace) {
  struct Row {
    std::string_view name;
    std::u32string expected;
  };
  const Row rows[] = {
      {"اجمع XX عملة",
       {0xFE94, 0xFEE0, 0xFEE4, 0xFECB, 0x20, '1', '2', '0', 0x20, 0xFECA, 0xFEE4, 0xFE9F, 0xFE8D}},
      // Starting with the number, the line is still an Arabic one: the
      // number is read first, so it is drawn at the right.
      {"XX نقطة", {0xFE94, 0xFEC4, 0xFED8, 0xFEE7, 0x20, '1', '2', '0'}},  // noon ini, qaf med, tah med, teh marbuta fin
  };
  for (const Row& row : rows) {
    std::string shown = ArabicShaper::Shape(row.name);
    const std::size_t at = shown.find("XX");
    ASSERT_NE(at, std::string::npos) << row.name;
    shown.replace(at, 2, std::to_string(120));
    EXPECT_EQ(CodePoints(shown), row.expected) << row.name << ": " << Hex(CodePoints(shown));
  }
}

TEST(ArabicFix, KeepsMarksAndUsesHinduDigits) {
  EXPECT_EQ(ArabicFix::Fix("مَرْحَبًا 12"), ArabicShaper::Shape("مَرْحَبًا 12", true, true));
  EXPECT_NE(ArabicFix::Fix("مَرْحَبًا 12"), ArabicShaper::Shape("مَرْحَبًا 12"));
}

}  // namespace
}  // namespace sky
