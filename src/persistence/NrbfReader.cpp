/*
 * Parses a serialised object stream into an NrbfGraph in one forward pass. Read resets the state
 * and runs ReadStream, which hands each record to ReadValue; classes and arrays call back into
 * ReadValue for the records nested in them. Every object, nested or not, is entered in the graph
 * under its id, and its holder receives only a Reference value. The position pos_ is shared by all
 * methods, so each must consume exactly the bytes of its part. Any failure is thrown from Fail and
 * turned into a false result in Read.
 */
#include "persistence/NrbfReader.h"

#include <limits>

namespace sky {
namespace {

using Value = NrbfGraph::Value;
using Object = NrbfGraph::Object;
using Primitive = NrbfGraph::Primitive;

// Record kinds of the format.
enum : std::uint8_t {
  kHeader = 0, kClassWithId = 1, kSystemClassWithMembers = 2, kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4, kClassWithMembersAndTypes = 5, kObjectString = 6,
  kBinaryArray = 7, kMemberPrimitiveTyped = 8, kMemberReference = 9, kObjectNull = 10,
  kMessageEnd = 11, kLibrary = 12, kNullMultiple256 = 13, kNullMultiple = 14,
  kArraySinglePrimitive = 15, kArraySingleObject = 16, kArraySingleString = 17,
};

// Member and element binary types.
enum : std::uint8_t {
  kBinaryPrimitive = 0, kBinaryString = 1, kBinaryObject = 2, kBinarySystemClass = 3,
  kBinaryClass = 4, kBinaryObjectArray = 5, kBinaryStringArray = 6, kBinaryPrimitiveArray = 7,
};

// Our files nest five deep at most; this leaves room for any sane writer.
constexpr int kMaxDepth = 32;
// The most dimensions a .NET array can have.
constexpr int kMaxRank = 32;

// Carries a message from Fail up to Read, which catches it, so it does not reach the caller.
struct ReadFailure {
  std::string what;
};

// The id is kept as its bit pattern; Value::Id casts it back, so negative ids come through
// unchanged.
Value Reference(std::int32_t id) {
  return Value{Value::Kind::Reference, Primitive::Null, static_cast<std::uint32_t>(id), 0};
}

// One value stands for the whole run, so a thousand nulls in a row take a single entry.
Value NullRun(std::uint32_t slots) { return Value{Value::Kind::Null, Primitive::Null, slots, 0}; }

}  // namespace

// The bytes must outlive the graph, because names and texts are views into them. After a false
// result the graph may be partly filled. The error pointer may be null.
bool NrbfReader::Read(std::span<const std::uint8_t> bytes, std::string* error) {
  // Text positions are packed into 32 bits by TextBits, and value indexes are 32 bits wide as
  // well.
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
    if (error) *error = "larger than 4 GB";
    return false;
  }
  bytes_ = bytes;
  pos_ = 0;
  depth_ = 0;
  graph_.Reset(bytes);
  classById_.clear();
  memberTypes_.clear();
  // A read that failed inside an array leaves its elements behind, so the scratch list is emptied
  // here.
  elements_.clear();
  try {
    ReadStream();
  } catch (const ReadFailure& failure) {
    if (error) *error = failure.what;
    return false;
  }
  return true;
}

std::size_t NrbfReader::HeldBytes() const {
  return graph_.HeldBytes() + memberTypes_.capacity() * sizeof(MemberType) +
         elements_.capacity() * sizeof(NrbfGraph::Value);
}

// The header is the kind byte and four 32-bit numbers, 17 bytes in all. Records follow until the
// message end; bytes after that are not looked at.
void NrbfReader::ReadStream() {
  if (U8() != kHeader) Fail("not a serialisation stream");
  graph_.rootId = I32();
  I32();  // header id, unused
  std::int32_t major = I32();
  std::int32_t minor = I32();
  if (major != 1 || minor != 0) {
    Fail("format version " + std::to_string(major) + "." + std::to_string(minor));
  }
  for (;;) {
    Need(1);
    // Only a peek: ReadValue reads the kind byte itself, so the position moves here just for the
    // two kinds handled in this loop.
    std::uint8_t kind = bytes_[pos_];
    if (kind == kMessageEnd) {
      ++pos_;
      break;
    }
    if (kind == kLibrary) {
      ++pos_;
      I32();
      Text();
      continue;
    }
    // The returned value is dropped because any object in the record is already in the graph under
    // its id.
    ReadValue(Place::TopLevel);
  }
  // Waits for the end of the stream, since a reference may come before the object it names.
  CheckReferences();
}

NrbfGraph::Value NrbfReader::ReadValue(Place place) {
  // Counts the nesting down again on every way out, a thrown failure included.
  struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  } guard(depth_);
  // Bounds the recursion, so a file with endless nesting gives an error instead of exhausting the
  // stack. Depth 32 passes and 33 fails.
  if (depth_ > kMaxDepth) Fail("objects nested too deep");

  std::uint8_t kind = U8();
  while (kind == kLibrary) {  // a library may come before any record
    I32();
    Text();
    kind = U8();
  }
  switch (kind) {
    case kClassWithId: {
      std::int32_t id = I32();
      // The id of an earlier object whose record spelled out the class; this record reuses that
      // layout and carries only values.
      std::int32_t metadataId = I32();
      auto it = classById_.find(metadataId);
      if (it == classById_.end()) Fail("class of unknown id " + std::to_string(metadataId));
      return ReadInstance(id, it->second);
    }
    case kSystemClassWithMembers:
    case kClassWithMembers:
    case kSystemClassWithMembersAndTypes:
    case kClassWithMembersAndTypes:
      return ReadClass(kind);
    case kObjectString: {
      std::int32_t id = I32();
      std::string_view text = Text();
      NewObject(Object::Kind::String, id).text = text;
      return Reference(id);
    }
    case kBinaryArray:
      return ReadBinaryArray();
    case kMemberPrimitiveTyped:
      return ReadPrimitive(ReadPrimitiveType());
    case kMemberReference:
      return Reference(I32());
    case kObjectNull:
      return NullRun(1);
    case kNullMultiple256:
    case kNullMultiple: {
      // A run may fill several slots, while a member has exactly one.
      if (place != Place::Element) Fail("null run outside an array");
      std::int64_t count = kind == kNullMultiple256 ? U8() : I32();
      if (count < 1) Fail("null run of " + std::to_string(count));
      return NullRun(static_cast<std::uint32_t>(count));
    }
    case kArraySinglePrimitive:
    case kArraySingleObject:
    case kArraySingleString:
      return ReadSingleArray(kind);
    // Fail throws, so this case and the next do not run on into the one below.
    case kHeader:
      Fail("second stream header");
    case kMessageEnd:
      Fail("message end inside an object");
    default:
      Fail("unknown record kind " + std::to_string(kind));
  }
}

// Reads a class layout and then the first instance that comes with it. The object's id doubles as
// the key under which later records find the layout.
NrbfGraph::Value NrbfReader::ReadClass(std::uint8_t kind) {
  bool typed = kind == kSystemClassWithMembersAndTypes || kind == kClassWithMembersAndTypes;
  bool system = kind == kSystemClassWithMembers || kind == kSystemClassWithMembersAndTypes;
  std::int32_t id = I32();
  NrbfGraph::Class c;
  c.name = Text();
  std::int32_t count = I32();
  // Every member takes at least a byte for its name.
  if (count < 0 || static_cast<std::uint64_t>(count) > Remaining()) {
    Fail("member count " + std::to_string(count));
  }
  // memberNames and memberTypes_ grow in step, so this one index serves both. After a class of
  // three members the next starts at 3 in each, which is why untyped classes add entries too.
  c.firstMember = static_cast<std::uint32_t>(graph_.memberNames.size());
  c.memberCount = static_cast<std::uint32_t>(count);
  for (std::int32_t i = 0; i < count; ++i) graph_.memberNames.push_back(Text());
  if (typed) {
    // All binary types come first, then the extra information of each.
    for (std::int32_t i = 0; i < count; ++i) {
      std::uint8_t binary = U8();
      if (binary > kBinaryPrimitiveArray) Fail("binary type " + std::to_string(binary));
      memberTypes_.push_back(MemberType{binary, Primitive::Null});
    }
    for (std::uint32_t i = 0; i < c.memberCount; ++i) {
      MemberType& type = memberTypes_[c.firstMember + i];
      type = ReadTypeInfo(type.binary);
    }
  } else {
    // Without types every value is a record of its own.
    memberTypes_.resize(memberTypes_.size() + c.memberCount);
  }
  if (!system) I32();  // library id
  auto classIndex = static_cast<std::uint32_t>(graph_.classes.size());
  graph_.classes.push_back(c);
  // Entered before the instance is read, because a member may hold another object of the same
  // class, as in a linked list.
  classById_.insert_or_assign(id, classIndex);
  return ReadInstance(id, classIndex);
}

NrbfGraph::Value NrbfReader::ReadInstance(std::int32_t id, std::uint32_t classIndex) {
  // A copy, not a reference: a nested record may add a class and move the vector.
  const NrbfGraph::Class c = graph_.classes[classIndex];
  // Every member value takes at least one byte, so this bounds the slots.
  Need(c.memberCount);
  auto first = static_cast<std::uint32_t>(graph_.values.size());
  Object& object = NewObject(Object::Kind::Instance, id);
  // The reference from NewObject lasts only until the next object is added, so all fields are set
  // before any member is read.
  object.classIndex = classIndex;
  object.firstValue = first;
  object.valueCount = c.memberCount;
  // Claims the slots as one block before nested objects add theirs. Two members starting at 10
  // take 10 and 11, and an inline child begins at 12.
  graph_.values.resize(first + c.memberCount);
  for (std::uint32_t i = 0; i < c.memberCount; ++i) {
    MemberType type = memberTypes_[c.firstMember + i];
    if (type.binary == kBinaryPrimitive) {
      ReadPrimitive(type.primitive, graph_.values[first + i]);
    } else {
      // A record may hold objects inline, which add values of their own.
      Value value = ReadValue(Place::Member);
      // The slot is looked up only after the read, since nested values can make the vector move.
      graph_.values[first + i] = value;
    }
  }
  return Reference(id);
}

// Handles the general array record, with any array type and up to kMaxRank dimensions. Elements
// are read as one flat list, so a 3 by 4 array has 12 slots.
NrbfGraph::Value NrbfReader::ReadBinaryArray() {
  Object array;
  array.kind = Object::Kind::Array;
  array.id = I32();
  std::uint8_t arrayType = U8();
  if (arrayType > 5) Fail("array type " + std::to_string(arrayType));
  array.rank = I32();
  if (array.rank < 1 || array.rank > kMaxRank) Fail("array rank " + std::to_string(array.rank));
  std::int64_t total = 1;
  for (std::int32_t i = 0; i < array.rank; ++i) {
    std::int32_t length = I32();
    if (length < 0) Fail("array length " + std::to_string(length));
    total *= length;
    // Tested after each factor, which keeps the next product within 64 bits. A zero length makes
    // the total zero.
    if (total > std::numeric_limits<std::int32_t>::max()) Fail("array too large");
  }
  array.length = total;
  if (arrayType >= 3) {  // the offset kinds carry lower bounds
    for (std::int32_t i = 0; i < array.rank; ++i) {
      std::int32_t bound = I32();
      // Each bound has to be consumed to reach the element type, but only the first is kept.
      if (i == 0) array.lowerBound = bound;
    }
  }
  std::uint8_t binary = U8();
  if (binary > kBinaryPrimitiveArray) Fail("binary type " + std::to_string(binary));
  return ReadElements(array, ReadTypeInfo(binary));
}

// The short form for one dimension; rank 1 and lower bound 0 come from the defaults of Object.
NrbfGraph::Value NrbfReader::ReadSingleArray(std::uint8_t kind) {
  Object array;
  array.kind = Object::Kind::Array;
  array.id = I32();
  std::int32_t length = I32();
  if (length < 0) Fail("array length " + std::to_string(length));
  array.length = length;
  MemberType type;
  if (kind == kArraySinglePrimitive) {
    type = MemberType{kBinaryPrimitive, ReadPrimitiveType()};
  } else {
    // Either type makes ReadElements expect a full record per element; only primitives are stored
    // bare.
    type.binary = kind == kArraySingleString ? kBinaryString : kBinaryObject;
  }
  return ReadElements(array, type);
}

// Gathers the elements in elements_ first, because nested objects append to the graph's values
// meanwhile and would break up the block. The list works as a stack shared by nested arrays, each
// owning the part from its own start.
NrbfGraph::Value NrbfReader::ReadElements(NrbfGraph::Object array, const MemberType& type) {
  const std::size_t start = elements_.size();
  if (type.binary == kBinaryPrimitive) {
    Need(static_cast<std::uint64_t>(array.length));  // at least a byte each
    for (std::int64_t i = 0; i < array.length; ++i) elements_.push_back(ReadPrimitive(type.primitive));
  } else {
    std::int64_t filled = 0;
    // Counts slots, not records: for length 5, a reference, a run of three nulls and a reference
    // fill it with three values. The length is not held against the file size here, as one run can
    // cover many slots.
    while (filled < array.length) {
      Value element = ReadValue(Place::Element);
      if (element.Slots() > array.length - filled) Fail("null run past the end of the array");
      filled += element.Slots();
      elements_.push_back(element);
    }
  }
  array.firstValue = static_cast<std::uint32_t>(graph_.values.size());
  array.valueCount = static_cast<std::uint32_t>(elements_.size() - start);
  graph_.values.insert(graph_.values.end(), elements_.begin() + static_cast<std::ptrdiff_t>(start),
                       elements_.end());
  // Removes only this array's part, leaving what an enclosing array has gathered.
  elements_.resize(start);
  // Added last because a reference taken earlier would not survive the nested objects.
  NewObject(Object::Kind::Array, array.id) = array;
  return Reference(array.id);
}

// Turns a repeated id into a failure. The reference holds until the next object is added.
NrbfGraph::Object& NrbfReader::NewObject(Object::Kind kind, std::int32_t id) {
  Object* object = graph_.AddObject(kind, id);
  if (!object) Fail("object id " + std::to_string(id) + " used twice");
  return *object;
}

NrbfGraph::Value NrbfReader::ReadPrimitive(Primitive type) {
  Value value;
  ReadPrimitive(type, value);
  return value;
}

// Keeps the stored bits without sign extension or conversion, so an SByte of -1 is held as 255 and
// a Single as its bit pattern. The type kept beside them tells a user how to read them.
void NrbfReader::ReadPrimitive(Primitive type, Value& out) {
  std::uint64_t bits = 0;
  switch (type) {
    case Primitive::Boolean:
    case Primitive::Byte:
    case Primitive::SByte:
      bits = U8();
      break;
    case Primitive::Int16:
    case Primitive::UInt16:
      bits = Fixed(2);
      break;
    case Primitive::Int32:
    case Primitive::UInt32:
    case Primitive::Single:
      bits = Fixed(4);
      break;
    case Primitive::Int64:
    case Primitive::UInt64:
    case Primitive::Double:
    case Primitive::TimeSpan:
    case Primitive::DateTime:
      bits = Fixed(8);
      break;
    case Primitive::Char: {  // one UTF-8 character
      Need(1);
      std::uint8_t lead = bytes_[pos_];
      // The lead byte gives the length: 0x41 is one byte, 0xC3 two, 0xE2 three and 0xF0 four.
      std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      Need(size);
      bits = TextBits(std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), size));
      pos_ += size;
      break;
    }
    case Primitive::Decimal:
    case Primitive::String:
      bits = TextBits(Text());
      break;
    default:
      Fail("primitive type " + std::to_string(static_cast<int>(type)));
  }
  out = Value{Value::Kind::Primitive, type, 1, bits};
}

// Packs offset and length into one number for TextOf to unpack: offset 16 and length 5 give
// 0x1000000005. The text must be a view into bytes_, or the offset means nothing.
std::uint64_t NrbfReader::TextBits(std::string_view text) const {
  auto offset = static_cast<std::uint64_t>(text.data() - reinterpret_cast<const char*>(bytes_.data()));
  return offset << 32 | text.size();
}

// Class names, library ids and array element types are read and dropped; skipping them would leave
// the position in the wrong place.
NrbfReader::MemberType NrbfReader::ReadTypeInfo(std::uint8_t binary) {
  MemberType type{binary, Primitive::Null};
  switch (binary) {
    case kBinaryPrimitive:
      type.primitive = ReadPrimitiveType();
      break;
    case kBinaryPrimitiveArray:
      ReadPrimitiveType();  // the element type; the value itself is an array record
      break;
    case kBinarySystemClass:
      Text();
      break;
    case kBinaryClass:
      Text();
      I32();  // library id
      break;
    default:
      break;  // String, Object, ObjectArray, StringArray carry nothing more
  }
  return type;
}

NrbfGraph::Primitive NrbfReader::ReadPrimitiveType() {
  std::uint8_t code = U8();
  // Null (17) is no type a value can have; 4 and 0 are unassigned.
  bool valid = (code >= 1 && code <= 16 && code != 4) || code == 18;
  if (!valid) Fail("primitive type " + std::to_string(code));
  return static_cast<Primitive>(code);
}

// Makes sure that following any stored reference, or the root id, finds an object once Read has
// returned true.
void NrbfReader::CheckReferences() const {
  if (!graph_.Find(graph_.rootId)) Fail("root object " + std::to_string(graph_.rootId) + " missing");
  for (const Value& v : graph_.values) {
    if (v.kind == Value::Kind::Reference && !graph_.Find(v.Id())) {
      Fail("reference to unknown object id " + std::to_string(v.Id()));
    }
  }
}

std::uint8_t NrbfReader::U8() {
  Need(1);
  return bytes_[pos_++];
}

std::int32_t NrbfReader::I32() { return static_cast<std::int32_t>(Fixed(4)); }

// Puts the bytes together lowest first, whatever the machine's own order: 10 27 in hexadecimal
// becomes 0x2710, or 10000. Sizes go up to 8.
std::uint64_t NrbfReader::Fixed(std::size_t size) {
  Need(size);
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < size; ++i) v |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
  pos_ += size;
  return v;
}

std::string_view NrbfReader::Text() {
  // Length in bytes, seven bits per byte, at most five bytes.
  std::uint64_t length = 0;
  // Low groups come first and a set top bit means another byte follows: AC 02 gives 44 plus 2
  // times 128, or 300.
  for (int i = 0;; ++i) {
    if (i == 5) Fail("string length prefix too long");
    std::uint8_t b = U8();
    length |= std::uint64_t{b & 0x7Fu} << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  // Five groups can hold 35 bits, so the prefix alone does not keep the length within range.
  if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    Fail("string length " + std::to_string(length));
  }
  Need(length);
  std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  pos_ += length;
  return text;
}

// Compares with what is left instead of adding to the position, so a huge count cannot wrap round.
void NrbfReader::Need(std::uint64_t count) const {
  if (count > Remaining()) {
    Fail("file ends early (" + std::to_string(count) + " more bytes needed)");
  }
}

// The position is where reading stood at the failure, often just past the value complained of.
void NrbfReader::Fail(const std::string& what) const {
  throw ReadFailure{what + " at byte " + std::to_string(pos_)};
}

}  // namespace sky
