/*
 * Forwards events to the app service first, then the engine service; the senders are static and
 * keep no state, so callers need no component.
 */
#include "shell/AnalyticsService.h"

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"

namespace sky {

// Only the app service is switched on here; the engine service is left as it is.
void AnalyticsService::OnSceneStart() { AppAnalytics().SetCollectionEnabled(true); }

void AnalyticsService::LogEvent(std::string_view NameEvent) {
  Log("Log: ", NameEvent);
  AppAnalytics().Send(NameEvent, {});
  EngineAnalytics().Send(NameEvent, {});
}

// Unlike the name-only overload, this writes no debug log line.
void AnalyticsService::LogEvent(std::string_view NameEvent, std::string_view variable, int value) {
  AppAnalytics().Send(NameEvent, {{variable, value}});
  EngineAnalytics().Send(NameEvent, {{variable, value}});
}

void AnalyticsService::LogEvent(std::string_view NameEvent, std::string_view variable, float value) {
  AppAnalytics().Send(NameEvent, {{variable, static_cast<double>(value)}});
  EngineAnalytics().Send(NameEvent, {{variable, value}});
}

void AnalyticsService::AnalyticsScore2(int score) { AppAnalytics().Send(kPostScore, {{kScore, score}}); }

}  // namespace sky
