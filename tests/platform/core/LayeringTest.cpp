#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Calls f(folder, file relative to src, line number, line) for every line of src/.
template <typename F>
void ForEachSourceLine(F&& f) {
  const fs::path src = fs::path(SKYSWING_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), src);
    if (rel.begin() == rel.end() || std::next(rel.begin()) == rel.end()) continue;  // files at src/ itself
    std::ifstream in(entry.path());
    std::string line;
    int n = 0;
    while (std::getline(in, line)) f(rel.begin()->string(), rel, ++n, line);
  }
}

// SDL and Box2D belong to the runtime: no other folder includes them.
TEST(Layering, OnlyThePlatformIncludesSdlOrBox2d) {
  const std::regex include(R"(^\s*#\s*include\s*[<"](SDL[^>"]*|box2d/[^>"]*)[>"])");
  std::string hits;
  ForEachSourceLine([&](const std::string& folder, const fs::path& rel, int n, const std::string& line) {
    if (folder != "platform" && std::regex_search(line, include))
      hits += rel.string() + ":" + std::to_string(n) + ": " + line + "\n";
  });
  EXPECT_TRUE(hits.empty()) << hits;
}

// Which folder of src/ may include which. The game folders call each other
// through the collaborators the design names, so they form one library; the
// runtime, the store and the text layer know nothing above them, and nothing
// includes the executables.
TEST(Layering, FoldersIncludeOnlyWhatTheirLayerMay) {
  const std::set<std::string> base = {"platform", "persistence", "text"};
  const std::set<std::string> game = {"play", "run", "challenges", "home", "shell", "tutorial"};
  auto with = [](std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  const std::set<std::string> gameMay = with(with(base, game), {"game"});
  const std::map<std::string, std::set<std::string>> allowed = {
      {"platform", {"platform"}},
      {"persistence", {"platform", "persistence"}},
      {"text", base},
      {"play", gameMay},
      {"run", gameMay},
      {"challenges", gameMay},
      {"home", gameMay},
      {"shell", gameMay},
      {"tutorial", gameMay},
      {"game", gameMay},
      // The bots that play like people drive the game from outside it.
      {"bot", with(gameMay, {"bot"})},
      {"app", with(gameMay, {"app", "bot"})},
  };
  const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/)re");
  std::string hits;
  ForEachSourceLine([&](const std::string& folder, const fs::path& rel, int n, const std::string& line) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) return;
    auto rule = allowed.find(folder);
    const std::string target = m[1];
    if (rule == allowed.end())
      hits += rel.string() + ": folder " + folder + " has no rule in this test\n";
    else if (!rule->second.count(target))
      hits += rel.string() + ":" + std::to_string(n) + ": " + line + "\n";
  });
  EXPECT_TRUE(hits.empty()) << hits;
}

}  // namespace
