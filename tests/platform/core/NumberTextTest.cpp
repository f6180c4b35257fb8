// Our number texts must be the standard library's, character for character
// and bit for bit, wherever the platform has the standard forms: the log
// lines and the save-file JSON were written with them.

#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace sky {
namespace {

// The text is not zero-terminated, so its end comes from r.ptr. 64 bytes are ample: the shortest
// form of a double takes at most 24 characters.
template <typename T>
std::string Ours(T v) {
  char buf[64];
  auto r = ToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

// The reference: to_chars without format or precision gives the shortest text that reads back to
// the same value.
template <typename T>
std::string Standard(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Compares bits because == calls 0.0 and -0.0 equal. NaNs are matched by sign alone, since the
// text "nan" cannot carry their payload bits.
template <typename T, typename Bits>
bool SameBits(T a, T b) {
  if (std::isnan(a) && std::isnan(b)) return std::signbit(a) == std::signbit(b);
  return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}

// Every bit pattern drawn (NaNs, subnormals and infinities among them), and
// whole numbers and short decimals, where fixed and scientific forms meet.
TEST(NumberTextTest, WritesWhatToCharsWritesAndReadsItBack) {
  // The seed is fixed, so every run draws the same values and a failure can be repeated.
  std::mt19937_64 rng(20261223);
  int mismatches = 0;
  // `bits` is passed for its type only, the unsigned integer as wide as v; its value is not used.
  auto check = [&](auto v, auto bits) {
    using T = decltype(v);
    using Bits = decltype(bits);
    std::string ours = Ours(v), standard = Standard(v);
    T back{};
    auto r = FromChars(ours.data(), ours.data() + ours.size(), back);
    // A round trip counts only if the reader also consumes the whole text; stopping early at a
    // right-looking value is a mismatch.
    bool ok = ours == standard && r.ec == std::errc() && r.ptr == ours.data() + ours.size() &&
              SameBits<T, Bits>(back, v);
    // Counts every mismatch but prints just the first nine, so a broad failure does not flood the
    // log.
    if (!ok && ++mismatches < 10) ADD_FAILURE() << "ours " << ours << ", std::to_chars " << standard;
  };
  for (int i = 0; i < 400000; ++i) {
    std::uint32_t f = static_cast<std::uint32_t>(rng());
    std::uint64_t d = rng();
    check(std::bit_cast<float>(f), f);
    check(std::bit_cast<double>(d), d);
  }
  // The factors move the same whole numbers across small and large magnitudes, where the shorter
  // of the two forms changes.
  for (int i = 1; i < 20000; ++i) {
    check(static_cast<float>(i), std::uint32_t{});
    check(i * 0.001f, std::uint32_t{});
    check(static_cast<float>(i) * 1e6f, std::uint32_t{});
    check(static_cast<double>(i) * 1e15, std::uint64_t{});
    check(i * 1e-7, std::uint64_t{});
  }
  // Edge values: both zeros, the largest float, the smallest subnormal, and 16777216 = 2^24, after
  // which floats skip whole numbers.
  for (float v : {0.0f, -0.0f, 0.95f, 1e20f, 100000.0f, 16777216.0f, 3.4028235e38f, 1e-45f, -1.17549435e-38f})
    check(v, std::uint32_t{});
  for (double v : {1e23, 123456789012345680.0, 1.7976931348623157e308, 5e-324, 0.1, -2.5e-7})
    check(v, std::uint64_t{});
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextTest, ReadsWhatFromCharsReads) {
  // Many texts are only partly numbers. "1e+" reads as 1 and stops before the e, and "0x10" reads
  // as 0 and stops at the x, so where reading ends matters as much as the value.
  const char* texts[] = {
      "", "-", ".", "-.", ".5", "5.", "5.e3", "1e", "1e+", "1e-", "1e5x", "+1", " 1", "0x10", "1,5",
      "inf", "-INF", "Infinity", "infin", "nan", "-nan", "NaN(abc_1)", "nan(", "nan()", "nan(a b)",
      "1e400", "-1e400", "1e-400", "-1e-400", "0e-400", "0.000", "1e-45", "7e-46", "8e-46",
      "3.4028235e38", "3.40282357e38", "3.4028236e+38", "00012.5000", "1.5E+3", "e5", "-e5",
      "123456789012345678901234567890", "0.1000000000000000055511151231257827021181583404541015625",
      "1.17549435e-38", "2.4703282292062327e-324", "2.4703282292062328e-324", "1e2147483648",
      "1e-2147483649", "1.7976931348623158e308", "1.7976931348623159e308"};
  for (const char* text : texts) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    const char* end = text + std::strlen(text);
    // Both start at 7 because from_chars leaves the value alone when it fails; a reader that wrote
    // 0 on failure would be caught.
    float a = 7, b = 7;
    auto ra = std::from_chars(text, end, a);
    auto rb = FromChars(text, end, b);
    EXPECT_EQ(rb.ptr - text, ra.ptr - text);
    EXPECT_EQ(rb.ec, ra.ec);
    EXPECT_TRUE((SameBits<float, std::uint32_t>(a, b))) << a << " " << b;
    // Each text is read again as a double since the limits differ: 3.4028236e+38 overflows a float
    // but is an ordinary double.
    double c = 7, d = 7;
    auto rc = std::from_chars(text, end, c);
    auto rd = FromChars(text, end, d);
    EXPECT_EQ(rd.ptr - text, rc.ptr - text);
    EXPECT_EQ(rd.ec, rc.ec);
    EXPECT_TRUE((SameBits<double, std::uint64_t>(c, d))) << c << " " << d;
  }
}

// "0.125" needs five characters and "-1e+20" six, so neither fits in four. "12.5" fills the buffer
// exactly, which shows that no room is kept for a terminator.
TEST(NumberTextTest, RefusesABufferTooShort) {
  char buf[4];
  EXPECT_EQ(ToChars(buf, buf + sizeof buf, 0.125f).ec, std::errc::value_too_large);
  EXPECT_EQ(ToChars(buf, buf + sizeof buf, -1e20).ec, std::errc::value_too_large);
  auto r = ToChars(buf, buf + sizeof buf, 12.5f);
  EXPECT_EQ(std::string(buf, r.ptr), "12.5");
}

}  // namespace
}  // namespace sky
