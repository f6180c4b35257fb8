#pragma once
// Numbers to text and back, the one way every build does it. Whole numbers
// go through the standard library; float and double through
// double-conversion, laid out exactly as the C++ standard has std::to_chars
// write them and read as its std::from_chars (chars_format::general) reads
// them. The log's numbers and the save-file JSON are the shortest texts that
// read back to the same value on every platform, the browser's C++ library
// too, which has neither floating-point form.

#include <charconv>
#include <concepts>
#include <system_error>

namespace sky {

template <std::integral T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  return std::to_chars(first, last, value);
}
// The shortest text that reads back to `value`, fixed or scientific,
// whichever is shorter ("0.95", "1e+20", "-0", "inf", "nan").
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);

template <std::integral T>
std::from_chars_result FromChars(const char* first, const char* last, T& value, int base = 10) {
  return std::from_chars(first, last, value, base);
}
// Reads the longest prefix of the form [-]digits[.digits][e[+-]digits],
// [-]inf, [-]infinity or [-]nan[(chars)] (letters in any case), rounded to
// nearest. No leading '+' or space. Out of range (to infinity, or to zero
// from digits that are not all zero): errc::result_out_of_range and `value`
// untouched; nothing to read: errc::invalid_argument.
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);

}  // namespace sky
