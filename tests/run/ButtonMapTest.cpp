// docs/scenes.md lists the centre of every button of the Gameplay scene at
// 1280x720 so input scripts can tap them; this keeps the list true.
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "GameplayRun.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace sky::test {
namespace {

// "| `Canvas/EndPanel/Retry` | 640, 70 |" rows of the Gameplay section.
std::map<std::string, std::string> Documented() {
  std::ifstream in(std::string(SKYSWING_SOURCE_DIR) + "/docs/scenes.md");
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  std::size_t from = text.find("## Gameplay");
  std::size_t to = text.find("\n## ", from + 1);
  std::string section = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
  std::map<std::string, std::string> rows;
  std::regex row(R"(\| `([^`]+)` \| (\d+, \d+) \|)");
  for (std::sregex_iterator it(section.begin(), section.end(), row), end; it != end; ++it)
    rows[(*it)[1]] = (*it)[2];
  return rows;
}

TEST(ButtonMap, TheDocumentedCentresAreThoseOfTheScene) {
  GameplayOptions o;
  o.width = 1280;
  o.height = 720;
  GameplayRun g(o);
  g.Frames(1);
  std::map<std::string, std::string> actual;
  for (const auto& object : g.engine().objects()) {
    if (!object->GetComponent<Button>() || object->destroyed()) continue;
    if (object->Path().rfind("HouseAds", 0) == 0) continue;  // the ads' own, not the scene's
    Vec2 c = RectTransform::PlaceOnScreen(*object, 1280, 720).rect.center();
    actual[object->Path()] = std::to_string(std::lround(c.x)) + ", " + std::to_string(std::lround(c.y));
  }
  std::string table;
  for (const auto& [path, centre] : actual) table += "| `" + path + "` | " + centre + " |\n";
  EXPECT_EQ(Documented(), actual) << "docs/scenes.md should list:\n" << table;
}

}  // namespace
}  // namespace sky::test
