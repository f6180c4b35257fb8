#pragma once
// The sorting layers of the world, in drawing order: everything on a layer
// is drawn over every layer before it. Within a layer, lower orders first.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class SortingLayers {
 public:
  // The game's layers, back to front.
  SortingLayers();
  // Replaces the layers (back to front); "Default" is added at the end when missing.
  void SetLayers(std::span<const std::string> namesBackToFront);
  // The index of a layer in drawing order. An unknown name logs one line
  // (once per name) and draws with "Default".
  int IndexOf(std::string_view name);
  int defaultIndex() const { return default_; }
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::vector<std::string> unknownLogged_;
  int default_ = 0;
};

}  // namespace sky
