#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

// SDL and Box2D belong to the runtime: no other folder includes them.
TEST(Layering, OnlyThePlatformIncludesSdlOrBox2d) {
  namespace fs = std::filesystem;
  const fs::path src = fs::path(SKYSWING_SOURCE_DIR) / "src";
  const std::regex include(R"(^\s*#\s*include\s*[<"](SDL[^>"]*|box2d/[^>"]*)[>"])");
  std::string hits;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    fs::path rel = fs::relative(entry.path(), src);
    if (*rel.begin() == "platform") continue;
    std::ifstream in(entry.path());
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      ++n;
      if (std::regex_search(line, include)) hits += rel.string() + ":" + std::to_string(n) + ": " + line + "\n";
    }
  }
  EXPECT_TRUE(hits.empty()) << hits;
}

}  // namespace
