/*
 * Builds by hand the byte images of saved int and flag stores that a decoder is to be tried on:
 * ones that must decode to a known list, ones that must be refused, and ones whose array has null
 * slots inside the list's size. Most images start from a shared prefix, then add an array of
 * references and the records those point to, so each case differs from the standard layout in one
 * place. Object ids tie the pieces together, so a change to the prefix or the standard records
 * reaches many cases at once.
 */
#include "Encodings.h"

#include "NrbfBuilder.h"

namespace sky::test {
namespace {

constexpr StoreKind kInt = StoreKind::Int;

// Header, library, root, list with its size and version: everything up to
// the array, with the usual ids (root 1, library 2, list 3, array 4).
NrbfBuilder Prefix(std::int32_t size, StoreKind kind = kInt) {
  NrbfBuilder b;
  // The second number is the list's version, written equal to its size. Expected lists must
  // therefore carry that same version, which is why cases with another size set it again.
  b.Header().Library().RootClass(kind).Ref(3).ListClass(kind).Ref(4).I32(size).I32(size);
  return b;
}

// The three records the way our writer lays them out, with record ids 5..7
// and string ids 8..10.
void StandardRecords(NrbfBuilder& b) {
  // Record 5 has to come first: it carries the class description that records 6 and 7 only point
  // back to. "Coins" appears twice on purpose, since a list may hold duplicate names and must keep
  // both.
  b.RecordClass(kInt, 5).String(8, "Coins").I32(250);
  b.RecordWithId(6, 5).String(9, "Gems").I32(-35);
  b.RecordWithId(7, 5).String(10, "Coins").I32(7);
}

// Three references and one null fill the four slots of array 4, so capacity 4 goes with size 3.
Bytes Standard() {
  NrbfBuilder b = Prefix(3);
  b.RecordArray(kInt, 4, 4).Ref(5).Ref(6).Ref(7).Null();
  StandardRecords(b);
  return b.End().Bytes();
}

}  // namespace

// What the conforming images decode to. Only the capacity varies between them; the 3 is the
// version that Prefix(3) writes.
SaveLoad::IntList ConformingRecords(std::int32_t capacity) {
  SaveLoad::IntList list;
  list.SaveInt = RecordList<SaveLoad::SaveInt>({{"Coins", 250}, {"Gems", -35}, {"Coins", 7}},
                                               capacity, 3);
  return list;
}

// Reads the capacity from the digits after the last dash, so "mixed-null-runs-300" gives 300. Each
// name in ConformingEncodings must end that way; a name ending in anything but a number makes stoi
// throw.
std::int32_t CapacityOf(const Encoding& encoding) {
  std::size_t at = encoding.name.rfind('-');
  return std::stoi(encoding.name.substr(at + 1));
}

std::vector<Encoding> ConformingEncodings() {
  std::vector<Encoding> all;
  all.push_back({"standard-4", Standard()});
  {
    // Every record describes its class again instead of pointing at it.
    NrbfBuilder b = Prefix(3);
    b.RecordArray(kInt, 4, 4).Ref(5).Ref(6).Ref(7).Null();
    b.RecordClass(kInt, 5).String(8, "Coins").I32(250);
    b.RecordClass(kInt, 6).String(9, "Gems").I32(-35);
    b.RecordClass(kInt, 7).String(10, "Coins").I32(7);
    all.push_back({"class-every-record-4", b.End().Bytes()});
  }
  {
    NrbfBuilder b = Prefix(3);
    b.RecordArray(kInt, 4, 3).Ref(5).Ref(6).Ref(7);
    StandardRecords(b);
    all.push_back({"no-trailing-nulls-3", b.End().Bytes()});
  }
  {
    NrbfBuilder b = Prefix(3);
    b.RecordArray(kInt, 4, 6).Ref(5).Ref(6).Ref(7).Null().Null().Null();
    StandardRecords(b);
    all.push_back({"single-nulls-6", b.End().Bytes()});
  }
  {
    // 297 nulls in three runs of the three kinds.
    NrbfBuilder b = Prefix(3);
    // The slots must add up to the declared length: 3 references + 2 + 1 + 294 nulls = 300.
    b.RecordArray(kInt, 4, 300).Ref(5).Ref(6).Ref(7).Nulls256(2).Null().NullsInt(294);
    StandardRecords(b);
    all.push_back({"mixed-null-runs-300", b.End().Bytes()});
  }
  {
    NrbfBuilder b;
    // Ids far apart and out of order show that they are labels, not positions: a table indexed by
    // id would need two billion entries here. The class and array records are spelled out field by
    // field because this case needs ids and a library other than the usual ones.
    b.Header(900000000).Library(9).RootClass(kInt, 900000000, {}, 9).Ref(12);
    b.U8(4).I32(12).Text(StoreListType(kInt)).I32(3).Text("_items").Text("_size").Text("_version");
    b.U8(4).U8(0).U8(0).Text("SaveLoad+SaveInt[]").I32(9).U8(8).U8(8);
    b.Ref(7).I32(3).I32(3);
    // The array is written in the general form, with its rank and lower-level type given, instead
    // of through RecordArray.
    b.U8(7).I32(7).U8(0).I32(1).I32(4).U8(4).Text("SaveLoad+SaveInt").I32(9);
    b.Ref(31).Ref(500).Ref(2000000000).Null();
    b.U8(5).I32(31).Text("SaveLoad+SaveInt").I32(2).Text("Name").Text("Val").U8(1).U8(0).U8(8).I32(9);
    b.String(40, "Coins").I32(250);
    b.RecordWithId(500, 31).String(4100, "Gems").I32(-35);
    b.RecordWithId(2000000000, 31).String(42, "Coins").I32(7);
    all.push_back({"sparse-ids-4", b.End().Bytes()});
  }
  {
    // The records stand inside the array instead of after it.
    NrbfBuilder b = Prefix(3);
    // Each record fills a slot where it stands, so three records and the null make up the four
    // slots without a reference.
    b.RecordArray(kInt, 4, 4);
    StandardRecords(b);
    b.Null();
    all.push_back({"records-inline-4", b.End().Bytes()});
  }
  {
    // The third record's name is the first record's string object.
    NrbfBuilder b = Prefix(3);
    b.RecordArray(kInt, 4, 4).Ref(5).Ref(6).Ref(7).Null();
    b.RecordClass(kInt, 5).String(8, "Coins").I32(250);
    b.RecordWithId(6, 5).String(9, "Gems").I32(-35);
    // The reference resolves to string 8, so the decoded list is the same as if the name had been
    // written again.
    b.RecordWithId(7, 5).Ref(8).I32(7);
    all.push_back({"shared-name-4", b.End().Bytes()});
  }
  {
    // A second library record, used by the record class only.
    NrbfBuilder b = Prefix(3);
    b.RecordArray(kInt, 4, 4).Ref(5).Ref(6).Ref(7).Null();
    // The library record stands between the array and the first record, and must be known before
    // the class that names library 20.
    b.U8(12).I32(20).Text(kGameLibrary);
    b.U8(5).I32(5).Text("SaveLoad+SaveInt").I32(2).Text("Name").Text("Val").U8(1).U8(0).U8(8).I32(20);
    b.String(8, "Coins").I32(250);
    b.RecordWithId(6, 5).String(9, "Gems").I32(-35);
    b.RecordWithId(7, 5).String(10, "Coins").I32(7);
    all.push_back({"second-library-4", b.End().Bytes()});
  }
  {
    // Reading has to stop at the message end; what follows it is not part of the store.
    Bytes bytes = Standard();
    for (std::uint8_t extra : {0x00, 0x0B, 0xFF, 0x05}) bytes.push_back(extra);
    all.push_back({"bytes-after-end-4", bytes, false});
  }
  return all;
}

// Each image here must be refused, without a crash or a huge allocation on the way.
std::vector<Encoding> FaultyEncodings() {
  std::vector<Encoding> all;
  auto add = [&](std::string name, Bytes bytes) { all.push_back({std::move(name), std::move(bytes)}); };
  Bytes standard = Standard();

  add("empty file", {});
  add("header only", NrbfBuilder().Header().Bytes());
  // The message end is a single byte, so dropping the last byte removes exactly that record.
  add("no message end", Bytes(standard.begin(), standard.end() - 1));
  add("format version 2.0", [] {
    NrbfBuilder b;
    b.Header(1, 2, 0).Library().RootClass(kInt).Ref(3).End();
    return b.Bytes();
  }());
  add("root id of no object", [] {
    NrbfBuilder b;
    // The root class keeps id 1, so the header's 99 names nothing.
    b.Header(99).Library().RootClass(kInt).Null().End();
    return b.Bytes();
  }());
  add("another root class", [] {
    NrbfBuilder b;
    b.Header().Library().RootClass(kInt, 1, "SaveLoad+Settings").Null().End();
    return b.Bytes();
  }());
  add("root is a string", NrbfBuilder().Header().String(1, "SaveLoad+IntList").End().Bytes());
  add("list member null", NrbfBuilder().Header().Library().RootClass(kInt).Null().End().Bytes());
  add("string length beyond the file", [] {
    NrbfBuilder b;
    // Seven bits per byte, lowest first: these five bytes give 2^31 - 1, the largest length an int
    // can hold.
    b.Header().Library().U8(5).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).End();
    return b.Bytes();
  }());
  add("length prefix of six bytes", [] {
    NrbfBuilder b;
    b.Header().U8(6).I32(1);
    // Each 0x80 says "more follows" and adds no bits. A 32-bit length needs five bytes at most, so
    // a sixth would shift by 35.
    for (int i = 0; i < 6; ++i) b.U8(0x80);
    return b.U8(1).End().Bytes();
  }());
  add("member count beyond the file", [] {
    NrbfBuilder b;
    // A reader that reserved room for the count before comparing it with the bytes left would ask
    // for two billion names.
    b.Header().Library().U8(5).I32(1).Text("SaveLoad+IntList").I32(0x7FFFFFFF).End();
    return b.Bytes();
  }());
  add("negative member count", [] {
    NrbfBuilder b;
    b.Header().Library().U8(5).I32(1).Text("SaveLoad+IntList").I32(-1).End();
    return b.Bytes();
  }());
  add("primitive array longer than the file", [] {
    NrbfBuilder b;
    // At four bytes an element the byte count also overflows 32 bits, so the check cannot multiply
    // in an int.
    b.Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).End();
    return b.Bytes();
  }());
  add("array of 2^31 elements across ranks", [] {
    NrbfBuilder b;
    // 0x10000 x 0x10000 is 2^32, which wraps to 0 in 32 bits: each length is acceptable alone,
    // only the product is not.
    b.Header().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(2).NullsInt(1).End();
    return b.Bytes();
  }());
  add("null run past the end of the array", [] {
    NrbfBuilder b = Prefix(1);
    // One slot is taken and three are left, so a run of four overshoots by one.
    b.RecordArray(kInt, 4, 4).Ref(5).Nulls256(4);
    b.RecordClass(kInt, 5).String(6, "Coins").I32(1);
    return b.End().Bytes();
  }());
  add("null run of zero", [] {
    NrbfBuilder b = Prefix(0);
    // The second run fills all four slots, which leaves the empty run as the only thing wrong.
    b.RecordArray(kInt, 4, 4).Nulls256(0).NullsInt(4);
    return b.End().Bytes();
  }());
  add("null run as a member value", [] {
    NrbfBuilder b;
    // Runs may stand only among array elements; the root has one member to fill, not two.
    b.Header().Library().RootClass(kInt).Nulls256(2).End();
    return b.Bytes();
  }());
  add("size larger than the array", [] {
    NrbfBuilder b = Prefix(5);
    b.RecordArray(kInt, 4, 4).Ref(5).Ref(6).Ref(7).Null();
    StandardRecords(b);
    return b.End().Bytes();
  }());
  add("negative size", [] {
    NrbfBuilder b = Prefix(-1);
    b.RecordArray(kInt, 4, 0);
    return b.End().Bytes();
  }());
  add("reference to an unknown id", [] {
    NrbfBuilder b = Prefix(3);
    b.RecordArray(kInt, 4, 4).Ref(5).Ref(6).Ref(77).Null();
    b.RecordClass(kInt, 5).String(8, "Coins").I32(250);
    b.RecordWithId(6, 5).String(9, "Gems").I32(-35);
    return b.End().Bytes();
  }());
  add("id used twice", [] {
    NrbfBuilder b = Prefix(3);
    b.RecordArray(kInt, 4, 4).Ref(5).Ref(6).Ref(7).Null();
    b.RecordClass(kInt, 5).String(8, "Coins").I32(250);
    b.RecordWithId(6, 5).String(8, "Gems").I32(-35);
    b.RecordWithId(7, 5).String(10, "Coins").I32(7);
    return b.End().Bytes();
  }());
  add("class of an unknown id", [] {
    NrbfBuilder b = Prefix(1);
    b.RecordArray(kInt, 4, 1).Ref(5);
    // Id 42 was never described, so the reader cannot know which members follow.
    b.RecordWithId(5, 42).String(6, "Coins").I32(1);
    return b.End().Bytes();
  }());
  add("array element refers to the array", [] {
    NrbfBuilder b = Prefix(1);
    // The id exists, so looking it up succeeds; the refusal must come from the kind of object
    // found. The next two cases make similar loops.
    b.RecordArray(kInt, 4, 1).Ref(4);
    return b.End().Bytes();
  }());
  add("list refers to the root", [] {
    NrbfBuilder b;
    b.Header().Library().RootClass(kInt).Ref(1).End();
    return b.Bytes();
  }());
  add("record name refers to the record", [] {
    NrbfBuilder b = Prefix(1);
    b.RecordArray(kInt, 4, 1).Ref(5);
    b.RecordClass(kInt, 5).Ref(5).I32(1);
    return b.End().Bytes();
  }());
  add("flag record in the int store", [] {
    NrbfBuilder b = Prefix(1);
    b.RecordArray(kInt, 4, 1).Ref(5);
    b.RecordClass(StoreKind::Bool, 5).String(6, "GDPR").U8(1);
    return b.End().Bytes();
  }());
  add("int record in the flag store", [] {
    NrbfBuilder b = Prefix(1, StoreKind::Bool);
    b.RecordArray(StoreKind::Bool, 4, 1).Ref(5);
    // The class name is the right one for flags and only the type of Val is wrong, so checking
    // names alone would let it through.
    b.U8(5).I32(5).Text("SaveLoad+Savebool").I32(2).Text("Name").Text("Val").U8(1).U8(0).U8(8).I32(2);
    b.String(6, "GDPR").I32(1);
    return b.End().Bytes();
  }());
  add("name that is a number", [] {
    NrbfBuilder b = Prefix(1);
    b.RecordArray(kInt, 4, 1).Ref(5);
    b.U8(5).I32(5).Text("SaveLoad+SaveInt").I32(2).Text("Name").Text("Val").U8(0).U8(0).U8(8).U8(8).I32(2);
    b.I32(12).I32(1);
    return b.End().Bytes();
  }());
  add("objects nested too deep", [] {
    // Each object's one member holds the next object inline.
    NrbfBuilder b;
    b.Header().Library();
    // Deep enough to exhaust the stack of a reader that calls itself for each level without a
    // limit.
    for (int i = 0; i < 100000; ++i) b.U8(3).I32(i + 1).Text("N").I32(1).Text("m").I32(2);
    return b.End().Bytes();
  }());
  add("unknown record kind", NrbfBuilder().Header().U8(0x20).End().Bytes());
  add("unknown binary type", [] {
    NrbfBuilder b;
    b.Header().Library().U8(5).I32(1).Text("SaveLoad+IntList").I32(1).Text("SaveInt").U8(9).End();
    return b.Bytes();
  }());
  add("null primitive type", [] {
    NrbfBuilder b;
    b.Header().Library().U8(5).I32(1).Text("X").I32(1).Text("m").U8(0).U8(17).I32(2).End();
    return b.Bytes();
  }());
  return all;
}

// Here the list's size counts null slots. The expected lists drop the nulls and keep the records
// in order, with the array's length as capacity.
std::vector<NullRecordEncoding> NullRecordEncodings() {
  auto list = [](std::vector<SaveLoad::SaveInt> records, std::int32_t capacity, std::int32_t version) {
    SaveLoad::IntList l;
    l.SaveInt = RecordList<SaveLoad::SaveInt>(std::move(records), capacity, version);
    return l;
  };
  std::vector<NullRecordEncoding> all;
  {
    // [Coins 1250, null, Gems 35], as the platform's writer lays it out.
    NrbfBuilder b = Prefix(3);
    b.RecordArray(kInt, 4, 4).Ref(5).Null().Ref(6).Null();
    b.RecordClass(kInt, 5).String(7, "Coins").I32(1250);
    b.RecordWithId(6, 5).String(8, "Gems").I32(35);
    all.push_back({"a null between two records", b.End().Bytes(), list({{"Coins", 1250}, {"Gems", 35}}, 4, 3)});
  }
  {
    NrbfBuilder b = Prefix(4);
    b.RecordArray(kInt, 4, 4).Ref(5).Ref(6).Ref(7).Null();
    StandardRecords(b);
    all.push_back({"size covering a trailing null", b.End().Bytes(), ConformingRecords(4)});
    // ConformingRecords sets version 3, but Prefix(4) wrote 4.
    all.back().records.SaveInt.SetVersion(4);
  }
  {
    // A run of nulls inside the size: each null counts as one slot.
    NrbfBuilder b = Prefix(6);
    // 1 + 3 + 1 + 1 = 6 slots lie inside the size; the last two nulls are spare capacity, making
    // 8.
    b.RecordArray(kInt, 4, 8).Ref(5).Nulls256(3).Ref(6).Ref(7).Nulls256(2);
    StandardRecords(b);
    all.push_back({"a null run between records", b.End().Bytes(), ConformingRecords(8)});
    all.back().records.SaveInt.SetVersion(6);
  }
  {
    // Nothing is sized by the count: the list is empty, at once.
    NrbfBuilder b = Prefix(0x7FFFFFF0);
    // A few bytes stand for over two billion slots, so stepping through them or reserving room for
    // them would stall or fail.
    b.RecordArray(kInt, 4, 0x7FFFFFF0).NullsInt(0x7FFFFFF0);
    all.push_back({"huge size over a huge null run", b.End().Bytes(), list({}, 0x7FFFFFF0, 0x7FFFFFF0)});
  }
  return all;
}

}  // namespace sky::test
