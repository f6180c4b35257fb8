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
#include "platform/services/Platform.h"
#include "play/SwingView.h"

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
  if (cl.options.dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(*cl.options.dataDir, ec);
  }

  sky::TypeRegistry registry;
  sky::RegisterAppTypes(registry);

  if (!cl.headless) {
    if (!cl.inputModeGiven) cl.options.inputMode = sky::InputMode::Mouse;
    if (cl.options.scene.empty()) cl.options.scene = "Swing";
    return sky::RunWindow(registry, cl.options);
  }

  // Headless: the debug log is the output, one line per log line.
  sky::SetLogSink(sky::LogSink::StandardOutput);
  try {
    sky::HeadlessRunner runner(registry, std::move(cl.options));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, &std::fclose);
    sky::SwingView view;
    if (cl.traceFile) {
      trace.reset(std::fopen(cl.traceFile->c_str(), "w"));
      if (!trace) {
        std::fprintf(stderr, "skyswing: cannot write the trace %s\n", cl.traceFile->c_str());
        return 2;
      }
      sky::WriteTraceHeader(trace.get());
      runner.SetAfterFrame([&](long frame, sky::Engine& engine) {
        view.Look(engine);
        sky::WriteTraceLine(trace.get(), frame, view);
      });
    }
    runner.Run();
  } catch (const std::exception& e) {
    sky::Log(e.what());
    std::fflush(stdout);
    return 1;
  }
  std::fflush(stdout);
  return 0;
}
