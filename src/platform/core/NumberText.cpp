/*
 * Writes float and double as their shortest round-trip decimal text and reads such text back,
 * leaving digit generation and rounding to double-conversion and doing layout, grammar and error
 * codes here. Writing takes the digits and the place of the decimal point, works out how long the
 * fixed and the scientific form would be, and emits the shorter. Reading first measures how far
 * the number reaches, then converts exactly that stretch. Neither direction writes or expects a
 * terminating zero.
 */
#include "platform/core/NumberText.h"

#include <double-conversion/double-conversion.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace sky {
namespace {

using double_conversion::DoubleToStringConverter;
using double_conversion::StringToDoubleConverter;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the input is folded to lower case, so `word` must already be lower case.
bool StartsWithWord(const char* first, const char* last, const char* word) {
  std::size_t n = std::strlen(word);
  if (static_cast<std::size_t>(last - first) < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (Lower(first[i]) != word[i]) return false;
  return true;
}

// Copies all of the text or none of it, and moves `out` only on success. A failure returns `last`,
// as std::to_chars does.
std::to_chars_result Put(char*& out, char* last, const char* text, std::size_t n) {
  if (static_cast<std::size_t>(last - out) < n) return {last, std::errc::value_too_large};
  std::memcpy(out, text, n);
  out += n;
  return {out, std::errc()};
}

// Shortest digits d1..dn of the value with the decimal point `point` places
// after d1's left (value = 0.d1..dn x 10^point), laid out as the shorter of
// printf's %f and %e forms, %f on a tie.
template <typename T>
std::to_chars_result Shortest(char* first, char* last, T value) {
  char* out = first;
  if (std::isnan(value)) return Put(out, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
  if (std::isinf(value)) return Put(out, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
  if (value == 0) return Put(out, last, std::signbit(value) ? "-0" : "0", std::signbit(value) ? 2 : 1);

  // A float needs the single-precision mode: 0.1f widened to double and shortened as a double
  // would come out as 0.10000000149011612.
  constexpr auto mode = sizeof(T) == sizeof(float) ? DoubleToStringConverter::SHORTEST_SINGLE
                                                   : DoubleToStringConverter::SHORTEST;
  char digits[DoubleToStringConverter::kBase10MaximalLength + 1];
  bool negative = false;
  int length = 0, point = 0;
  DoubleToStringConverter::DoubleToAscii(static_cast<double>(value), mode, 0, digits, sizeof digits, &negative,
                                         &length, &point);

  // `point` counts from before the first digit, the exponent from after it: 1234.5 gives digits
  // 12345, point 4 and exponent 3.
  const int exponent = point - 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const int exponentDigits = magnitude >= 100 ? 3 : 2;
  const int scientific = length + (length > 1 ? 1 : 0) + 2 + exponentDigits;
  // Both lengths leave out the sign, which the two forms share. 0.0001 has one digit and point -3,
  // so fixed takes 6 characters and scientific 5, giving 1e-04; 0.00012 takes 7 either way and
  // stays fixed.
  const int fixed = point <= 0 ? 2 - point + length : point >= length ? point : length + 1;

  if (negative) {
    if (std::to_chars_result r = Put(out, last, "-", 1); r.ec != std::errc()) return r;
  }
  if (fixed <= scientific) {
    if (point <= 0) {
      if (static_cast<int>(last - out) < fixed) return {last, std::errc::value_too_large};
      *out++ = '0';
      *out++ = '.';
      for (int i = 0; i < -point; ++i) *out++ = '0';
      std::memcpy(out, digits, length);
      out += length;
    } else if (point < length) {
      if (static_cast<int>(last - out) < fixed) return {last, std::errc::value_too_large};
      std::memcpy(out, digits, point);
      out += point;
      *out++ = '.';
      std::memcpy(out, digits + point, length - point);
      out += length - point;
    } else {
      // A whole number wider than its shortest digits: printf's %f writes
      // its exact value, which is what reads back closest.
      char exact[DoubleToStringConverter::kMaxFixedDigitsBeforePoint + 2];
      int exactLength = 0, exactPoint = 0;
      // FIXED may leave off trailing zeros, so the loop below pads up to the point. 1073741824 as
      // a float has the shortest digits 10737418 with point 10; padding those would give
      // 1073741800, while this conversion yields the true digits.
      DoubleToStringConverter::DoubleToAscii(std::fabs(static_cast<double>(value)), DoubleToStringConverter::FIXED,
                                             0, exact, sizeof exact, &negative, &exactLength, &exactPoint);
      if (static_cast<int>(last - out) < exactPoint) return {last, std::errc::value_too_large};
      std::memcpy(out, exact, exactLength);
      out += exactLength;
      for (int i = exactLength; i < exactPoint; ++i) *out++ = '0';
    }
    return {out, std::errc()};
  }
  if (static_cast<int>(last - out) < scientific) return {last, std::errc::value_too_large};
  *out++ = digits[0];
  if (length > 1) {
    *out++ = '.';
    std::memcpy(out, digits + 1, length - 1);
    out += length - 1;
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  if (exponentDigits == 3) *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return {out, std::errc()};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `value` is written only on success. When there is no number `first` comes back, so even a lone
// '-' is not consumed.
template <typename T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
  const char* p = first;
  bool negative = p < last && *p == '-';
  if (negative) ++p;

  // Infinity and NaN, in any case.
  if (StartsWithWord(p, last, "inf")) {
    p += StartsWithWord(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    // The bracketed part counts only when it is closed: "nan(1)" is read whole, while "nan(1"
    // stops after "nan".
    if (p < last && *p == '(') {
      const char* q = p + 1;
      while (q < last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
      if (q < last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    return {p, std::errc()};
  }

  // The extent of the decimal number: digits, a point, digits (one at
  // least, on either side), then an exponent only when it has digits.
  const char* mantissa = p;
  // Remembers a mantissa digit other than 0, so that 1e-400 can later be told from a true zero
  // such as 0e5.
  bool nonZero = false;
  int digitCount = 0;
  while (p < last && IsDigit(*p)) nonZero |= *p++ != '0', ++digitCount;
  if (p < last && *p == '.') {
    ++p;
    while (p < last && IsDigit(*p)) nonZero |= *p++ != '0', ++digitCount;
  }
  if (digitCount == 0) return {first, std::errc::invalid_argument};
  if (p < last && (*p == 'e' || *p == 'E')) {
    // Looks ahead with `q` and moves `p` only once a digit follows: "2e+" reads as 2 and leaves
    // "e+" unread.
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && IsDigit(*q)) {
      while (q < last && IsDigit(*q)) ++q;
      p = q;
    }
  }

  // double-conversion reads the same grammar once the sign is its own.
  static const StringToDoubleConverter converter(StringToDoubleConverter::NO_FLAGS, 0.0, 0.0, nullptr, nullptr);
  int used = 0;
  T magnitude;
  // StringToFloat rounds the text straight to float; going through double first could round twice
  // and miss the nearest float.
  if constexpr (sizeof(T) == sizeof(float)) {
    magnitude = converter.StringToFloat(mantissa, static_cast<int>(p - mantissa), &used);
  } else {
    magnitude = converter.StringToDouble(mantissa, static_cast<int>(p - mantissa), &used);
  }
  if (used != p - mantissa) return {first, std::errc::invalid_argument};
  // Overflow shows up as infinity, underflow as zero from non-zero digits. The end of the number
  // is still returned, so a caller can step past it.
  if (std::isinf(magnitude) || (magnitude == 0 && nonZero)) return {p, std::errc::result_out_of_range};
  value = negative ? -magnitude : magnitude;
  return {p, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, float value) { return Shortest(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value) { return Shortest(first, last, value); }

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return Read(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return Read(first, last, value);
}

}  // namespace sky
