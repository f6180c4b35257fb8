#include "text/ArabicShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace sky {
namespace {

// Mirrored brackets, presentation forms and the lam-alef ligatures. Vowel
// marks are not moved behind their letter (FriBidi's REORDER_NSM): the
// interface text draws with no Arabic mark positioning, and a font's
// zero-width Arabic mark lands on the glyph drawn right after it, so in
// display order each mark comes just before its letter.
constexpr FriBidiFlags kFlags =
    (FRIBIDI_FLAGS_DEFAULT & ~FRIBIDI_FLAG_REORDER_NSM) | FRIBIDI_FLAGS_ARABIC;

constexpr char32_t kReplacement = 0xFFFD;

// Working arrays, kept per thread so that a call allocates nothing but the
// string it returns once they have grown to the longest text seen.
struct Buffers {
  std::vector<FriBidiChar> text;
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiBracketType> brackets;
  std::vector<FriBidiLevel> levels;
  std::vector<FriBidiArabicProp> joining;
};

Buffers& ThreadBuffers() {
  thread_local Buffers buffers;
  return buffers;
}

bool IsAscii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

// The Arabic vowel and reading marks. Hamza above and below (U+0654,
// U+0655) and madda (U+0653) are left alone: in decomposed text they are
// part of the letter, not a vowel.
bool IsTashkeel(char32_t c) {
  return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x0652) ||
         (c >= 0x0656 && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
         (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
         (c >= 0x06EA && c <= 0x06ED);
}

// Characters that only steer joining or direction. Once the text is shaped
// and in display order they have done their work, and fonts draw them as
// boxes. U+FEFF is also the filler FriBidi leaves after each lam-alef.
bool IsInvisibleControl(char32_t c) {
  return c == 0xFEFF || c == 0x061C || (c >= 0x200C && c <= 0x200F) ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Decodes UTF-8; a byte that does not start a well-formed sequence becomes
// U+FFFD. Vowel marks are dropped here when they are not wanted: they are
// transparent to joining, so dropping them first changes no letter form.
void Decode(std::string_view s, bool keepTashkeel, std::vector<FriBidiChar>& out) {
  out.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    const unsigned char lead = *p;
    char32_t c = kReplacement;
    int extra = 0;
    char32_t min = 0;
    if (lead < 0x80) {
      c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      c = lead & 0x1F, extra = 1, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      c = lead & 0x0F, extra = 2, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      c = lead & 0x07, extra = 3, min = 0x10000;
    }
    int used = 1;
    if (extra > 0) {
      bool ok = end - p > extra;
      for (int i = 1; ok && i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) ok = false;
        c = (c << 6) | (p[i] & 0x3F);
      }
      if (ok && c >= min && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
        used = 1 + extra;
      } else {
        c = kReplacement;
      }
    }
    p += used;
    if (keepTashkeel || !IsTashkeel(c)) out.push_back(c);
  }
}

bool IsAlef(char32_t c) { return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627; }

// Lam and alef make one ligature only when they are next to each other, so
// a vowel mark written on the lam moves to just after the alef: the
// ligature forms and the mark sits on it.
void KeepLamAlefTogether(std::vector<FriBidiChar>& text) {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i + 2 < n; ++i) {
    if (text[i] != 0x0644) continue;
    std::size_t j = i + 1;
    while (j < n && IsTashkeel(text[j])) ++j;
    if (j > i + 1 && j < n && IsAlef(text[j])) {
      std::rotate(text.begin() + i + 1, text.begin() + j, text.begin() + j + 1);
      i = j;
    }
  }
}

int Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

char* Encode(char32_t c, char* out) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

bool HasRightToLeft(const std::vector<FriBidiCharType>& types) {
  for (FriBidiCharType t : types) {
    if (FRIBIDI_IS_RTL(t) || t == FRIBIDI_TYPE_AN) return true;
  }
  return false;
}

// Eastern digits for the digits of Arabic runs. A digit whose nearest strong
// character before it is Latin belongs to the Latin run (rule W7 of the
// bidi algorithm) and stays Western. Done after the levels are resolved, so
// the digits are laid out exactly as Western ones would be: the same as
// mapping them in the display string.
void MapDigits(FriBidiChar* str, const FriBidiCharType* types, int len) {
  bool afterLatin = false;  // the paragraph is right to left
  for (int i = 0; i < len; ++i) {
    if (types[i] == FRIBIDI_TYPE_LTR) {
      afterLatin = true;
    } else if (types[i] == FRIBIDI_TYPE_RTL || types[i] == FRIBIDI_TYPE_AL) {
      afterLatin = false;
    } else if (!afterLatin && str[i] >= U'0' && str[i] <= U'9') {
      str[i] = str[i] - U'0' + 0x0660;
    }
  }
}

// Shapes one paragraph in place: joining, presentation forms, ligatures,
// mirrored brackets, then display order.
void ShapeParagraph(Buffers& b, int start, int len, bool useHinduDigits) {
  FriBidiChar* str = b.text.data() + start;
  const FriBidiCharType* types = b.types.data() + start;
  FriBidiBracketType* brackets = b.brackets.data() + start;
  FriBidiLevel* levels = b.levels.data() + start;
  FriBidiArabicProp* joining = b.joining.data() + start;

  fribidi_get_bracket_types(str, len, types, brackets);
  // Every text we shape is an Arabic label, so the paragraph is right to
  // left even when it starts with a Latin word or a number.
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(types, brackets, len, &direction, levels) == 0) {
    return;  // FriBidi ran out of memory: leave the paragraph as it came
  }
  fribidi_get_joining_types(str, len, joining);
  fribidi_join_arabic(types, len, levels, joining);
  fribidi_shape(kFlags, levels, len, joining, str);
  if (useHinduDigits) MapDigits(str, types, len);
  // Zero means FriBidi ran out of memory; the paragraph then stays shaped
  // but in logical order.
  [[maybe_unused]] const FriBidiLevel ordered =
      fribidi_reorder_line(kFlags, types, len, 0, direction, levels, str, nullptr);
}

// A text with nothing to join or reorder keeps its order; only its digits
// change, by the rule MapDigits follows: a digit after a Latin letter
// belongs to the Latin word, any other becomes Eastern ("123" and "(5)" do,
// "Score: 42" does not).
std::string WithEasternDigits(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  bool afterLatin = false;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
      if (lead >= '0' && lead <= '9' && !afterLatin) {
        out += '\xD9';
        out += static_cast<char>(0xA0 + (lead - '0'));
      } else {
        if ((lead >= 'A' && lead <= 'Z') || (lead >= 'a' && lead <= 'z')) afterLatin = true;
        out += static_cast<char>(lead);
      }
      ++i;
      continue;
    }
    // Other characters are copied as they are; a Latin letter among them
    // (an accented one, say) counts as Latin.
    std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size = std::min(size, s.size() - i);
    char32_t c = size == 1 ? lead : (lead & (0x7F >> size));
    for (std::size_t k = 1; k < size; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    if (size > 1 && fribidi_get_bidi_type(c) == FRIBIDI_TYPE_LTR) afterLatin = true;
    out.append(s, i, size);
    i += size;
  }
  return out;
}

bool HasDigit(std::string_view s) { return s.find_first_of("0123456789") != std::string_view::npos; }

}  // namespace

std::string ArabicShaper::Shape(std::string_view utf8, bool showTashkeel, bool useHinduDigits) {
  // Latin-only text has nothing to join or reorder.
  if (utf8.size() > INT_MAX) return std::string(utf8);
  if (IsAscii(utf8)) return useHinduDigits && HasDigit(utf8) ? WithEasternDigits(utf8) : std::string(utf8);

  Buffers& b = ThreadBuffers();
  Decode(utf8, showTashkeel, b.text);
  if (showTashkeel) KeepLamAlefTogether(b.text);
  const int n = static_cast<int>(b.text.size());
  b.types.resize(n);
  fribidi_get_bidi_types(b.text.data(), n, b.types.data());
  if (!HasRightToLeft(b.types)) {
    return useHinduDigits && HasDigit(utf8) ? WithEasternDigits(utf8) : std::string(utf8);
  }

  b.brackets.resize(n);
  b.levels.resize(n);
  b.joining.resize(n);
  // Each line break ends a paragraph; the breaks stay where they are.
  for (int start = 0; start <= n;) {
    int end = start;
    while (end < n && b.types[end] != FRIBIDI_TYPE_BS) ++end;
    if (end > start) ShapeParagraph(b, start, end - start, useHinduDigits);
    start = end + 1;
  }

  std::size_t bytes = 0;
  for (FriBidiChar c : b.text) {
    if (!IsInvisibleControl(c)) bytes += Utf8Length(c);
  }
  std::string out(bytes, '\0');
  char* w = out.data();
  for (FriBidiChar c : b.text) {
    if (!IsInvisibleControl(c)) w = Encode(c, w);
  }
  return out;
}

}  // namespace sky
