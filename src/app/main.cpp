// The game: a window by default, or the headless runner (--headless).

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "app/AppTypes.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/host/WindowHost.h"
#include "play/SwingView.h"

namespace {

// Errors go to standard error under the program's name, apart from the
// game's own log (which is the headless runner's standard output).
int Fail(const char* what, int status) {
  std::fflush(stdout);
  std::fprintf(stderr, "skyswing: %s\n", what);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  sky::CommandLine cl;
  try {
    cl = sky::ParseCommandLine(argc, argv, SKYSWING_ASSETS_DIR);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skyswing: %s\n%s", e.what(), sky::CommandLineHelp());
    return 2;
  }
  if (cl.help) {
    std::fputs(sky::CommandLineHelp(), stdout);
    return 0;
  }
  if (cl.now) sky::SetLocalNow(*cl.now);
  if (cl.options.dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(*cl.options.dataDir, ec);
  }

  sky::TypeRegistry registry;
  sky::RegisterAppTypes(registry);

  if (!cl.headless) {
    if (!cl.inputModeGiven) cl.options.inputMode = sky::InputMode::Mouse;
    if (cl.options.scene.empty()) cl.options.scene = "Splash";
    try {
      sky::RunWindow(registry, cl.options);
    } catch (const std::exception& e) {
      return Fail(e.what(), 1);
    }
    return 0;
  }

  // Headless: the debug log is the output, one line per log line, each
  // written out at once so a run that is killed keeps what it printed.
  sky::SetLogSink(sky::LogSink::StandardOutput);
  sky::HeadlessRunner::CatchStopSignals();
  long frames = 0;
  try {
    sky::HeadlessRunner runner(registry, std::move(cl.options));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, &std::fclose);
    sky::SwingView view;
    if (cl.traceFile) {
      trace.reset(std::fopen(cl.traceFile->c_str(), "w"));
      if (!trace) {
        std::string what = "cannot write the trace " + cl.traceFile->string();
        return Fail(what.c_str(), 2);
      }
      sky::WriteTraceHeader(trace.get());
      runner.SetAfterFrame([&](long frame, sky::Engine& engine) {
        view.Look(engine);
        sky::WriteTraceLine(trace.get(), frame, view);
      });
    }
    runner.Run();
    frames = runner.frame();
  } catch (const std::exception& e) {
    return Fail(e.what(), 1);
  }
  if (int signal = sky::HeadlessRunner::stopSignal()) {
    std::string what = "stopped by signal " + std::to_string(signal) + " after " + std::to_string(frames) + " frames";
    return Fail(what.c_str(), 128 + signal);
  }
  std::fflush(stdout);
  return 0;
}
