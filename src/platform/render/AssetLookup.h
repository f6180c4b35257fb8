#pragma once
// Private to the drawing layer: name-keyed caches and asset file names.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace sky::render_detail {

// Lets the caches below be searched with a string_view, no copy made.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;
template <typename V>
using NameMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

inline bool HasExtension(std::string_view name) {
  auto slash = name.find_last_of('/');
  auto dot = name.find_last_of('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// `dir/name`, or `dir/name.ext` when the name has no extension of its own.
inline std::filesystem::path AssetPath(const std::filesystem::path& dir, std::string_view name, const char* ext) {
  std::filesystem::path p = dir / std::string(name);
  if (!HasExtension(name)) p += ext;
  return p;
}

}  // namespace sky::render_detail
