#pragma once
// The two analytics services the game reports to: the app-analytics
// service (an event is a name with at most one named parameter) and the
// engine's analytics service (a custom event is a name with a dictionary of
// named values). Both ship as JSON lines appended to analytics.jsonl in the
// data folder,
//   {"service": "app", "event": "gameOver", "params": {"HighScore": 57}}
// so a real service can replace either (SetAppAnalytics, SetEngineAnalytics).
// A write that fails logs once and never throws: analytics never breaks a run.

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace sky {

struct AnalyticsValue {
  std::string_view name;
  // int, a float as the engine service keeps it, or a double as the app
  // service does.
  std::variant<int, float, double> value;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Send(std::string_view event, std::span<const AnalyticsValue> values) = 0;
  void Send(std::string_view event, std::initializer_list<AnalyticsValue> values) {
    Send(event, std::span<const AnalyticsValue>(values.begin(), values.size()));
  }
  // Collection switched on or off; events sent while off are dropped.
  virtual void SetCollectionEnabled(bool on) { collecting_ = on; }
  bool collecting() const { return collecting_; }

 protected:
  bool collecting_ = true;
};

// Appends one JSON line per event to <data folder>/analytics.jsonl.
class JsonLinesAnalytics final : public AnalyticsSink {
 public:
  explicit JsonLinesAnalytics(std::string service) : service_(std::move(service)) {}
  using AnalyticsSink::Send;
  void Send(std::string_view event, std::span<const AnalyticsValue> values) override;
  // The file written: analytics.jsonl in the data folder of the moment.
  static std::string Path();

 private:
  std::string service_;
  bool failureLogged_ = false;
};

// The process's services; JSON lines until replaced.
AnalyticsSink& AppAnalytics();
AnalyticsSink& EngineAnalytics();
void SetAppAnalytics(std::unique_ptr<AnalyticsSink> sink);
void SetEngineAnalytics(std::unique_ptr<AnalyticsSink> sink);

}  // namespace sky
