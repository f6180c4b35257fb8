#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace sky {
namespace {

struct LogState {
  LogSink sink = LogSink::StandardError;
  std::vector<std::string> lines;
  std::size_t limit = 100000;
  // The audio opens on a thread of its own and may log while the game does.
  std::mutex mutex;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

namespace log_detail {

void Append(std::string& out, float v) {
  char buf[32];
  auto res = ToChars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void Append(std::string& out, double v) {
  char buf[40];
  auto res = ToChars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

std::string& Scratch() {
  thread_local std::string scratch;
  return scratch;
}

void Emit(const std::string& line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.sink == LogSink::StandardError) {
    std::fprintf(stderr, "%s\n", line.c_str());
  } else if (s.sink == LogSink::StandardOutput) {
    std::fprintf(stdout, "%s\n", line.c_str());
    // Standard output is block-buffered into a pipe; a run that is killed
    // would lose every line still in the buffer.
    std::fflush(stdout);
  }
  if (s.limit == 0) return;
  if (s.lines.size() >= s.limit) s.lines.erase(s.lines.begin(), s.lines.begin() + s.limit / 2);
  s.lines.push_back(line);
}

}  // namespace log_detail

std::string FormatNumber(float v) {
  std::string out;
  log_detail::Append(out, v);
  return out;
}

void SetLogSink(LogSink sink) { State().sink = sink; }
const std::vector<std::string>& LogLines() { return State().lines; }
void ClearLog() { State().lines.clear(); }
void SetLogMemoryLimit(std::size_t lines) {
  State().limit = lines;
  if (lines == 0) State().lines.clear();
}

}  // namespace sky
