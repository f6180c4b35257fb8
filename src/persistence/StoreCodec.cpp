/*
 * Turns the bytes of a store file into a typed record list and back. Decoding parses the bytes
 * into a graph, picks the list type from the root's class name, then follows references from root
 * to list to array to records, and gives up with a reason at the first shape that does not fit.
 * Encoding writes those layers in the same order under ids settled beforehand, because a reference
 * is written before the object it points at. The array's length and the list's version are carried
 * along with the records in both directions.
 */
#include "persistence/StoreCodec.h"

#include <algorithm>
#include <bit>

#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"

namespace sky {
namespace {

using Value = NrbfGraph::Value;
using Object = NrbfGraph::Object;
using Primitive = NrbfGraph::Primitive;

// Ids of the objects every store file has; records and strings follow.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kListId = 3;
constexpr std::int32_t kArrayId = 4;
constexpr std::int32_t kFirstRecordId = 5;

// Record kinds and binary types used in the layout below.
enum : std::uint8_t {
  kClassWithId = 1, kSystemClassWithMembersAndTypes = 4, kClassWithMembersAndTypes = 5,
  kBinaryArray = 7,
};
// What must follow depends on the code: kPrimitive takes a byte from the next enum, kSystemClass a
// type name, kClass a type name and a library id, kString nothing.
enum : std::uint8_t { kPrimitive = 0, kString = 1, kSystemClass = 3, kClass = 4 };
enum : std::uint8_t { kBoolean = 1, kInt32 = 8, kSingle = 11 };

// Gives null for a missing value, a value that is no reference, an unknown id or an object of
// another kind, so callers can pass a member lookup straight in and test once.
const Object* Deref(const NrbfGraph& graph, const Value* value, Object::Kind kind) {
  if (!value || value->kind != Value::Kind::Reference) return nullptr;
  const Object* object = graph.Find(value->Id());
  return object && object->kind == kind ? object : nullptr;
}

// Null is a successful read that leaves the text without a value, which stays distinct from an
// empty text. Otherwise the text may stand inline or in a string object of its own.
bool ReadText(const NrbfGraph& graph, const Value& value, std::optional<std::string>& out) {
  if (value.kind == Value::Kind::Null) {
    out.reset();
    return true;
  }
  if (value.kind == Value::Kind::Primitive && value.primitive == Primitive::String) {
    out.emplace(graph.TextOf(value));
    return true;
  }
  const Object* text = Deref(graph, &value, Object::Kind::String);
  if (!text) return false;
  out.emplace(text->text);
  return true;
}

bool ReadInt32(const Value& value, std::int32_t& out) {
  if (value.kind != Value::Kind::Primitive || value.primitive != Primitive::Int32) return false;
  // Only the low 32 bits count, taken as two's complement: 0xFFFFFFFF reads as -1.
  out = static_cast<std::int32_t>(static_cast<std::uint32_t>(value.bits));
  return true;
}

// The type of the record's Val picks the overload. Another primitive type is refused, not
// converted, and the unused graph parameter lets DecodeList make one call for all four stores.
bool ReadVal(const NrbfGraph&, const Value& value, std::int32_t& out) {
  return ReadInt32(value, out);
}

bool ReadVal(const NrbfGraph&, const Value& value, bool& out) {
  if (value.kind != Value::Kind::Primitive || value.primitive != Primitive::Boolean) return false;
  out = value.bits != 0;
  return true;
}

bool ReadVal(const NrbfGraph&, const Value& value, float& out) {
  if (value.kind != Value::Kind::Primitive || value.primitive != Primitive::Single) return false;
  // Copies the bit pattern, so NaN and -0 come through unchanged, as SaveFloat's comparison by
  // bits expects.
  out = std::bit_cast<float>(static_cast<std::uint32_t>(value.bits));
  return true;
}

bool ReadVal(const NrbfGraph& graph, const Value& value, std::optional<std::string>& out) {
  return ReadText(graph, value, out);
}

std::optional<StoreDocument> Failed(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return std::nullopt;
}

template <typename List>
std::optional<StoreDocument> DecodeList(const NrbfGraph& graph, const Object& root,
                                        std::string* error) {
  using Record = typename StoreTraits<List>::Record;
  constexpr StoreKind kind = StoreTraits<List>::kKind;
  std::string_view memberName = StoreListMember(kind);
  std::string_view recordClass = StoreRecordClass(kind);

  const Object* list = Deref(graph, graph.Member(root, memberName), Object::Kind::Instance);
  if (!list) return Failed(error, "the root's " + std::string(memberName) + " is not a list");
  std::string_view listName = graph.ClassOf(*list).name;
  // The trailing comma makes the record class match whole, not just as the start of a longer name.
  // Whatever follows it, such as the assembly, is not compared.
  std::string prefix = "System.Collections.Generic.List`1[[" + std::string(recordClass) + ",";
  if (!listName.starts_with(prefix)) {
    return Failed(error, "the list is a " + std::string(listName));
  }
  const Object* items = Deref(graph, graph.Member(*list, "_items"), Object::Kind::Array);
  if (!items || items->rank != 1 || items->lowerBound != 0) {
    return Failed(error, "the list has no array of records");
  }
  std::int32_t size = 0;
  const Value* sizeValue = graph.Member(*list, "_size");
  if (!sizeValue || !ReadInt32(*sizeValue, size)) return Failed(error, "the list has no size");
  std::int32_t version = 0;
  const Value* versionValue = graph.Member(*list, "_version");
  // A missing version is accepted and stays 0; one that is present must be an Int32.
  if (versionValue && !ReadInt32(*versionValue, version)) {
    return Failed(error, "the list's version is not a number");
  }
  // Element values are records, or runs of nulls that fill several slots.
  std::span<const Value> elements = graph.ValuesOf(*items);
  // Has to come before the cast to an unsigned count below, where a negative size would turn huge.
  // A size smaller than the array is normal: the rest is spare capacity.
  if (size < 0 || size > items->length) {
    return Failed(error, "list size " + std::to_string(size) + " for an array of " +
                             std::to_string(items->length));
  }

  // A null among the first `size` slots is a record the list lost (the
  // platform's own reader takes such a file): it is skipped and the others
  // kept, and the list is written back without it. Each record fills a
  // value of its own, so the reserve is bounded by what the file holds.
  std::vector<Record> records;
  records.reserve(std::min(static_cast<std::size_t>(size), elements.size()));
  // Records share one class as a rule: look its members up once.
  std::uint32_t knownClass = UINT32_MAX;
  std::size_t nameAt = 0;
  std::size_t valAt = 0;
  std::int64_t slot = 0;
  for (std::size_t e = 0; e < elements.size() && slot < size; ++e) {
    const Value& element = elements[e];
    const std::int64_t i = slot;
    // Counts array slots, not elements. With size 5 and the elements record, run of three nulls,
    // record, the records sit at slots 0 and 4, and two are kept.
    slot += element.Slots();
    if (element.kind == Value::Kind::Null) continue;
    const Object* object = Deref(graph, &element, Object::Kind::Instance);
    if (!object) return Failed(error, "list element " + std::to_string(i) + " is not a record");
    if (object->classIndex != knownClass) {
      const NrbfGraph::Class& c = graph.ClassOf(*object);
      std::span<const std::string_view> members = graph.MembersOf(c);
      // The member count serves as "not found", since no valid index reaches it.
      nameAt = valAt = members.size();
      for (std::size_t m = 0; m < members.size(); ++m) {
        if (members[m] == "Name") nameAt = m;
        if (members[m] == "Val") valAt = m;
      }
      if (c.name != recordClass) {
        return Failed(error, "list element " + std::to_string(i) + " is not a record");
      }
      if (nameAt == members.size() || valAt == members.size()) {
        return Failed(error, "record " + std::to_string(i) + " lacks a Name or a Val");
      }
      // Set only after the checks above have passed, so later records of this class can reuse both
      // indexes.
      knownClass = object->classIndex;
    }
    std::span<const Value> values = graph.ValuesOf(*object);
    Record record;
    if (!ReadText(graph, values[nameAt], record.Name)) {
      return Failed(error, "record " + std::to_string(i) + " has no text Name");
    }
    if (!ReadVal(graph, values[valAt], record.Val)) {
      return Failed(error, "record " + std::to_string(i) + " has no Val of its store's type");
    }
    records.push_back(std::move(record));
  }
  List result;
  // Capacity is the array's length, not the number of records kept: size 3 with one null in an
  // array of 4 gives two records and capacity 4.
  StoreTraits<List>::Records(result) =
      RecordList<Record>(std::move(records), static_cast<std::int32_t>(items->length), version);
  return StoreDocument(std::move(result));
}

// Takes an id only when there is a text, and advances the caller's counter. Equal texts are
// written again as separate objects, never shared.
void WriteText(NrbfWriter& w, const std::optional<std::string>& text, std::int32_t& nextId) {
  if (!text) {
    w.Null();
    return;
  }
  w.ObjectString(nextId++, *text);
}

void WriteVal(NrbfWriter& w, std::int32_t v, std::int32_t&) { w.I32(v); }
void WriteVal(NrbfWriter& w, bool v, std::int32_t&) { w.U8(v ? 1 : 0); }
void WriteVal(NrbfWriter& w, float v, std::int32_t&) { w.U32(std::bit_cast<std::uint32_t>(v)); }
void WriteVal(NrbfWriter& w, const std::optional<std::string>& v, std::int32_t& nextId) {
  WriteText(w, v, nextId);
}

// The primitive type of Val, or 0 when Val is a string.
std::uint8_t ValPrimitive(StoreKind kind) {
  // Must agree with the WriteVal overload of the same store: the type is declared once in the
  // class description, and the values follow bare, four bytes for Int and Float, one for Bool.
  switch (kind) {
    case StoreKind::Int: return kInt32;
    case StoreKind::Bool: return kBoolean;
    case StoreKind::Float: return kSingle;
    case StoreKind::String: return 0;
  }
  return 0;
}

template <typename List>
std::vector<std::uint8_t> EncodeList(const List& list) {
  constexpr StoreKind kind = StoreTraits<List>::kKind;
  const auto& records = StoreTraits<List>::Records(list);
  std::string_view recordClass = StoreRecordClass(kind);
  std::string_view listType = StoreListType(kind);
  const std::int32_t size = records.Size();

  NrbfWriter w;
  // A size estimate to spare regrowth: ten records reserve 1000 bytes.
  w.Reserve(600 + static_cast<std::size_t>(size) * 40);
  w.Header(kRootId);
  w.Library(kLibraryId, kGameLibrary);

  // The root: one member referring to the list, a system class.
  w.U8(kClassWithMembersAndTypes);
  w.I32(kRootId);
  w.Text(StoreRootClass(kind));
  w.I32(1);
  w.Text(StoreListMember(kind));
  w.U8(kSystemClass);
  w.Text(listType);
  w.I32(kLibraryId);
  w.Reference(kListId);

  // The list: its array, size and modification counter.
  w.U8(kSystemClassWithMembersAndTypes);
  w.I32(kListId);
  w.Text(listType);
  w.I32(3);
  w.Text("_items");
  w.Text("_size");
  w.Text("_version");
  // The three member types come first, then their details in the same order: class name and
  // library for _items, a primitive code each for _size and _version. Mixing the two rows would
  // make a reader misinterpret the bytes that follow.
  w.U8(kClass);
  w.U8(kPrimitive);
  w.U8(kPrimitive);
  w.Text(std::string(recordClass) + "[]");
  w.I32(kLibraryId);
  w.U8(kInt32);
  w.U8(kInt32);
  w.Reference(kArrayId);
  w.I32(size);
  w.I32(records.Version());

  // The array: as long as the capacity, records first, then nulls.
  w.U8(kBinaryArray);
  w.I32(kArrayId);
  w.U8(0);  // single dimension
  w.I32(1);
  w.I32(records.Capacity());
  w.U8(kClass);
  w.Text(recordClass);
  w.I32(kLibraryId);
  // Record ids are consecutive, so they can be referred to here before the records are written
  // below.
  for (std::int32_t i = 0; i < size; ++i) w.Reference(kFirstRecordId + i);
  // Fills the array up to its declared length: capacity 4 with three records leaves one null.
  w.Nulls(std::int64_t{records.Capacity()} - size);

  // The records: the first describes the class, the others point at it.
  std::int32_t nextId = kFirstRecordId + size;
  const std::uint8_t valPrimitive = ValPrimitive(kind);
  for (std::int32_t i = 0; i < size; ++i) {
    if (i == 0) {
      w.U8(kClassWithMembersAndTypes);
      w.I32(kFirstRecordId);
      w.Text(recordClass);
      w.I32(2);
      w.Text("Name");
      w.Text("Val");
      w.U8(kString);
      // Name has no type detail to add, so the primitive code of Val can directly follow the row
      // of member types.
      if (valPrimitive == 0) {
        w.U8(kString);
      } else {
        w.U8(kPrimitive);
        w.U8(valPrimitive);
      }
      w.I32(kLibraryId);
    } else {
      w.U8(kClassWithId);
      w.I32(kFirstRecordId + i);
      // Refers to the record that carries the class description, which is why the first one must
      // be written in full. An empty list writes no description at all.
      w.I32(kFirstRecordId);
    }
    const auto& record = records[static_cast<std::size_t>(i)];
    // Values follow the declared member order, Name then Val. In a text store with two records and
    // no nulls, the first record's texts take ids 7 and 8, the second's 9 and 10.
    WriteText(w, record.Name, nextId);
    WriteVal(w, record.Val, nextId);
  }
  w.MessageEnd();
  return w.Take();
}

std::optional<StoreDocument> DecodeGraph(const NrbfGraph& graph, std::string* error) {
  const Object* root = graph.Find(graph.rootId);
  if (!root || root->kind != Object::Kind::Instance) return Failed(error, "the root is no object");
  // The class is asked for only once the root is known to be an instance. Its name alone decides
  // the store, so the caller need not say which one it expects.
  std::string_view rootClass = graph.ClassOf(*root).name;
  std::optional<StoreKind> kind = StoreFromRootClass(rootClass);
  if (!kind) return Failed(error, "the root is a " + std::string(rootClass) + ", not a store list");
  switch (*kind) {
    case StoreKind::Int: return DecodeList<SaveLoad::IntList>(graph, *root, error);
    case StoreKind::Bool: return DecodeList<SaveLoad::BoolList>(graph, *root, error);
    case StoreKind::String: return DecodeList<SaveLoad::StringList>(graph, *root, error);
    case StoreKind::Float: return DecodeList<SaveLoad::FloatList>(graph, *root, error);
  }
  return std::nullopt;
}

}  // namespace

std::optional<StoreDocument> StoreCodec::Decode(std::span<const std::uint8_t> bytes,
                                                std::string* error) {
  // Every Get reads a file, so the reader's memory is kept for the next
  // one, unless an unusually large file made it big.
  constexpr std::size_t kKeptBytes = 4u << 20;
  thread_local NrbfReader reader;
  std::optional<StoreDocument> document;
  if (reader.Read(bytes, error)) document = DecodeGraph(reader.Graph(), error);
  // Comes after the document is built, because the graph belongs to the reader. The document holds
  // its own copies of the texts and outlives both.
  if (reader.HeldBytes() > kKeptBytes) reader = NrbfReader();
  return document;
}

std::vector<std::uint8_t> StoreCodec::Encode(const StoreDocument& document) {
  // The list type held by the document selects the EncodeList instance, and with it the class
  // names and the type of Val.
  return std::visit([](const auto& list) { return EncodeList(list); }, document);
}

}  // namespace sky
