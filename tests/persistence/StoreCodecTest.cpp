// Reading and writing save files as bytes: the reference serialiser's
// fixtures, other conforming encodings, and files that must be refused.

#include <gtest/gtest.h>

#include "Encodings.h"
#include "TestSupport.h"
#include "persistence/StoreCodec.h"
#include "persistence/StoreJson.h"
#include "persistence/Utf8.h"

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

// The document with every text as the writer writes it (well-formed UTF-8).
StoreDocument WithValidText(StoreDocument document) {
  auto fix = [](std::optional<std::string>& text) {
    if (text) text = utf8::Replaced(*text);
  };
  std::visit(
      [&](auto& list) {
        for (auto& record : StoreTraits<std::decay_t<decltype(list)>>::Records(list)) {
          fix(record.Name);
          if constexpr (std::is_same_v<decltype(record.Val), std::optional<std::string>>) fix(record.Val);
        }
      },
      document);
  return document;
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
      // A damaged text byte comes back as U+FFFD: the writer writes UTF-8 only.
      EXPECT_EQ(*again, WithValidText(*document)) << "byte " << at << " = " << int(value);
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

// A null among the list's records is a record lost, not a damaged file:
// the platform's reader takes such files, so the other records are kept.
TEST(StoreCodec, NullRecordsAreSkippedAndTheOthersKept) {
  for (const NullRecordEncoding& encoding : NullRecordEncodings()) {
    SCOPED_TRACE(encoding.name);
    std::string error;
    std::optional<StoreDocument> document = Decode(encoding.bytes, &error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(*document, StoreDocument(encoding.records));
    // Written back without the nulls, it reads the same.
    std::optional<StoreDocument> again = Decode(StoreCodec::Encode(*document), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, *document);
  }
}

// Texts that are not UTF-8 make the platform's reader refuse the whole file;
// the writer puts U+FFFD for each byte that starts no sequence, in names and
// values alike, and keeps every well-formed character.
TEST(StoreCodec, TextsAreWrittenAsValidUtf8) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* what;
    std::string text;
    std::string written;
  } cases[] = {
      {"a stray byte", "a\xFF" "b", "a" + fffd + "b"},
      {"a lone continuation byte", "a\x80", "a" + fffd},
      {"an overlong slash", "\xC0\xAF", fffd + fffd},
      {"an overlong three-byte form", "\xE0\x80\xAF", fffd + fffd + fffd},
      {"an encoded surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"a code point above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"a sequence cut off at the end", "c\xE2\x82", "c" + fffd + fffd},
      {"well-formed text", "caf\xC3\xA9 \xD8\xB9 \xF0\x9F\x8E\xAE", "caf\xC3\xA9 \xD8\xB9 \xF0\x9F\x8E\xAE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveLoad::StringList texts;
    texts.SaveString.Add({c.text, c.text});
    SaveLoad::IntList ints;
    ints.SaveInt.Add({c.text, 1});
    for (const StoreDocument& document : {StoreDocument(texts), StoreDocument(ints)}) {
      std::string error;
      std::optional<StoreDocument> back = Decode(StoreCodec::Encode(document), &error);
      ASSERT_TRUE(back) << error;
      std::visit(
          [&](const auto& list) {
            const auto& record = StoreTraits<std::decay_t<decltype(list)>>::Records(list)[0];
            EXPECT_EQ(record.Name, c.written);
            if constexpr (std::is_same_v<decltype(record.Val), const std::optional<std::string>>) {
              EXPECT_EQ(record.Val, c.written);
            }
          },
          *back);
    }
  }
}

}  // namespace
}  // namespace sky::test
