#pragma once
// Store files as bytes: reads the graph of a save file into its list, from
// any conforming encoding, and writes a list as the graph the game's files
// have always held (the layout the platform's standard serialiser writes).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/StoreTraits.h"

namespace sky {

class StoreCodec {
 public:
  // The list of the file, whichever of the four stores it is, or nothing
  // with the reason in *error.
  static std::optional<StoreDocument> Decode(std::span<const std::uint8_t> bytes,
                                             std::string* error);
  static std::vector<std::uint8_t> Encode(const StoreDocument& document);
};

}  // namespace sky
