/*
 * Lays out an NRBF stream record by record: each call appends to the one writer and returns the
 * builder, so the order of the chained calls is the order of the bytes. The class and array calls
 * write only a description; the member values or elements it promises must follow as further
 * calls. Ids, counts and order are written exactly as given, which is what lets a test build a
 * stream with a single fault.
 */
#include "NrbfBuilder.h"

namespace sky::test {

NrbfBuilder& NrbfBuilder::Header(std::int32_t root, std::int32_t major, std::int32_t minor) {
  writer_.U8(0);
  writer_.I32(root);
  writer_.I32(-1);
  writer_.I32(major);
  writer_.I32(minor);
  return *this;
}

NrbfBuilder& NrbfBuilder::Library(std::int32_t id) {
  writer_.Library(id, kGameLibrary);
  return *this;
}

// An empty name stands for the store's own root class name; any other is written as it is.
NrbfBuilder& NrbfBuilder::RootClass(StoreKind kind, std::int32_t id, std::string_view name,
                                    std::int32_t library) {
  writer_.U8(5);
  writer_.I32(id);
  writer_.Text(name.empty() ? StoreRootClass(kind) : name);
  writer_.I32(1);
  writer_.Text(StoreListMember(kind));
  writer_.U8(3);
  writer_.Text(StoreListType(kind));
  writer_.I32(library);
  return *this;
}

// The three type bytes follow the order of the three names, and so does the extra information
// after them: class name and library id for _items, then one primitive type byte each for _size
// and _version.
NrbfBuilder& NrbfBuilder::ListClass(StoreKind kind, std::int32_t id) {
  writer_.U8(4);
  writer_.I32(id);
  writer_.Text(StoreListType(kind));
  writer_.I32(3);
  writer_.Text("_items");
  writer_.Text("_size");
  writer_.Text("_version");
  writer_.U8(4);
  writer_.U8(0);
  writer_.U8(0);
  writer_.Text(std::string(StoreRecordClass(kind)) + "[]");
  writer_.I32(2);
  writer_.U8(8);
  writer_.U8(8);
  return *this;
}

NrbfBuilder& NrbfBuilder::RecordArray(StoreKind kind, std::int32_t id, std::int32_t length) {
  writer_.U8(7);
  writer_.I32(id);
  writer_.U8(0);
  writer_.I32(1);
  writer_.I32(length);
  writer_.U8(4);
  writer_.Text(StoreRecordClass(kind));
  // The library id is fixed at 2, the default of Library(), so the stream needs a library record
  // with that id.
  writer_.I32(2);
  return *this;
}

NrbfBuilder& NrbfBuilder::RecordClass(StoreKind kind, std::int32_t id) {
  writer_.U8(5);
  writer_.I32(id);
  writer_.Text(StoreRecordClass(kind));
  writer_.I32(2);
  writer_.Text("Name");
  writer_.Text("Val");
  writer_.U8(1);
  // Val's type byte needs a primitive type after it for numbers and flags; a string needs none, so
  // its case writes one byte.
  switch (kind) {
    case StoreKind::Int: writer_.U8(0); writer_.U8(8); break;
    case StoreKind::Bool: writer_.U8(0); writer_.U8(1); break;
    case StoreKind::Float: writer_.U8(0); writer_.U8(11); break;
    case StoreKind::String: writer_.U8(1); break;
  }
  writer_.I32(2);
  return *this;
}

NrbfBuilder& NrbfBuilder::RecordWithId(std::int32_t id, std::int32_t metadataId) {
  writer_.U8(1);
  writer_.I32(id);
  writer_.I32(metadataId);
  return *this;
}

NrbfBuilder& NrbfBuilder::String(std::int32_t id, std::string_view text) {
  writer_.ObjectString(id, text);
  return *this;
}

NrbfBuilder& NrbfBuilder::Ref(std::int32_t id) {
  writer_.Reference(id);
  return *this;
}

NrbfBuilder& NrbfBuilder::Null() {
  writer_.Null();
  return *this;
}

NrbfBuilder& NrbfBuilder::Nulls256(std::uint8_t count) {
  writer_.U8(13);
  writer_.U8(count);
  return *this;
}

NrbfBuilder& NrbfBuilder::NullsInt(std::int32_t count) {
  writer_.U8(14);
  writer_.I32(count);
  return *this;
}

NrbfBuilder& NrbfBuilder::I32(std::int32_t v) {
  writer_.I32(v);
  return *this;
}

NrbfBuilder& NrbfBuilder::U8(std::uint8_t v) {
  writer_.U8(v);
  return *this;
}

NrbfBuilder& NrbfBuilder::Text(std::string_view text) {
  writer_.Text(text);
  return *this;
}

NrbfBuilder& NrbfBuilder::End() {
  writer_.MessageEnd();
  return *this;
}

}  // namespace sky::test
