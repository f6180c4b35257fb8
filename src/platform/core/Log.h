#pragma once
// The debug log: plain lines, no levels, no timestamps. Every line goes to
// a sink (standard error by default, standard output in the headless runner)
// and to an in-memory list that tests read. Log may be called from any
// thread; the settings and LogLines() belong to the main one.

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/NumberText.h"

namespace sky {

enum class LogSink { StandardError, StandardOutput, None };

namespace log_detail {
// Appends a number in its shortest form that reads back to the same value.
void Append(std::string& out, float v);
void Append(std::string& out, double v);
inline void Append(std::string& out, std::string_view s) { out += s; }
inline void Append(std::string& out, const char* s) { out += s; }
inline void Append(std::string& out, const std::string& s) { out += s; }
inline void Append(std::string& out, char c) { out += c; }
inline void Append(std::string& out, bool b) { out += b ? "True" : "False"; }
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
void Append(std::string& out, T v) {
  char buf[24];
  auto res = ToChars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}
void Emit(const std::string& line);
std::string& Scratch();
}  // namespace log_detail

// Writes one line made of the parts, e.g. Log("TheX ", x, " TheY ", y).
template <typename... Parts>
void Log(const Parts&... parts) {
  std::string& line = log_detail::Scratch();
  line.clear();
  (log_detail::Append(line, parts), ...);
  log_detail::Emit(line);
}

// The shortest text that reads back to the same float ("0.95", not 0.950000).
std::string FormatNumber(float v);

void SetLogSink(LogSink sink);
// The lines written since the last ClearLog(), oldest first.
const std::vector<std::string>& LogLines();
void ClearLog();
// Keeps at most this many lines in memory (the oldest go first); 0 keeps none.
void SetLogMemoryLimit(std::size_t lines);

}  // namespace sky
