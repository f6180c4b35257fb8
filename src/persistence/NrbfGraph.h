#pragma once
// An MS-NRBF object graph as read from a file: its objects (class
// instances, arrays, strings) by id, the values of their members and
// elements, and the root id. Texts point into the bytes that were read, so
// a graph lives no longer than its buffer.

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sky {

class NrbfGraph {
 public:
  // The format's primitive type codes.
  enum class Primitive : std::uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8,
    Int64 = 9, SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14,
    UInt32 = 15, UInt64 = 16, Null = 17, String = 18,
  };

  // A member value or array element; small enough to travel in registers.
  struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    Primitive primitive = Primitive::Null;
    // Reference: the id referred to. Null: the array elements the run fills.
    std::uint32_t word = 1;
    // Fixed-size primitives as stored (little-endian). Char, Decimal and
    // String primitives: where the text lies in the file (see TextOf).
    std::uint64_t bits = 0;

    std::int32_t Id() const { return static_cast<std::int32_t>(word); }
    std::uint32_t Slots() const { return kind == Kind::Null ? word : 1; }
  };

  struct Class {
    std::string_view name;
    std::uint32_t firstMember = 0;  // into memberNames
    std::uint32_t memberCount = 0;
  };

  struct Object {
    enum class Kind : std::uint8_t { Instance, Array, String };
    Kind kind = Kind::Instance;
    std::int32_t id = 0;
    std::uint32_t classIndex = 0;   // Instance: into classes
    std::uint32_t firstValue = 0;   // Instance members or Array elements: into values
    std::uint32_t valueCount = 0;
    std::int64_t length = 0;        // Array: slots across all dimensions
    std::int32_t rank = 1;          // Array
    std::int32_t lowerBound = 0;    // Array: first dimension
    std::string_view text;          // String
  };

  std::int32_t rootId = 0;
  std::vector<Object> objects;
  std::vector<Class> classes;
  std::vector<std::string_view> memberNames;
  std::vector<Value> values;

  // Empties the graph for a new file, keeping the memory of earlier reads:
  // a store file is read on every Get, so a graph reused across reads
  // allocates nothing once warm.
  void Reset(std::span<const std::uint8_t> file);
  // A new object with the id, its other fields to be filled in place; null
  // when the id is already taken. The pointer lasts until the next one.
  Object* AddObject(Object::Kind kind, std::int32_t id);
  const Object* Find(std::int32_t id) const;

  std::span<const Value> ValuesOf(const Object& object) const {
    return {values.data() + object.firstValue, object.valueCount};
  }
  const Class& ClassOf(const Object& object) const { return classes[object.classIndex]; }
  // The text of a Char, Decimal or String primitive.
  std::string_view TextOf(const Value& value) const {
    return {reinterpret_cast<const char*>(file_.data()) + (value.bits >> 32),
            static_cast<std::size_t>(value.bits & 0xFFFFFFFFu)};
  }
  std::span<const std::string_view> MembersOf(const Class& c) const {
    return {memberNames.data() + c.firstMember, c.memberCount};
  }
  // The value of the named member, or null when the object has no such member.
  const Value* Member(const Object& object, std::string_view name) const;

  // Memory held for reuse, for callers that keep a graph between reads.
  std::size_t HeldBytes() const;

 private:
  // No file holds more objects than bytes, so dense ids index straight
  // into a vector; only the slots in use are ever non-zero.
  std::vector<std::uint32_t> dense_;  // id -> object index + 1, for ids below its size
  std::unordered_map<std::int32_t, std::uint32_t> sparse_;  // every other id
  std::span<const std::uint8_t> file_;
};

}  // namespace sky
