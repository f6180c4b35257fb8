#pragma once
// Reads the runtime's JSON files (scenes, templates, animator controllers)
// with the limits that keep a damaged or hostile file from taking the
// process down: a size far beyond any real file, a nesting depth far beyond
// any real scene, and numbers that fit a double. Every failure is a
// LoadError naming the file and, for scene and template files, the object
// and key being read.

#include <cstdint>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace sky {

struct JsonLimits {
  // The largest scene is a few kilobytes; this leaves room for generated
  // levels a thousand times that size.
  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
  // JSON levels (arrays and objects), so the recursive readers that walk
  // the document later stay far from the end of the stack.
  static constexpr int kMaxJsonDepth = 256;
};

// Parses the file from the stream (it is never held twice in memory).
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace sky
