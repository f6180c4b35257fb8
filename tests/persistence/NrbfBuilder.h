#pragma once
// Writes MS-NRBF streams record by record for tests, so that each test can
// lay out an encoding of its own: other ids, other record kinds, other
// orders, or a fault in one place.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/NrbfWriter.h"
#include "persistence/StoreKind.h"

namespace sky::test {

class NrbfBuilder {
 public:
  NrbfBuilder& Header(std::int32_t root = 1, std::int32_t major = 1, std::int32_t minor = 0);
  NrbfBuilder& Library(std::int32_t id = 2);
  // The root class record with its one list member (a system class); the
  // member's value must follow.
  NrbfBuilder& RootClass(StoreKind kind, std::int32_t id = 1, std::string_view name = {},
                         std::int32_t library = 2);
  // The list class record; _items' value, then _size and _version follow.
  NrbfBuilder& ListClass(StoreKind kind, std::int32_t id = 3);
  // A single-dimension array of records; its elements follow.
  NrbfBuilder& RecordArray(StoreKind kind, std::int32_t id, std::int32_t length);
  // A record class with member types; Name and Val follow.
  NrbfBuilder& RecordClass(StoreKind kind, std::int32_t id);
  // A record of a class already described.
  NrbfBuilder& RecordWithId(std::int32_t id, std::int32_t metadataId);

  NrbfBuilder& String(std::int32_t id, std::string_view text);
  NrbfBuilder& Ref(std::int32_t id);
  NrbfBuilder& Null();
  NrbfBuilder& Nulls256(std::uint8_t count);
  NrbfBuilder& NullsInt(std::int32_t count);
  NrbfBuilder& I32(std::int32_t v);
  NrbfBuilder& U8(std::uint8_t v);
  NrbfBuilder& Text(std::string_view text);
  NrbfBuilder& End();

  std::vector<std::uint8_t> Bytes() const { return writer_.Bytes(); }

 private:
  NrbfWriter writer_;
};

}  // namespace sky::test
