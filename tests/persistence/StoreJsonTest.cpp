// The JSON form of store files: float texts as the reference prints them,
// strings, and what a records file may and may not say.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "persistence/StoreJson.h"
#include "persistence/StoreTraits.h"

namespace sky::test {
namespace {

// Copies the pattern without any numeric conversion, so a test can name a value that a decimal
// literal cannot pin down, such as one exact NaN or the smallest subnormal, pattern 1.
float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// The table shows when an exponent appears: below 1E-04, or when the exponent is at least the
// count of significant digits. 100 has one digit and exponent 2, so it prints as 1E+02, while
// 16777216 has eight digits and exponent 7 and stays plain.
TEST(StoreJson, FloatTextIsTheShortestGeneralForm) {
  // Expected texts are what the reference serialiser's dump printed.
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"}, {-0.0f, "-0"}, {1.5f, "1.5"}, {0.1f, "0.1"}, {1.0f / 3.0f, "0.33333334"},
      {-273.15f, "-273.15"}, {100.0f, "1E+02"}, {1e-5f, "1E-05"}, {0.0001f, "0.0001"},
      {123456789.0f, "1.2345679E+08"}, {1e10f, "1E+10"}, {16777216.0f, "16777216"},
      {1234567.0f, "1234567"}, {12345680.0f, "1.234568E+07"}, {0.5f, "0.5"},
      {FromBits(0x00000001), "1E-45"}, {FromBits(0x00800000), "1.1754944E-38"},
      {FromBits(0x7F7FFFFF), "3.4028235E+38"}, {FromBits(0xFF7FFFFF), "-3.4028235E+38"},
      {FromBits(0xFFC00000), "NaN"}, {INFINITY, "Infinity"}, {-INFINITY, "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoreJson::FloatText(c.value), c.text);
    std::optional<float> back = StoreJson::ParseFloat(c.text);
    ASSERT_TRUE(back) << c.text;
    // Bits are compared because float equality would accept 0 for -0 and would reject a NaN even
    // against itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(c.value)) << c.text;
  }
}

TEST(StoreJson, EveryFloatTextReadsBackToItsBits) {
  std::uint32_t bits = 12345;
  for (int i = 0; i < 20000; ++i) {
    // Unsigned arithmetic wraps at 32 bits, and the start value is constant, so each run walks the
    // same patterns and a failure can be repeated.
    bits = bits * 1664525u + 1013904223u;
    float value = FromBits(bits);
    // Many patterns are NaN, but the text NaN reads back as 0xFFC00000 alone, so the bit
    // comparison below cannot hold for the others.
    if (std::isnan(value)) continue;
    std::string text = StoreJson::FloatText(value);
    std::optional<float> back = StoreJson::ParseFloat(text);
    ASSERT_TRUE(back) << text;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), bits) << text;
  }
}

TEST(StoreJson, StringsEscapeAsTheReferenceDoes) {
  std::string out;
  StoreJson::AppendString(out, std::string("q\" b\\ /\n\r\t\b\f\x01\x1f caf\xC3\xA9 \xF0\x9F\x8E\xAE"));
  EXPECT_EQ(out, "\"q\\\" b\\\\ /\\n\\r\\t\\b\\f\\u0001\\u001f caf\xC3\xA9 \xF0\x9F\x8E\xAE\"");
  // AppendString adds to the end of its target, so the earlier result has to go first.
  out.clear();
  StoreJson::AppendString(out, std::nullopt);
  EXPECT_EQ(out, "null");
  // Bytes that are no UTF-8 (a stray continuation, an overlong form, a
  // cut-off sequence) become U+FFFD, so the output stays valid JSON.
  out.clear();
  // The literal is split because b and c are hex digits and would be taken into the escape before
  // them. Each bad byte gets its own U+FFFD: one after a, two after b and two after c.
  StoreJson::AppendString(out, std::string("a\x80" "b\xC0\xAF" "c\xE2\x82"));
  EXPECT_EQ(out, "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(StoreJson, WrittenJsonReadsBack) {
  SaveLoad::StringList strings;
  strings.SaveString.Add({"Tab\tNew\nLine \xF0\x9F\x92\x8E", "quote\" backslash\\"});
  // A missing text and an empty one must stay distinct: null here, quotes with nothing between
  // them in the next record.
  strings.SaveString.Add({std::nullopt, std::nullopt});
  strings.SaveString.Add({"", ""});
  SaveLoad::FloatList floats;
  floats.SaveFloat.Add({"NaN", FromBits(0xFFC00000)});
  floats.SaveFloat.Add({"NegZero", -0.0f});
  floats.SaveFloat.Add({"Tiny", FromBits(1)});
  for (const StoreDocument& document : {StoreDocument(strings), StoreDocument(floats)}) {
    std::string error;
    std::optional<StoreDocument> back = StoreJson::Read(StoreJson::Write(document), KindOf(document), &error);
    ASSERT_TRUE(back) << error;
    // With a NaN among the floats, this holds only if list equality treats that NaN as equal to
    // itself, which plain float comparison does not.
    EXPECT_EQ(*back, document);
  }
}

// The version counts the records added unless the JSON gives one. Five records pass capacity 4 and
// end at 8 with version 5; a stated capacity of 1 still ends at 2 for two records, while the
// stated version -7 stays.
TEST(StoreJson, ListsGrowAsTheGameListsDo) {
  // Without a capacity the list grows record by record: 0, 4, 8, 16...
  struct Case {
    const char* json;
    std::int32_t capacity;
    std::int32_t version;
  } cases[] = {
      {"[]", 0, 0},
      {R"([{"Name":"a","Val":1}])", 4, 1},
      {R"([{"Name":"a","Val":1},{"Name":"b","Val":2},{"Name":"c","Val":3},{"Name":"d","Val":4},{"Name":"e","Val":5}])", 8, 5},
      {R"({"capacity":600,"records":[{"Name":"a","Val":1}]})", 600, 1},
      {R"({"capacity":1,"version":-7,"records":[{"Name":"a","Val":1},{"Name":"b","Val":2}]})", 2, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    std::optional<StoreDocument> document = StoreJson::Read(c.json, StoreKind::Int, &error);
    ASSERT_TRUE(document) << error;
    const auto& records = std::get<SaveLoad::IntList>(*document).SaveInt;
    EXPECT_EQ(records.Capacity(), c.capacity);
    EXPECT_EQ(records.Version(), c.version);
  }
}

// Values are never bent to suit the store: 2147483648 is one past the largest int, 1.5 is not
// rounded, 1 is no bool, and 1e39 does not become Infinity. Raw literals keep the backslash, so
// the parser itself meets the invalid escape \x.
TEST(StoreJson, RecordsThatDoNotFitAreRefused) {
  struct Case {
    StoreKind store;
    const char* json;
  } cases[] = {
      {StoreKind::Int, ""},
      {StoreKind::Int, "{"},
      {StoreKind::Int, R"([{"Name":"a","Val":1}] extra)"},
      {StoreKind::Int, R"({"store":"bool","records":[]})"},
      {StoreKind::Int, R"({"records":{}})"},
      {StoreKind::Int, R"([null])"},
      {StoreKind::Int, R"([{"Name":5,"Val":1}])"},
      {StoreKind::Int, R"([{"Name":"a","Val":2147483648}])"},
      {StoreKind::Int, R"([{"Name":"a","Val":1.5}])"},
      {StoreKind::Int, R"([{"Name":"a"}])"},
      {StoreKind::Int, R"({"capacity":-1,"records":[]})"},
      {StoreKind::Bool, R"([{"Name":"a","Val":1}])"},
      {StoreKind::String, R"([{"Name":"a","Val":1}])"},
      {StoreKind::Float, R"([{"Name":"a","Val":"fast"}])"},
      {StoreKind::Float, R"([{"Name":"a","Val":1e39}])"},
      {StoreKind::Float, R"([{"Name":"a","Val":1,"Bits":"3f8"}])"},
      {StoreKind::String, R"([{"Name":"a\x","Val":""}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(StoreJson::Read(c.json, c.store, &error));
    EXPECT_FALSE(error.empty());
  }
  // Nesting this deep must end in a plain refusal, not an exhausted stack, and a null error
  // pointer must be accepted.
  EXPECT_FALSE(StoreJson::Read(std::string(100000, '['), StoreKind::Int, nullptr));
}

// What the platform's own number parsing takes: a leading plus sign, and
// decimals too small for a float, which read as zero (keeping a minus sign).
TEST(StoreJson, NumbersTheReferenceTakesAreTaken) {
  std::string error;
  std::optional<StoreDocument> ints = StoreJson::Read(
      R"({"capacity":+8,"version":+3,"records":[{"Name":"a","Val":+1},{"Name":"b","Val":-0},{"Name":"c","Val":+2147483647}]})",
      StoreKind::Int, &error);
  ASSERT_TRUE(ints) << error;
  const auto& records = std::get<SaveLoad::IntList>(*ints).SaveInt;
  EXPECT_EQ(records.Capacity(), 8);
  EXPECT_EQ(records.Version(), 3);
  // Stops the test here if the count is wrong, since the lines below index all three records.
  ASSERT_EQ(records.Size(), 3);
  EXPECT_EQ(records[0].Val, 1);
  EXPECT_EQ(records[1].Val, 0);
  EXPECT_EQ(records[2].Val, 2147483647);

  // The smallest float above zero is about 1.4e-45. -7e-46 lies just under half of it and rounds
  // to -0, while 1e-45 lies above half and rounds up to pattern 1. An exponent too long for an
  // integer type must still give zero.
  struct Case {
    const char* text;
    std::uint32_t bits;
  } floats[] = {
      {"+1.5", 0x3FC00000}, {"+.5", 0x3F000000}, {"1e-50", 0}, {"-1e-50", 0x80000000},
      {"+1E-46", 0}, {"0.0000000000000000000000000000000000000000000000001", 0},
      {"1e-99999999999999999999", 0}, {"-7e-46", 0x80000000}, {"1e-45", 0x00000001},
      {"123e-43", 0x0000224A},
  };
  for (const Case& c : floats) {
    SCOPED_TRACE(c.text);
    std::optional<float> value = StoreJson::ParseFloat(c.text);
    ASSERT_TRUE(value);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*value), c.bits);
    // The same text goes through the document reader as well, whose handling of numbers has to
    // agree with ParseFloat.
    std::string json = std::string(R"([{"Name":"f","Val":)") + c.text + "}]";
    std::optional<StoreDocument> document = StoreJson::Read(json, StoreKind::Float, &error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<SaveLoad::FloatList>(*document).SaveFloat[0].Val), c.bits);
  }
  // Still refused: two signs, a sign alone, and values above the largest float.
  for (const char* text : {"+-1", "++1", "+", "1e39", "+1e39", "-1e39", "1e99999999999999999999"}) {
    // Overflow is refused in both directions even though the text Infinity itself is accepted.
    EXPECT_FALSE(StoreJson::ParseFloat(text)) << text;
  }
  for (const char* json : {R"([{"Name":"a","Val":+-1}])", R"([{"Name":"a","Val":++1}])", R"([{"Name":"a","Val":+}])"}) {
    EXPECT_FALSE(StoreJson::Read(json, StoreKind::Int, nullptr)) << json;
  }
}

}  // namespace
}  // namespace sky::test
