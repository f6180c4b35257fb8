/*
 * Tells well-formed UTF-8 from stray bytes and builds the copy with the latter replaced.
 * SequenceLength judges one position, ForEachPiece walks the text with it, and the last two
 * functions run that walk once to measure and once to copy.
 */
#include "persistence/Utf8.h"

namespace sky::utf8 {

std::size_t SequenceLength(std::string_view s, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t size = 0;
  unsigned cp = 0;
  if (lead >= 0xC2 && lead < 0xE0) { size = 2; cp = lead & 0x1Fu; }
  else if (lead >= 0xE0 && lead < 0xF0) { size = 3; cp = lead & 0x0Fu; }
  else if (lead >= 0xF0 && lead < 0xF5) { size = 4; cp = lead & 0x07u; }
  else return 0;
  if (i + size > s.size()) return 0;
  for (std::size_t k = 1; k < size; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  }
  // E0 80 80 decodes to 0, below 0x800, so it is refused as overlong. Two-byte forms need no test
  // here, since the leads C0 and C1 are already turned away.
  bool overlong = (size == 3 && cp < 0x800) || (size == 4 && cp < 0x10000);
  bool surrogate = cp >= 0xD800 && cp < 0xE000;
  if (overlong || surrogate || cp > 0x10FFFF) return 0;
  return size;
}

std::size_t ReplacedLength(std::string_view s) {
  std::size_t length = 0;
  ForEachPiece(s, [&](std::string_view piece) { length += piece.size(); });
  return length;
}

std::string Replaced(std::string_view s) {
  std::string out;
  out.reserve(ReplacedLength(s));
  ForEachPiece(s, [&](std::string_view piece) { out += piece; });
  return out;
}

}  // namespace sky::utf8
