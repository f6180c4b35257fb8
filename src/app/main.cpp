// The game: a window by default, or the headless runner (--headless).

#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/AppTypes.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/host/WindowHost.h"
#include "platform/services/Platform.h"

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
    if (cl.options.scene.empty()) cl.options.scene = "Swing";
    return sky::RunWindow(registry, cl.options);
  }

  // Headless: the debug log is the output, one line per log line.
  sky::SetLogSink(sky::LogSink::StandardOutput);
  try {
    sky::HeadlessRunner runner(registry, std::move(cl.options));
    runner.Run();
  } catch (const std::exception& e) {
    sky::Log(e.what());
    std::fflush(stdout);
    return 1;
  }
  std::fflush(stdout);
  return 0;
}
