// The analytics facade over the two JSON-lines services.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShellFixture.h"
#include "platform/services/Analytics.h"
#include "shell/AnalyticsService.h"

namespace sky::test {
namespace {

using ::testing::ElementsAre;
using nlohmann::json;

class AnalyticsTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // Fresh services, so a failure logged by another test is logged here again.
    SetAppAnalytics(std::make_unique<JsonLinesAnalytics>("app"));
    SetEngineAnalytics(std::make_unique<JsonLinesAnalytics>("engine"));
  }
  // A file that cannot be opened gives an empty list, while a line that is not valid JSON makes
  // parse throw and fails the test.
  std::vector<json> Lines() const {
    std::vector<json> out;
    std::ifstream in(root_ / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
  }
};

TEST_F(AnalyticsTest, EachFormReachesTheServicesItNames) {
  AnalyticsService::LogEvent("Start");
  AnalyticsService::LogEvent("gameOver", "HighScore", 57);
  AnalyticsService::LogEvent("Speed", "Value", 0.1f);
  AnalyticsService::AnalyticsScore2(120);
  // Each LogEvent writes the app line first, then the engine line; the score goes to the app
  // alone. The float 0.1f reaches the app widened to double, hence 0.10000000149011612, while the
  // engine writes 0.1. Parsed back, these are different numbers, so the two expected values cannot
  // be swapped.
  EXPECT_THAT(Lines(), ElementsAre(json::parse(R"({"service": "app", "event": "Start", "params": {}})"),
                                   json::parse(R"({"service": "engine", "event": "Start", "params": {}})"),
                                   json::parse(R"({"service": "app", "event": "gameOver", "params": {"HighScore": 57}})"),
                                   json::parse(R"({"service": "engine", "event": "gameOver", "params": {"HighScore": 57}})"),
                                   json::parse(R"({"service": "app", "event": "Speed", "params": {"Value": 0.10000000149011612}})"),
                                   json::parse(R"({"service": "engine", "event": "Speed", "params": {"Value": 0.1}})"),
                                   json::parse(R"({"service": "app", "event": "post_score", "params": {"score": 120}})")));
  // Only the form without a value writes a debug line.
  EXPECT_THAT(LogLines(), ElementsAre("Log: Start"));
}

TEST_F(AnalyticsTest, AFailedWriteLogsOnceAndNeverThrows) {
  std::filesystem::create_directories(root_ / "data" / "analytics.jsonl");  // a folder where the file should be
  EXPECT_NO_THROW(AnalyticsService::LogEvent("gameOver", "HighScore", 1));
  EXPECT_NO_THROW(AnalyticsService::LogEvent("gameOver", "HighScore", 2));
  // Two events to two services make four failed writes, but each service logs only its first. This
  // form of LogEvent writes no debug line of its own, so both lines counted here are failures.
  EXPECT_EQ(LogLines().size(), 2u) << "one line per service, once";
  for (const std::string& line : LogLines()) EXPECT_THAT(line, testing::HasSubstr("analytics.jsonl"));
}

TEST_F(AnalyticsTest, TheComponentSwitchesAppCollectionOnWhenItsSceneStarts) {
  // Only the app service is switched off, so "Dropped" still reaches the engine. Once the scene
  // has started, "Kept" reaches both: 1 + 2 = 3 lines, with the engine's "Dropped" first and the
  // app's "Kept" second.
  AppAnalytics().SetCollectionEnabled(false);
  AnalyticsService::LogEvent("Dropped", "N", 1);
  WriteScene("A", R"({"objects": [{"name": "Analytics", "components": [{"type": "AnalyticsService"}]}]})");
  engine_->LoadSceneNow("A");
  Frames(1);
  AnalyticsService::LogEvent("Kept", "N", 1);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["service"], "engine");
  EXPECT_EQ(lines[1]["event"], "Kept");
}

}  // namespace
}  // namespace sky::test
