// Reading and writing save files as bytes: the reference serialiser's
// fixtures, other conforming encodings, and files that must be refused.

#include <gtest/gtest.h>

#include "Encodings.h"
#include "TestSupport.h"
#include "persistence/StoreCodec.h"
#include "persistence/StoreJson.h"

namespace sky::test {
namespace {

// Fixtures whose writer shared one string object between records: our
// writer never shares, so only their records match, not their bytes.
bool SharesStrings(const std::string& name) {
  return name == "int-duplicate-names" || name == "bool-duplicate-names" ||
         name == "int-shared-instance" || name == "string-shared-instance" ||
         name == "string-unicode";
}

std::optional<StoreDocument> Decode(const Bytes& bytes, std::string* error = nullptr) {
  return StoreCodec::Decode(bytes, error);
}

TEST(StoreCodec, EveryFixtureReadsAsItsJson) {
  SKY_REQUIRE_SHARED();
  std::vector<std::string> names = FixtureNames();
  ASSERT_GE(names.size(), 28u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string error;
    std::optional<StoreDocument> document = Decode(ReadBytes(FixturePath(name)), &error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(StoreJson::Write(*document), ReadText(FixturePath(name) + ".json"));
  }
}

TEST(StoreCodec, WriterReproducesTheReferenceBytes) {
  SKY_REQUIRE_SHARED();
  for (const std::string& name : FixtureNames()) {
    SCOPED_TRACE(name);
    std::string error;
    auto store = StoreFromWord(FixtureStore(name));
    ASSERT_TRUE(store);
    std::optional<StoreDocument> fromJson =
        StoreJson::Read(ReadText(FixturePath(name) + ".json"), *store, &error);
    ASSERT_TRUE(fromJson) << error;
    Bytes written = StoreCodec::Encode(*fromJson);
    if (!SharesStrings(name)) {
      EXPECT_EQ(written, ReadBytes(FixturePath(name)));
    }
    // Either way our own bytes read back as the same list.
    std::optional<StoreDocument> back = Decode(written, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, *fromJson);
  }
}

TEST(StoreCodec, ConformingEncodingsReadAsTheSameRecords) {
  for (const Encoding& encoding : ConformingEncodings()) {
    SCOPED_TRACE(encoding.name);
    std::string error;
    std::optional<StoreDocument> document = Decode(encoding.bytes, &error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(*document, StoreDocument(ConformingRecords(CapacityOf(encoding))));
  }
}

TEST(StoreCodec, FaultyFilesAreRefusedWithAReason) {
  for (const Encoding& encoding : FaultyEncodings()) {
    SCOPED_TRACE(encoding.name);
    std::string error;
    EXPECT_FALSE(Decode(encoding.bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(StoreCodec, EveryTruncationIsRefused) {
  SKY_REQUIRE_SHARED();
  for (const char* name : {"int-typical", "string-unicode", "float-specials", "bool-capacity-large"}) {
    SCOPED_TRACE(name);
    Bytes whole = ReadBytes(FixturePath(name));
    for (std::size_t size = 0; size < whole.size(); size += (size < 2000 ? 1 : 97)) {
      ASSERT_FALSE(Decode(Bytes(whole.begin(), whole.begin() + static_cast<long>(size))))
          << "prefix of " << size << " bytes";
    }
  }
}

// Any byte changed to any of a few values either fails to read or gives a
// list that survives a write and read unchanged; nothing crashes.
TEST(StoreCodec, DamagedBytesNeverCrashAndWhatReadsRoundTrips) {
  Bytes good = StoreCodec::Encode(ConformingRecords(6));
  int accepted = 0;
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      Bytes damaged = good;
      damaged[at] = value;
      std::optional<StoreDocument> document = Decode(damaged);
      if (!document) continue;
      ++accepted;
      std::optional<StoreDocument> again = Decode(StoreCodec::Encode(*document));
      ASSERT_TRUE(again) << "byte " << at << " = " << int(value);
      EXPECT_EQ(*again, *document) << "byte " << at << " = " << int(value);
    }
  }
  EXPECT_GT(accepted, 0);  // changed values and texts still read
}

TEST(StoreCodec, LargeCapacityCostsNoMemory) {
  // A list whose array is as long as the format allows, with two records.
  SaveLoad::StringList list;
  list.SaveString = RecordList<SaveLoad::SaveString>({{"A", "1"}, {std::nullopt, std::nullopt}},
                                                     RecordList<SaveLoad::SaveString>::kMaxCapacity, 9);
  Bytes bytes = StoreCodec::Encode(list);
  EXPECT_LT(bytes.size(), 700u);
  std::optional<StoreDocument> back = Decode(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, StoreDocument(list));
}

}  // namespace
}  // namespace sky::test
