#pragma once
// Store files hold UTF-8 texts: the platform serialiser refuses a whole file
// over a single ill-formed byte. What the store writes is therefore always
// well-formed, each byte that starts no well-formed sequence (a stray
// continuation, an overlong form, an encoded surrogate, a code point above
// U+10FFFF, a cut-off sequence) written as U+FFFD, as the serialiser itself
// writes a lone surrogate.

#include <cstddef>
#include <string>
#include <string_view>

namespace sky::utf8 {

// U+FFFD in UTF-8.
inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence that starts at s[i], or 0.
std::size_t SequenceLength(std::string_view s, std::size_t i);

// The length of s once each byte that starts no sequence is replaced.
std::size_t ReplacedLength(std::string_view s);

// Calls out(piece) for the well-formed pieces of s in order, with
// kReplacement for each byte that starts no sequence.
template <typename Out>
void ForEachPiece(std::string_view s, Out&& out) {
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t size = SequenceLength(s, i);
    if (size > 0) {
      i += size;
      continue;
    }
    if (i > start) out(s.substr(start, i - start));
    out(kReplacement);
    start = ++i;
  }
  if (i > start) out(s.substr(start, i - start));
}

// s as the store writes it.
std::string Replaced(std::string_view s);

}  // namespace sky::utf8
