#pragma once
// Reads an MS-NRBF stream into an object graph: the header, libraries,
// classes with and without member types (system or not), records of a
// class already described (class with id), strings, arrays of every kind,
// typed primitives, member references, nulls and null runs, up to the
// message end; bytes after it are ignored.
//
// Nothing in the file is trusted: every length and count is checked against
// the bytes that remain before anything is sized by it, nesting is bounded,
// ids must be unique and every reference must name an object of the file.

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include "persistence/NrbfGraph.h"

namespace sky {

class NrbfReader {
 public:
  // Reads a stream into Graph(), or returns false with the reason in
  // *error. The graph lasts until the next Read and its texts point into
  // bytes. A reader kept between reads reuses its memory: store files are
  // read on every Get, and a warm reader allocates nothing.
  bool Read(std::span<const std::uint8_t> bytes, std::string* error);
  const NrbfGraph& Graph() const { return graph_; }
  // Memory held for reuse.
  std::size_t HeldBytes() const;

 private:
  struct MemberType {
    std::uint8_t binary = 2;  // Object: the value is a record of its own
    NrbfGraph::Primitive primitive = NrbfGraph::Primitive::Null;
  };
  // Where a value record stands: array elements may be null runs.
  enum class Place { TopLevel, Member, Element };

  void ReadStream();
  NrbfGraph::Value ReadValue(Place place);
  NrbfGraph::Value ReadClass(std::uint8_t kind);
  NrbfGraph::Value ReadInstance(std::int32_t id, std::uint32_t classIndex);
  NrbfGraph::Value ReadBinaryArray();
  NrbfGraph::Value ReadSingleArray(std::uint8_t kind);
  NrbfGraph::Value ReadElements(NrbfGraph::Object array, const MemberType& type);
  NrbfGraph::Value ReadPrimitive(NrbfGraph::Primitive type);
  void ReadPrimitive(NrbfGraph::Primitive type, NrbfGraph::Value& out);
  NrbfGraph::Object& NewObject(NrbfGraph::Object::Kind kind, std::int32_t id);
  MemberType ReadTypeInfo(std::uint8_t binary);
  NrbfGraph::Primitive ReadPrimitiveType();
  void CheckReferences() const;

  std::uint8_t U8();
  std::int32_t I32();
  std::uint64_t Fixed(std::size_t size);
  std::string_view Text();
  // Where a text lies in the file, as a primitive value holds it.
  std::uint64_t TextBits(std::string_view text) const;
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  void Need(std::uint64_t count) const;
  [[noreturn]] void Fail(const std::string& what) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  NrbfGraph graph_;
  // Class descriptions by the id of the record that gave them, and their
  // member types (one entry per member name, for classes with no types too).
  std::unordered_map<std::int32_t, std::uint32_t> classById_;
  std::vector<MemberType> memberTypes_;
  // Elements of the arrays being read, innermost last; each array moves its
  // own into the graph when it is complete.
  std::vector<NrbfGraph::Value> elements_;
};

}  // namespace sky
