// The window's icon is drawn on a thread of its own while the window opens
// and shown once the host asks: a picture that cannot be read costs one
// log line, whenever it is asked for, and never the window.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "LogLines.h"
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/host/Window.h"

namespace sky::test {
namespace {

TEST(WindowIconTest, AnIconThatCannotBeReadIsOneLogLineAndTheWindowOpens) {
  TempFolder folder("icon");
  std::ofstream(folder.path() / "Good.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><rect width="32" height="32" fill="#fa0"/></svg>)";
  std::ofstream(folder.path() / "Torn.svg") << "<svg width=\"10\" height=\"1";
  struct Case {
    const char* file;
    int lines;
  };
  for (const Case& c : {Case{"Good.svg", 0}, Case{"Torn.svg", 1}, Case{"Missing.svg", 1}}) {
    SCOPED_TRACE(c.file);
    ClearLog();
    WindowOptions options;
    options.offscreen = true;
    options.renderer = RendererKind::Software;
    options.icon = folder.path() / c.file;
    Window window(options);
    window.ShowIcon();
    window.ShowIcon();  // shown once
    EXPECT_EQ(LogCountStartingWith("Cannot read the window icon " + options.icon.string() + ": "), c.lines);
  }
}

TEST(WindowIconTest, AWindowClosedBeforeItsIconIsShownEndsCleanly) {
  WindowOptions options;
  options.offscreen = true;
  options.renderer = RendererKind::Software;
  options.icon = std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets" / "pictures" / "UiWindowIcon.svg";
  for (int i = 0; i < 3; ++i) Window window(options);
}

}  // namespace
}  // namespace sky::test
