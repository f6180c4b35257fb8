// SdlServices over a running engine, headless: no window, so no clipboard.
#include "platform/services/SdlServices.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "platform/render/FrameRenderer.h"
#include "platform/services/Platform.h"

namespace sky {
namespace {

// Copies the draw count at the moment of the screenshot, which lets a test check the order of the
// two calls and not just that both happened. A shotAfterDraws of -1 means no screenshot was asked
// for.
class CountingRenderer : public FrameRenderer {
 public:
  void DrawFrame(Engine&) override { ++draws; }
  bool SaveScreenshot(const std::string& path) override {
    shotAfterDraws = draws;
    std::ofstream(path, std::ios::binary) << "\x89PNG";
    return true;
  }
  int draws = 0, shotAfterDraws = -1;
};

class SdlServicesTest : public ::testing::Test {
 protected:
  // The data folder and the registered types come before the engine, which is built from both. The
  // log is cleared last, so lines written during the setup cannot satisfy a later Logged check.
  void SetUp() override {
    SetLogSink(LogSink::None);
    data_ = folder_.path();
    SetDataFolder(data_.string());
    RegisterPlatformTypes(registry_);
    engine_ = std::make_unique<Engine>(registry_, data_);
    ClearLog();
  }
  void TearDown() override {
    // The engine goes first, while the sink is still None, so anything it logs on its way out
    // stays off standard error.
    engine_.reset();
    SetLogSink(LogSink::StandardError);
  }
  // Looks at the folder itself, not at subfolders. The iterator throws when the folder does not
  // exist, so even an expected count of 0 needs the folder to be there.
  int FilesIn(const std::filesystem::path& dir, const char* extension) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) n += e.path().extension() == extension;
    return n;
  }
  bool Logged(const std::string& part) {
    for (const auto& line : LogLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  ::sky::test::TempFolder folder_{"services"};
  std::filesystem::path data_;
  TypeRegistry registry_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(SdlServicesTest, ShareDrawsAFreshFrameSavesItAndTheTextInTheDataFolder) {
  CountingRenderer renderer;
  engine_->SetRenderer(&renderer);
  SdlServices services(*engine_);
  services.Share("I've Scored 9 in #Skyswing \n link");
  EXPECT_EQ(renderer.draws, 1);
  EXPECT_EQ(renderer.shotAfterDraws, 1) << "the picture is taken after the fresh draw";
  EXPECT_EQ(FilesIn(data_ / "shares", ".png"), 1);
  EXPECT_EQ(FilesIn(data_ / "shares", ".txt"), 1);
  EXPECT_TRUE(Logged("no clipboard")) << "headless: the text cannot reach a clipboard, and it says so";
  services.Share("again");
  // Both shares run back to back and so usually fall in the same second; a name made from the time
  // alone would leave one picture, not two.
  EXPECT_EQ(FilesIn(data_ / "shares", ".png"), 2) << "a second share in the same second keeps the first";
}

TEST_F(SdlServicesTest, HeadlessWithoutRendererSharesTheTextAndSaysNoPictureWasTaken) {
  SdlServices services(*engine_);
  services.Share("text only");
  EXPECT_EQ(FilesIn(data_ / "shares", ".txt"), 1);
  // The text saved just before has already created the folder, so this count of 0 means that no
  // picture was written.
  EXPECT_EQ(FilesIn(data_ / "shares", ".png"), 0);
  EXPECT_TRUE(Logged("no picture"));
}

}  // namespace
}  // namespace sky
