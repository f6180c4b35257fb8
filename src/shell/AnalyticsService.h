#pragma once
// The game's facade over the two analytics services (platform/services/
// Analytics.h): class-wide operations that send one event to both at once.
// The component switches app-analytics collection on when its scene starts.

#include <string_view>

#include "platform/core/Component.h"

namespace sky {

class AnalyticsService : public Component {
 public:
  // The standard post-score event of the app service and its parameter.
  static constexpr const char* kPostScore = "post_score";
  static constexpr const char* kScore = "score";

  void OnSceneStart() override;

  // "Log: " and the name to the debug log, then the event without values
  // to the app service and to the engine service.
  static void LogEvent(std::string_view NameEvent);
  static void LogEvent(std::string_view NameEvent, std::string_view variable, int value);
  // The app service gets the value widened to double, the engine service as a float.
  static void LogEvent(std::string_view NameEvent, std::string_view variable, float value);
  // App service only: its standard post-score event.
  static void AnalyticsScore2(int score);
};

}  // namespace sky
