// The bundled fonts must draw every code point the shaper writes for Arabic
// text, or a player sees boxes.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "text/ArabicShaper.h"

namespace sky {
namespace {

// Packs each code point into one, two or three bytes. There is no four-byte branch, so callers
// must stay at or below U+FFFF, as the letters, marks and digits here do. U+0628 becomes 0xC0 |
// 0x18 and 0x80 | 0x28, the bytes D8 A8.
std::string Utf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Needs well-formed input, since the lead byte alone decides how many bytes are read after it.
// Shifting the mask by that count strips the length bits: EF BA 81 gives 0x0F, then 0x3FA, then
// U+FE81.
std::u32string CodePoints(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += 1 + extra;
  }
  return out;
}

// Every form of every letter of the Arabic alphabet (alone, first, middle,
// last), the lam-alef ligatures alone and joined, the vowel marks and the
// Eastern digits.
std::set<char32_t> ShaperOutput() {
  // Beh joins on both sides, so setting it beside a letter brings out that letter's joined forms.
  constexpr char32_t kBeh = 0x0628, kLam = 0x0644;
  std::set<char32_t> out;
  auto add = [&](std::u32string_view logical) {
    for (char32_t c : CodePoints(ArabicShaper::Shape(Utf8(logical), true, true))) out.insert(c);
  };
  for (char32_t c = 0x0621; c <= 0x064A; ++c) {
    if (c >= 0x063B && c <= 0x0640) continue;  // not letters of the alphabet
    // Rows are zero-filled to four places and the conversion to a string view stops at the first
    // zero. The longest row has three letters, which leaves room for that terminator.
    const char32_t forms[4][4] = {{c}, {c, kBeh}, {kBeh, c, kBeh}, {kBeh, c}};
    for (const auto& f : forms) add(f);
  }
  for (char32_t alef : {0x0622, 0x0623, 0x0625, 0x0627}) {
    const char32_t alone[] = {kLam, alef, 0};
    const char32_t joined[] = {kBeh, kLam, alef, 0};
    add(alone);
    add(joined);
  }
  for (char32_t mark = 0x064B; mark <= 0x0652; ++mark) {
    const char32_t marked[] = {kBeh, mark, kBeh, 0};
    add(marked);
  }
  add(U"0123456789 \u0628");
  return out;
}

class BundledFont : public testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

// The set is checked before the font: had the shaper left letters in their plain form, the font
// check could pass without ever trying the presentation forms.
TEST_P(BundledFont, HasAGlyphForEveryShapedCodePoint) {
  const std::string path = std::string(SKYSWING_SOURCE_DIR "/assets/fonts/") + GetParam();
  TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
  ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
  const std::set<char32_t> produced = ShaperOutput();
  // Alef-madda isolated .. lam-alef final; a lone hamza stays U+0621.
  for (char32_t form = 0xFE81; form <= 0xFEFC; ++form) {
    EXPECT_EQ(produced.count(form), 1u) << "the shaper never wrote U+" << std::hex
                                        << static_cast<unsigned>(form);
  }
  // A missing glyph does not stop the loop, so one run lists all the gaps and still closes the
  // font.
  for (char32_t c : produced) {
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << GetParam() << " lacks U+" << std::hex
                                                << static_cast<unsigned>(c);
  }
  TTF_CloseFont(font);
}

INSTANTIATE_TEST_SUITE_P(Fonts, BundledFont, testing::Values("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           // Test names cannot hold a hyphen or a dot: "DejaVuSans-Bold.ttf"
                           // becomes DejaVuSansBold. The loop ends at the dot, so each listed file
                           // name needs one.
                           for (const char* c = info.param; *c != '.'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace sky
