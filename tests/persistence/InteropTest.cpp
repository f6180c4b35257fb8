// Compatibility with the platform's standard serialiser, checked against
// the reference (Mono's own BinaryFormatter): it reads every file our
// writer makes as the same records, and we read every file it makes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>

#include "Encodings.h"
#include "StoreTestFolder.h"
#include "TestSupport.h"
#include "persistence/SaveLoad.h"
#include "persistence/StoreCodec.h"
#include "persistence/StoreJson.h"
#include "platform/core/Log.h"

namespace sky::test {
namespace {

std::string OurDump(const std::string& path) {
  std::string error;
  std::optional<StoreDocument> document = StoreCodec::Decode(ReadBytes(path), &error);
  EXPECT_TRUE(document) << path << ": " << error;
  return document ? StoreJson::Write(*document) : std::string();
}

// The reference's dump must print exactly what ours prints.
void ExpectReferenceReadsAsWeDo(const std::string& path) {
  SCOPED_TRACE(path);
  CommandResult dump = RunCommand({ReferenceCheck(), "dump", path});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_EQ(dump.out, OurDump(path));
}

// Floats whose texts need care: exact ties at few digits, powers of ten,
// the edges of the range, and a spread of arbitrary bit patterns.
SaveLoad::FloatList AwkwardFloats() {
  SaveLoad::FloatList list;
  auto add = [&](float v) { list.SaveFloat.Add({"f" + std::to_string(list.SaveFloat.Size()), v}); };
  for (int n = 0; n < 64; ++n) {
    add(n + 0.5f);
    add(n / 8.0f);
    add(-n / 16.0f);
    add(std::ldexp(1.0f, n - 32));
  }
  for (int e = -45; e <= 38; ++e) {
    add(std::pow(10.0f, static_cast<float>(e)));
    add(1.5f * std::pow(10.0f, static_cast<float>(e)));
  }
  for (std::uint32_t bits : {0x00000001u, 0x007FFFFFu, 0x00800000u, 0x7F7FFFFFu, 0x80000000u,
                             0x7F800000u, 0xFF800000u, 0xFFC00000u, 0x3EAAAAABu, 0x4B7FFFFFu}) {
    add(std::bit_cast<float>(bits));
  }
  // Ties in the ninth and tenth digit: sixteenths of six-digit numbers.
  for (int k = 1600001; k < 1600001 + 64; k += 2) add(k / 16.0f);
  std::uint32_t bits = 2024;
  while (list.SaveFloat.Size() < 12000) {
    bits = bits * 1664525u + 1013904223u;
    if (!std::isnan(std::bit_cast<float>(bits))) add(std::bit_cast<float>(bits));
  }
  return list;
}

TEST(Interop, ReferenceReadsEveryFileWeWrite) {
  SKY_REQUIRE_REFERENCE();
  TempFolder dir("store");
  // The fixtures' records, written by us.
  for (const std::string& name : FixtureNames()) {
    std::optional<StoreDocument> document = StoreJson::Read(
        ReadText(FixturePath(name) + ".json"), *StoreFromWord(FixtureStore(name)), nullptr);
    ASSERT_TRUE(document) << name;
    WriteBytes(dir / (name + ".bin"), StoreCodec::Encode(*document));
    ExpectReferenceReadsAsWeDo(dir / (name + ".bin"));
  }
  WriteBytes(dir / "floats.bin", StoreCodec::Encode(AwkwardFloats()));
  ExpectReferenceReadsAsWeDo(dir / "floats.bin");

  // Files the store itself leaves after a session of play.
  StoreTestFolder folder;
  for (int i = 0; i < 45; ++i) SaveLoad::SetInt("Key" + std::to_string(i % 41), i * 7919 - 100);
  SaveLoad::SetBool("GDPR", true);
  SaveLoad::SetBool("AdAsked", true);
  SaveLoad::SetString("Chr", "r123456789");
  SaveLoad::SetString("Chr", "r1");
  SaveLoad::SetFloat("Volume", 0.1f);
  for (StoreKind kind : kAllStores) ExpectReferenceReadsAsWeDo(SaveLoad::FilePath(kind));
}

TEST(Interop, OtherEncodingsWeAcceptAreConforming) {
  SKY_REQUIRE_REFERENCE();
  TempFolder dir("store");
  for (const Encoding& encoding : ConformingEncodings()) {
    if (!encoding.referenceReads) continue;
    WriteBytes(dir / encoding.name, encoding.bytes);
    ExpectReferenceReadsAsWeDo(dir / encoding.name);
  }
}

TEST(Interop, WeReadWhatTheReferenceWritesAndWriteItTheSameWay) {
  SKY_REQUIRE_REFERENCE();
  TempFolder dir("store");
  struct Case {
    const char* name;
    StoreKind store;
    std::string json;
    bool sameBytes;  // false where the reference shares string objects
  };
  std::vector<Case> cases;
  // Lists that grow record by record from empty, across several doublings.
  for (int n : {0, 1, 4, 5, 9, 17}) {
    std::string json = "[";
    for (int i = 0; i < n; ++i) {
      json += (i ? "," : "") + std::string("{\"Name\":\"K") + std::to_string(i) + "\",\"Val\":" +
              std::to_string(i * 1000 - 3) + "}";
    }
    cases.push_back({"grown", StoreKind::Int, json + "]", true});
  }
  cases.push_back({"floats from texts", StoreKind::Float,
                   R"([{"Name":"a","Val":0.1},{"Name":"b","Val":-0},{"Name":"c","Val":1E-45},)"
                   R"({"Name":"d","Val":"NaN"},{"Name":null,"Val":3.4028235E+38}])",
                   true});
  // Signs and decimals the platform's number parsing takes.
  cases.push_back({"signed numbers", StoreKind::Int,
                   R"({"capacity":+4,"version":+2,"records":[{"Name":"a","Val":+1},{"Name":"b","Val":-0}]})", true});
  cases.push_back({"decimals below the float range", StoreKind::Float,
                   R"([{"Name":"a","Val":1e-50},{"Name":"b","Val":-1e-50},{"Name":"c","Val":+1.5},{"Name":"d","Val":7e-46}])",
                   true});
  cases.push_back({"strings", StoreKind::String,
                   R"([{"Name":"Chr","Val":"r123456789"},{"Name":"x","Val":null},{"Name":null,"Val":""}])",
                   true});
  if (!SharedDir().empty()) {
    std::string unicode = ReadText(FixturePath("string-unicode") + ".json");
    unicode.insert(1, "\"intern\":true,");
    cases.push_back({"interned unicode", StoreKind::String, unicode, false});
    std::string typical = ReadText(FixturePath("int-typical") + ".json");
    typical.insert(1, "\"intern\":true,");
    cases.push_back({"interned typical", StoreKind::Int, typical, false});
  }
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.json.substr(0, 200));
    std::string base = dir / ("case" + std::to_string(n++));
    WriteText(base + ".json", c.json);
    CommandResult write =
        RunCommand({ReferenceCheck(), "write", std::string(StoreWord(c.store)), base + ".json", base + ".bin"});
    ASSERT_EQ(write.exitCode, 0) << write.err;
    std::optional<StoreDocument> ours = StoreJson::Read(c.json, c.store, nullptr);
    ASSERT_TRUE(ours);
    std::optional<StoreDocument> theirs = StoreCodec::Decode(ReadBytes(base + ".bin"), nullptr);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(*theirs, *ours);
    if (c.sameBytes) {
      EXPECT_EQ(StoreCodec::Encode(*ours), ReadBytes(base + ".bin"));
    }
  }
}

// Files the reference writes that are larger than the game's own ever were:
// the store reads them, and a Set keeps every record.
TEST(Interop, LargeReferenceFilesRead) {
  SKY_REQUIRE_REFERENCE();
  StoreTestFolder folder;
  struct Case {
    StoreKind store;
    std::string json;
  } cases[2];
  cases[0].store = StoreKind::Int;
  cases[0].json = "[";
  for (int i = 0; i < 35000; ++i) {
    cases[0].json += (i ? ",{\"Name\":\"Key" : "{\"Name\":\"Key") + std::to_string(i) + "\",\"Val\":" + std::to_string(i) + "}";
  }
  cases[0].json += "]";
  cases[1].store = StoreKind::String;
  cases[1].json = R"([{"Name":"Chr","Val":"r1"},{"Name":"big","Val":")" + std::string(1'100'000, 'x') + "\"}]";
  for (const Case& c : cases) {
    SCOPED_TRACE(StoreWord(c.store));
    const std::string path = SaveLoad::FilePath(c.store);
    WriteText(folder.Temp() / "records.json", c.json);
    CommandResult write = RunCommand(
        {ReferenceCheck(), "write", std::string(StoreWord(c.store)), folder.Temp() / "records.json", path});
    ASSERT_EQ(write.exitCode, 0) << write.err;
    ASSERT_GT(std::filesystem::file_size(path), 1u << 20);
    if (c.store == StoreKind::Int) {
      EXPECT_EQ(SaveLoad::GetInt("Key34999"), 34999);
      SaveLoad::SetInt("Key0", -1);
      EXPECT_EQ(SaveLoad::GetInt("Key0"), -1);
      EXPECT_EQ(SaveLoad::GetInt("Key17"), 17);
    } else {
      EXPECT_EQ(SaveLoad::GetString("big").size(), 1'100'000u);
      SaveLoad::SetString("Chr", "r2");
      EXPECT_EQ(SaveLoad::GetString("big").size(), 1'100'000u);
    }
    EXPECT_THAT(LogLines(), ::testing::IsEmpty());
    ExpectReferenceReadsAsWeDo(path);
  }
}

// A list with a null record, as the reference writes it: the store keeps the
// other records, and the file it writes back reads the same in the reference.
TEST(Interop, NullRecordFromTheReferenceKeepsTheOthers) {
  SKY_REQUIRE_REFERENCE();
  StoreTestFolder folder;
  const std::string path = SaveLoad::FilePath(StoreKind::Int);
  WriteText(folder.Temp() / "records.json", R"([{"Name":"Coins","Val":1250},null,{"Name":"Gems","Val":35}])");
  CommandResult write = RunCommand({ReferenceCheck(), "write", "int", folder.Temp() / "records.json", path});
  ASSERT_EQ(write.exitCode, 0) << write.err;
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 1250);
  EXPECT_EQ(SaveLoad::GetInt("Gems"), 35);
  SaveLoad::SetInt("Level", 3);
  CommandResult dump = RunCommand({ReferenceCheck(), "dump", path});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_THAT(dump.out, ::testing::HasSubstr("{\"Name\":\"Coins\",\"Val\":1250},\n{\"Name\":\"Gems\",\"Val\":35},\n"
                                             "{\"Name\":\"Level\",\"Val\":3}\n"));
  EXPECT_THAT(LogLines(), ::testing::IsEmpty());
}

// Text that is not UTF-8, given to the store, leaves a file the reference reads.
TEST(Interop, TextThatIsNotUtf8LeavesAFileTheReferenceReads) {
  SKY_REQUIRE_REFERENCE();
  StoreTestFolder folder;
  for (const char* text : {"a\xFF" "b", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "c\xE2\x82"}) {
    SaveLoad::SetString(std::string("k") + text, text);
  }
  ExpectReferenceReadsAsWeDo(SaveLoad::FilePath(StoreKind::String));
}

}  // namespace
}  // namespace sky::test
