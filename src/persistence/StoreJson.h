#pragma once
// The JSON form of a store file, for tools, tests and support:
//
//   {"store":"int","root":"SaveLoad+IntList","capacity":4,"version":1,"records":[
//   {"Name":"Coins","Val":250}
//   ]}
//
// one record a line, in list order; floats carry their exact bits too
// ({"Name":"Volume","Val":0.75,"Bits":"3f400000"}). This is the form the
// reference serialiser's dump prints, byte for byte.

#include <optional>
#include <string>
#include <string_view>

#include "persistence/StoreTraits.h"

namespace sky {

class StoreJson {
 public:
  static std::string Write(const StoreDocument& document);

  // Reads the form above, or a bare array of records, as the given store.
  // Without "capacity" the list grows record by record as the game's lists
  // do; "version" sets the modification counter; "Bits" wins over a float's
  // "Val". Nothing, with the reason in *error, when the text does not fit.
  static std::optional<StoreDocument> Read(std::string_view text, StoreKind store,
                                           std::string* error);

  // The shortest text that reads back to the same float, as the platform
  // serialiser's tools print it: "0.1", "1E+02", "1E-45", "-0", "NaN",
  // "Infinity", "-Infinity".
  static std::string FloatText(float value);
  // Reads such a text (any decimal notation, with a sign or none, where a
  // value below the smallest float reads as zero; or the three words).
  static std::optional<float> ParseFloat(std::string_view text);

  // Appends text as a JSON string, or null; bytes that are not UTF-8 become U+FFFD.
  static void AppendString(std::string& out, const std::optional<std::string>& text);
};

}  // namespace sky
