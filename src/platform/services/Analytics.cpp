/*
 * Turns each analytics event into one line of JSON and appends it to a file shared by both
 * services, told apart by the service name in the line. The two process-wide sinks live in
 * function-local statics, built on first use and replaceable through the setters.
 */
#include "platform/services/Analytics.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/Platform.h"

namespace sky {
namespace {

std::unique_ptr<AnalyticsSink>& App() {
  static std::unique_ptr<AnalyticsSink> sink = std::make_unique<JsonLinesAnalytics>("app");
  return sink;
}
std::unique_ptr<AnalyticsSink>& EngineSink() {
  static std::unique_ptr<AnalyticsSink> sink = std::make_unique<JsonLinesAnalytics>("engine");
  return sink;
}

}  // namespace

std::string JsonLinesAnalytics::Path() { return DataFolder() + "/analytics.jsonl"; }

void JsonLinesAnalytics::Send(std::string_view event, std::span<const AnalyticsValue> values) {
  if (!collecting_) return;
  nlohmann::json params = nlohmann::json::object();
  for (const AnalyticsValue& v : values) {
    std::string name(v.name);
    // The variant holds int, float or double, so once the first two tests fail the std::get<float>
    // below cannot throw. A name given twice keeps its last value.
    if (const int* i = std::get_if<int>(&v.value)) params[name] = *i;
    else if (const double* d = std::get_if<double>(&v.value)) params[name] = *d;
    // A float is written as the float it is (0.1, not 0.100000001490116).
    else if (float f = std::get<float>(v.value); std::isfinite(f)) params[name] = nlohmann::json::parse(FormatNumber(f));
    else params[name] = nullptr;
  }
  nlohmann::json line = {{"service", service_}, {"event", std::string(event)}, {"params", std::move(params)}};
  // Event names come from the game's code, but a bad byte must not throw.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The newline joins the text before the write, so the whole line goes out in one fwrite.
  text += '\n';
  const std::string path = Path();
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    // The data folder itself may not exist yet (the store keeps its files beside it).
    std::error_code ec;
    // The error code is ignored: the second fopen tells whether the folder is there.
    std::filesystem::create_directories(DataFolder(), ec);
    f = std::fopen(path.c_str(), "ab");
  }
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fwrite may only fill a buffer, so a full disk can show up first when fclose flushes it.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok && !failureLogged_) {
    failureLogged_ = true;
    Log("Analytics: cannot write ", path, "; ", service_, " events are not kept");
  }
}

AnalyticsSink& AppAnalytics() { return *App(); }
AnalyticsSink& EngineAnalytics() { return *EngineSink(); }
// The old sink is destroyed here, so a reference taken earlier from AppAnalytics() must not be
// used afterwards.
void SetAppAnalytics(std::unique_ptr<AnalyticsSink> sink) { App() = std::move(sink); }
void SetEngineAnalytics(std::unique_ptr<AnalyticsSink> sink) { EngineSink() = std::move(sink); }

}  // namespace sky
