/*
 * Each call appends one record to a single growing byte buffer: a type byte from the enum below,
 * then its fields in fixed order. Every integer goes through U32, which emits the low byte first
 * whatever the host's byte order. No record is revisited, so the order of calls is the order in
 * the stream, with Header first and MessageEnd last.
 */
#include "persistence/NrbfWriter.h"

#include <algorithm>
#include <limits>

#include "persistence/Utf8.h"

namespace sky {
namespace {

enum : std::uint8_t {
  kHeader = 0, kObjectString = 6, kMemberReference = 9, kObjectNull = 10, kMessageEnd = 11,
  kLibrary = 12, kNullMultiple256 = 13, kNullMultiple = 14,
};

}  // namespace

void NrbfWriter::I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }

void NrbfWriter::U32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The prefix counts bytes after replacement, not those of the input, so it matches what
// ForEachPiece appends. Low seven bits go first: 300 becomes 0xAC 0x02.
void NrbfWriter::Text(std::string_view text) {
  // Readers refuse a whole file over one ill-formed byte: write only UTF-8.
  auto length = static_cast<std::uint32_t>(utf8::ReplacedLength(text));
  while (length >= 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(length));
  utf8::ForEachPiece(text, [&](std::string_view piece) { bytes_.insert(bytes_.end(), piece.begin(), piece.end()); });
}

void NrbfWriter::Header(std::int32_t rootId) {
  U8(kHeader);
  I32(rootId);
  I32(-1);  // header id
  I32(1);   // format version 1.0
  I32(0);
}

void NrbfWriter::Library(std::int32_t id, std::string_view name) {
  U8(kLibrary);
  I32(id);
  Text(name);
}

void NrbfWriter::ObjectString(std::int32_t id, std::string_view text) {
  U8(kObjectString);
  I32(id);
  Text(text);
}

void NrbfWriter::Reference(std::int32_t id) {
  U8(kMemberReference);
  I32(id);
}

void NrbfWriter::Null() { U8(kObjectNull); }

// Zero or less writes nothing. 255 takes the one-byte count, 256 the four-byte one; only counts
// above the int32 maximum go round the loop again.
void NrbfWriter::Nulls(std::int64_t count) {
  while (count > 0) {
    if (count == 1) {
      U8(kObjectNull);
      return;
    }
    if (count < 256) {
      U8(kNullMultiple256);
      U8(static_cast<std::uint8_t>(count));
      return;
    }
    std::int64_t run = std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max());
    U8(kNullMultiple);
    I32(static_cast<std::int32_t>(run));
    count -= run;
  }
}

void NrbfWriter::MessageEnd() { U8(kMessageEnd); }

}  // namespace sky
