#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace sky {

SortingLayers::SortingLayers() {
  const std::string layers[] = {
      "Background",  // skies, cities and the far scenery
      "Default",     // towers, the character, the web: where sprites go unless told otherwise
      "Foreground",  // effects and decorations over the play
  };
  SetLayers(layers);
}

void SortingLayers::SetLayers(std::span<const std::string> namesBackToFront) {
  names_.assign(namesBackToFront.begin(), namesBackToFront.end());
  auto it = std::find(names_.begin(), names_.end(), "Default");
  if (it == names_.end()) {
    names_.push_back("Default");
    it = names_.end() - 1;
  }
  default_ = static_cast<int>(it - names_.begin());
  unknownLogged_.clear();
}

int SortingLayers::IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  if (std::find(unknownLogged_.begin(), unknownLogged_.end(), name) == unknownLogged_.end()) {
    unknownLogged_.emplace_back(name);
    Log("Unknown sorting layer ", name, ", drawn with Default");
  }
  return default_;
}

}  // namespace sky
