/*
 * Turns the four typed record lists into JSON text and back. Writing goes straight from a list to
 * a string, while reading takes two steps: JsonParser builds a tree of Json values, then ReadList
 * walks it into the list type the caller asked for. A syntax error travels as a thrown JsonFailure
 * and a document that does not fit as an error text; both reach the caller of Read as an empty
 * result. Numbers stay text in the tree until a reader knows whether it wants an integer or a
 * float.
 */
#include "persistence/StoreJson.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "persistence/Utf8.h"
#include "platform/core/NumberText.h"

namespace sky {
namespace {

// The runtime's NaN, the one the game's own files carry.
constexpr std::uint32_t kNaNBits = 0xFFC00000u;

// ---- a small JSON reader: numbers keep their text, so ints and floats are
// read exactly (a negative zero stays negative).

struct Json {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  std::string text;  // Number: as written; String: the value
  std::vector<Json> items;  // Array items, or Object values beside their keys
  std::vector<std::string> keys;

  // Gives the first member of that name when a key is repeated, and null for a value that is not
  // an object, since its keys are empty. The pointer leads into this value's items and lasts no
  // longer than they do.
  const Json* Find(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == key) return &items[i];
    }
    return nullptr;
  }
};

// Thrown by JsonParser::Fail and caught in StoreJson::Read, so it does not leave this file.
struct JsonFailure {
  std::string what;
};

// A recursive descent parser with p_ as its single position: the reading methods start there and
// leave it just past what they took. It keeps only a view of the text, which must outlive it, but
// the values it returns own their strings, so Read can use a temporary parser.
class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : s_(text) {}

  Json Document() {
    Json value = Value();
    Space();
    if (p_ != s_.size()) Fail("text after the document");
    return value;
  }

 private:
  static constexpr int kMaxDepth = 64;

  // The position is a byte offset counted from zero. It can lie just past the offending character,
  // because String() advances before it looks.
  [[noreturn]] void Fail(const std::string& what) const {
    throw JsonFailure{"JSON: " + what + " at character " + std::to_string(p_)};
  }

  void Space() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\n' || s_[p_] == '\r')) {
      ++p_;
    }
  }

  // At the end of the text substr gives a shorter piece, so "tru" compares unequal and p_ stays
  // put for the next alternative.
  bool Literal(std::string_view word) {
    if (s_.substr(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  Json Value() {
    // Bounds the recursion, and with it the stack a hostile or broken text can use. A plain value
    // counts as a level too: a number inside 63 arrays passes, inside 64 it fails. Failing paths
    // need not lower depth_, as the exception ends the parse.
    if (++depth_ > kMaxDepth) Fail("nested too deep");
    Space();
    if (p_ >= s_.size()) Fail("unexpected end");
    Json value;
    char c = s_[p_];
    if (c == '{') {
      ++p_;
      value.type = Json::Type::Object;
      Space();
      if (p_ < s_.size() && s_[p_] == '}') {
        ++p_;
      } else {
        for (;;) {
          Space();
          if (p_ >= s_.size() || s_[p_] != '"') Fail("expected a key");
          std::string key = String();
          Space();
          if (p_ >= s_.size() || s_[p_] != ':') Fail("expected ':'");
          ++p_;
          Json member = Value();
          // Key and value are added together, only once the value is complete, which keeps keys[i]
          // and items[i] a pair for Find().
          value.keys.push_back(std::move(key));
          value.items.push_back(std::move(member));
          Space();
          if (p_ < s_.size() && s_[p_] == ',') { ++p_; continue; }
          if (p_ < s_.size() && s_[p_] == '}') { ++p_; break; }
          Fail("expected ',' or '}'");
        }
      }
    } else if (c == '[') {
      ++p_;
      value.type = Json::Type::Array;
      Space();
      if (p_ < s_.size() && s_[p_] == ']') {
        ++p_;
      } else {
        for (;;) {
          value.items.push_back(Value());
          Space();
          // A comma demands another value: for "[1,]" the next Value() meets the bracket and fails
          // with "unexpected character".
          if (p_ < s_.size() && s_[p_] == ',') { ++p_; continue; }
          if (p_ < s_.size() && s_[p_] == ']') { ++p_; break; }
          Fail("expected ',' or ']'");
        }
      }
    } else if (c == '"') {
      value.type = Json::Type::String;
      value.text = String();
    } else if (Literal("true")) {
      value.type = Json::Type::Bool;
      value.boolean = true;
    } else if (Literal("false")) {
      value.type = Json::Type::Bool;
    } else if (Literal("null")) {
      value.type = Json::Type::Null;
    } else {
      std::size_t start = p_;
      // Takes the longest run of number characters without checking its grammar. Text such as
      // "1-2" gets through here and is refused by ReadInt or ParseFloat, which insist on using up
      // the whole text.
      while (p_ < s_.size() && std::string_view("+-0123456789.eE").find(s_[p_]) != std::string_view::npos) {
        ++p_;
      }
      if (p_ == start) Fail("unexpected character");
      value.type = Json::Type::Number;
      value.text = std::string(s_.substr(start, p_ - start));
    }
    --depth_;
    return value;
  }

  unsigned Hex4() {
    if (p_ + 4 > s_.size()) Fail("short \\u escape");
    unsigned v = 0;
    auto res = sky::FromChars(s_.data() + p_, s_.data() + p_ + 4, v, 16);
    if (res.ptr != s_.data() + p_ + 4) Fail("bad \\u escape");
    p_ += 4;
    return v;
  }

  // Packs the code point into one to four bytes, six bits in each byte after the first. U+20AC
  // takes the three-byte branch and becomes E2 82 AC.
  static void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // Expects p_ on the opening quote and leaves it just past the closing one. Used for keys and
  // values alike.
  std::string String() {
    ++p_;  // the opening quote
    std::string out;
    for (;;) {
      if (p_ >= s_.size()) Fail("unterminated string");
      char c = s_[p_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (p_ >= s_.size()) Fail("unterminated escape");
      char e = s_[p_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = Hex4();
          if (cp >= 0xD800 && cp < 0xDC00 && s_.substr(p_, 2) == "\\u") {
            std::size_t back = p_;
            p_ += 2;
            unsigned low = Hex4();
            if (low >= 0xDC00 && low < 0xE000) {
              // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else {
              p_ = back;  // not a pair: the first half stands alone
            }
          }
          // A lone surrogate has no UTF-8 form; the serialiser writes U+FFFD for it.
          if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;
          AppendUtf8(out, cp);
          break;
        }
        default:
          Fail("bad escape");
      }
    }
  }

  std::string_view s_;
  std::size_t p_ = 0;
  int depth_ = 0;
};

// ---- writing

void AppendVal(std::string& out, std::int32_t v) { out += std::to_string(v); }
void AppendVal(std::string& out, bool v) { out += v ? "true" : "false"; }
void AppendVal(std::string& out, const std::optional<std::string>& v) { StoreJson::AppendString(out, v); }
// JSON has no literal for NaN or the infinities, so those go out as quoted words, which the float
// ReadVal accepts as strings. The Bits member follows for every float and preserves what the text
// cannot, such as the payload of a NaN.
void AppendVal(std::string& out, float v) {
  std::string text = StoreJson::FloatText(v);
  if (std::isnan(v) || std::isinf(v)) {
    out += '"' + text + '"';
  } else {
    out += text;
  }
  char bits[16];
  // Padded to eight digits because ReadVal refuses any other length: the smallest float is written
  // as "00000001".
  std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<std::uint32_t>(v));
  out += ",\"Bits\":\"";
  out += bits;
  out += '"';
}

// Builds the whole document for one list type; the overloads of AppendVal pick the form of Val.
// The line break goes before each record rather than after it, so an empty list ends in "[]}" on
// the header line.
template <typename List>
std::string WriteList(const List& list) {
  constexpr StoreKind kind = StoreTraits<List>::kKind;
  const auto& records = StoreTraits<List>::Records(list);
  std::string out = "{\"store\":\"";
  out += StoreWord(kind);
  out += "\",\"root\":\"";
  out += StoreRootClass(kind);
  out += "\",\"capacity\":" + std::to_string(records.Capacity());
  out += ",\"version\":" + std::to_string(records.Version());
  out += ",\"records\":[";
  bool first = true;
  for (const auto& record : records) {
    out += first ? "\n" : ",\n";
    first = false;
    out += "{\"Name\":";
    StoreJson::AppendString(out, record.Name);
    out += ",\"Val\":";
    AppendVal(out, record.Val);
    out += '}';
  }
  out += records.Empty() ? "]}\n" : "\n]}\n";
  return out;
}

// ---- reading

bool ReadName(const Json& record, std::optional<std::string>& out) {
  const Json* name = record.Find("Name");
  // A missing Name and a null one both succeed and leave the record's initial name untouched.
  if (!name || name->type == Json::Type::Null) return true;
  if (name->type != Json::Type::String) return false;
  out = name->text;
  return true;
}

// The platform's number parsing takes a leading plus sign ("+1"), which
// std::from_chars does not: the digits after it, when it has one.
std::string_view WithoutPlus(std::string_view text) {
  // Only a plus directly before something other than a sign is dropped, so "+-1" keeps its plus
  // and does not turn into a valid -1.
  if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

// Succeeds only when the entire text is an integer that fits 32 bits: "1.5" stops at the point and
// "2147483648" is out of range, so both are refused.
bool ReadInt(const Json* value, std::int32_t& out) {
  if (!value || value->type != Json::Type::Number) return false;
  std::string_view text = WithoutPlus(value->text);
  const char* end = text.data() + text.size();
  auto res = sky::FromChars(text.data(), end, out);
  return res.ec == std::errc() && res.ptr == end;
}

bool ReadVal(const Json& record, std::int32_t& out) { return ReadInt(record.Find("Val"), out); }

bool ReadVal(const Json& record, bool& out) {
  const Json* value = record.Find("Val");
  if (!value || value->type != Json::Type::Bool) return false;
  out = value->boolean;
  return true;
}

bool ReadVal(const Json& record, std::optional<std::string>& out) {
  const Json* value = record.Find("Val");
  // Unlike the number and bool stores, a text record may lack its Val or have it null, as null is
  // a legal value there.
  if (!value || value->type == Json::Type::Null) return true;
  if (value->type != Json::Type::String) return false;
  out = value->text;
  return true;
}

bool ReadVal(const Json& record, float& out) {
  if (const Json* bits = record.Find("Bits"); bits && bits->type != Json::Type::Null) {
    // Once Bits is present it alone decides. A malformed one refuses the record instead of falling
    // back to Val, and with a good one Val is not looked at.
    if (bits->type != Json::Type::String || bits->text.size() != 8) return false;
    std::uint32_t raw = 0;
    const char* end = bits->text.data() + 8;
    auto res = sky::FromChars(bits->text.data(), end, raw, 16);
    if (res.ec != std::errc() || res.ptr != end) return false;
    out = std::bit_cast<float>(raw);
    return true;
  }
  const Json* value = record.Find("Val");
  // Strings are let through for the quoted words "NaN", "Infinity" and "-Infinity"; ParseFloat
  // decides whether the text is acceptable.
  if (!value || (value->type != Json::Type::Number && value->type != Json::Type::String)) return false;
  std::optional<float> parsed = StoreJson::ParseFloat(value->text);
  if (!parsed) return false;
  out = *parsed;
  return true;
}

// Fills a list of the requested type from an object with a "records" array or from a bare array.
// The first misfit ends the reading, and the partly filled list is dropped with the local
// variable. Record numbers in the errors count from zero.
template <typename List>
std::optional<StoreDocument> ReadList(const Json& document, std::string* error) {
  using Record = typename StoreTraits<List>::Record;
  auto fail = [&](const std::string& what) -> std::optional<StoreDocument> {
    if (error) *error = what;
    return std::nullopt;
  };
  List list;
  auto& records = StoreTraits<List>::Records(list);
  const Json* items = &document;
  std::optional<std::int32_t> version;
  if (document.type == Json::Type::Object) {
    const Json* store = document.Find("store");
    // A document that names no store is taken as the requested one; a named store has to match, so
    // int records are not read into a float list by mistake.
    if (store && store->type != Json::Type::Null &&
        (store->type != Json::Type::String || store->text != StoreWord(StoreTraits<List>::kKind))) {
      return fail("the records are for the " + (store ? store->text : std::string()) + " store");
    }
    if (const Json* capacity = document.Find("capacity"); capacity && capacity->type != Json::Type::Null) {
      std::int32_t n = 0;
      // The range is checked before Reserve(), so that a negative or absurd number in the text
      // cannot ask for that much memory.
      if (!ReadInt(capacity, n) || n < 0 || n > RecordList<Record>::kMaxCapacity) {
        return fail("capacity is not a length");
      }
      records.Reserve(n);
    }
    if (const Json* v = document.Find("version"); v && v->type != Json::Type::Null) {
      std::int32_t n = 0;
      if (!ReadInt(v, n)) return fail("version is not a 32-bit number");
      version = n;
    }
    items = document.Find("records");
  }
  if (!items || items->type != Json::Type::Array) return fail("no array of records");
  for (std::size_t i = 0; i < items->items.size(); ++i) {
    const Json& item = items->items[i];
    if (item.type != Json::Type::Object) return fail("record " + std::to_string(i) + " is not a record");
    Record record;
    if (!ReadName(item, record.Name)) return fail("record " + std::to_string(i) + ": Name is not a text");
    if (!ReadVal(item, record.Val)) {
      return fail("record " + std::to_string(i) + ": Val does not fit the " +
                  std::string(StoreWord(StoreTraits<List>::kKind)) + " store");
    }
    records.Add(std::move(record));
  }
  // Set after the last Add(), so the list ends with the document's number whatever the additions
  // did to the counter.
  if (version) records.SetVersion(*version);
  return StoreDocument(std::move(list));
}

// Digits of |value| rounded half up to `precision` significant digits, and
// the decimal exponent of the first one.
void RoundDigits(const std::string& exact, int exponent, int precision, std::string& digits,
                 int& digitsExponent) {
  // Reads one digit beyond the precision, so exact must be longer than precision; FloatText pads
  // its strings with zeros for this.
  digits = exact.substr(0, static_cast<std::size_t>(precision));
  digitsExponent = exponent;
  if (exact[static_cast<std::size_t>(precision)] < '5') return;
  // Carries through trailing nines. For 9.996 at three digits, "999" becomes "000", then "100"
  // with the exponent raised from 0 to 1, which is 10.0.
  int i = precision - 1;
  while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
  if (i >= 0) {
    ++digits[static_cast<std::size_t>(i)];
  } else {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++digitsExponent;
  }
}

// The general format of the platform's number printing: fixed notation when
// the exponent lies in (-5, precision), scientific with at least two
// exponent digits otherwise; no trailing zeros.
std::string GeneralFormat(bool negative, std::string digits, int exponent, int precision) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  // The digits have an implied point after the first one. "125" with exponent 1 gives "12.5", and
  // "5" with exponent -3 gives "0.005". The precision is the count of digits tried, not the count
  // left after trimming, so 100, found with one digit, prints as "1E+02".
  if (exponent > -5 && exponent < precision) {
    if (exponent >= 0) {
      auto whole = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out += digits + std::string(whole - digits.size(), '0');
      } else {
        out += digits.substr(0, whole) + "." + digits.substr(whole);
      }
    } else {
      out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) out += "." + digits.substr(1);
  int magnitude = exponent < 0 ? -exponent : exponent;
  out += exponent < 0 ? "E-" : "E+";
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

// Whether a decimal text that std::from_chars found out of range lies below
// the smallest float (and so reads as zero) rather than above the largest:
// the power of ten of its first significant digit is negative.
bool BelowFloatRange(std::string_view text) {
  // Works on the text alone, since the parsed value is of no use once it is out of range. The
  // result is the decimal exponent the number would have in scientific notation, of which only the
  // sign matters.
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::int64_t whole = 0;     // significant digits before the point
  std::int64_t zeros = 0;     // zeros after the point before the first other digit
  bool seen = false;          // a significant digit has been met
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (text[i] != '0') seen = true;
    // Leading zeros do not count, but zeros after the first other digit do: "0120" has three.
    if (seen) ++whole;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (text[i] != '0') seen = true;
      if (!seen) ++zeros;
    }
  }
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::string_view digits = WithoutPlus(text.substr(i + 1));
    auto res = sky::FromChars(digits.data(), digits.data() + digits.size(), exponent);
    // An exponent too long for 64 bits is far out either way; its sign decides.
    if (res.ec != std::errc()) exponent = digits.starts_with('-') ? INT32_MIN : INT32_MAX;
    exponent = std::clamp<std::int64_t>(exponent, INT32_MIN, INT32_MAX);
  }
  // "123e-60" gives 2 - 60 = -58 and "0.001e-50" gives -3 - 50 = -53, both below the range; "1e60"
  // gives 60, above it.
  std::int64_t magnitude = (whole > 0 ? whole - 1 : -(zeros + 1)) + exponent;
  return magnitude < 0;
}

}  // namespace

std::string StoreJson::Write(const StoreDocument& document) {
  return std::visit([](const auto& list) { return WriteList(list); }, document);
}

std::optional<StoreDocument> StoreJson::Read(std::string_view text, StoreKind store,
                                             std::string* error) {
  Json document;
  try {
    // Only the parser throws JsonFailure, so the try block ends with the syntax; ReadList reports
    // its own errors through its result.
    document = JsonParser(text).Document();
  } catch (const JsonFailure& failure) {
    if (error) *error = failure.what;
    return std::nullopt;
  }
  // The caller's store picks the list type; the document's own "store" is merely compared with it.
  switch (store) {
    case StoreKind::Int: return ReadList<SaveLoad::IntList>(document, error);
    case StoreKind::Bool: return ReadList<SaveLoad::BoolList>(document, error);
    case StoreKind::String: return ReadList<SaveLoad::StringList>(document, error);
    case StoreKind::Float: return ReadList<SaveLoad::FloatList>(document, error);
  }
  return std::nullopt;
}

// Tries one to nine significant digits and returns the first text that parses back to the same
// float. For 0.1f the single digit "1" with exponent -1 already does. Zero and the special values
// leave early, because the search works on the digits of a finite, nonzero magnitude.
std::string StoreJson::FloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  bool negative = std::signbit(value);
  if (value == 0.0f) return negative ? "-0" : "0";
  // The exact decimal value of the float: it has at most 112 digits.
  char exact[160];
  // One digit before the point and 125 after it exceed the 112 a float can need, so snprintf
  // itself rounds nothing away and RoundDigits sees the exact value.
  std::snprintf(exact, sizeof exact, "%.125e", static_cast<double>(std::fabs(value)));
  std::string_view text(exact);
  std::size_t e = text.find('e');
  // Joins the digit before the point with those after it, so "1.25e+00" becomes "125..." with the
  // exponent read separately.
  std::string digits = std::string(1, exact[0]) + std::string(text.substr(2, e - 2));
  int exponent = std::atoi(exact + e + 1);
  // The platform prints a float with up to 7 digits from the value rounded
  // to 7 digits, and with 8 or 9 from the value rounded to 9; each rounding
  // goes half up. The text is the fewest digits that read back the same.
  std::string seven, nine, rounded;
  int sevenExponent = 0, nineExponent = 0, roundedExponent = 0;
  RoundDigits(digits, exponent, 7, seven, sevenExponent);
  RoundDigits(digits, exponent, 9, nine, nineExponent);
  // The zeros give RoundDigits the extra digit it looks at when asked for all seven, or all nine
  // below. Being zeros, they cause no second rounding up.
  seven += "00";
  nine += "0";
  for (int precision = 1;; ++precision) {
    if (precision <= 7) {
      RoundDigits(seven, sevenExponent, precision, rounded, roundedExponent);
    } else {
      RoundDigits(nine, nineExponent, precision, rounded, roundedExponent);
    }
    std::string candidate = rounded.substr(0, 1);
    if (rounded.size() > 1) candidate += "." + rounded.substr(1);
    candidate += "e" + std::to_string(roundedExponent);
    float back = 0.0f;
    sky::FromChars(candidate.data(), candidate.data() + candidate.size(), back);
    // Nine digits tell any two floats apart, so the loop stops there at the latest. The magnitude
    // is compared because the sign was set aside above.
    if (back == std::fabs(value) || precision == 9) {
      return GeneralFormat(negative, rounded, roundedExponent, precision);
    }
  }
}

std::optional<float> StoreJson::ParseFloat(std::string_view text) {
  // The word alone gives this one bit pattern; other NaNs come back only through Bits.
  if (text == "NaN") return std::bit_cast<float>(kNaNBits);
  if (text == "Infinity") return INFINITY;
  if (text == "-Infinity") return -INFINITY;
  text = WithoutPlus(text);
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto res = sky::FromChars(text.data(), end, value);
  // Text left over after the number, as in "1.5x", refuses the whole. This comes before the range
  // check, so BelowFloatRange sees only text that was consumed completely.
  if (res.ptr != end || text.empty()) return std::nullopt;
  if (res.ec == std::errc::result_out_of_range) {
    // The platform reads a decimal below the smallest float as zero (keeping
    // a minus sign) and refuses one above the largest.
    if (!BelowFloatRange(text)) return std::nullopt;
    return text.starts_with('-') ? -0.0f : 0.0f;
  }
  if (res.ec != std::errc()) return std::nullopt;
  return value;
}

void StoreJson::AppendString(std::string& out, const std::optional<std::string>& text) {
  if (!text) {
    out += "null";
    return;
  }
  const std::string& s = *text;
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': out += "\\\""; ++i; continue;
      case '\\': out += "\\\\"; ++i; continue;
      case '\n': out += "\\n"; ++i; continue;
      case '\r': out += "\\r"; ++i; continue;
      case '\t': out += "\\t"; ++i; continue;
      case '\b': out += "\\b"; ++i; continue;
      case '\f': out += "\\f"; ++i; continue;
      default: break;
    }
    if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
      ++i;
      continue;
    }
    std::size_t size = utf8::SequenceLength(s, i);
    // Skips a single byte, so valid text right after a bad byte is kept; several bad bytes in a
    // row each give their own replacement.
    if (size == 0) {
      out += utf8::kReplacement;
      ++i;
    } else {
      out.append(s, i, size);
      i += size;
    }
  }
  out += '"';
}

}  // namespace sky
