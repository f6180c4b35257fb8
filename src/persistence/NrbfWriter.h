#pragma once
// Builds an MS-NRBF stream record by record: little-endian integers,
// length-prefixed UTF-8 texts, and the few records a store file is made of.
// The caller lays out the graph; this only gets the bytes right.

#include <cstdint>
#include <string_view>
#include <vector>

namespace sky {

class NrbfWriter {
 public:
  void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void I32(std::int32_t v);
  void U32(std::uint32_t v);
  // Seven-bit length prefix, then the bytes as well-formed UTF-8 (each byte
  // that starts no sequence written as U+FFFD).
  void Text(std::string_view text);

  void Header(std::int32_t rootId);
  void Library(std::int32_t id, std::string_view name);
  void ObjectString(std::int32_t id, std::string_view text);
  void Reference(std::int32_t id);
  void Null();
  // A run of null array elements, in the shortest form the format has.
  void Nulls(std::int64_t count);
  void MessageEnd();

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace sky
