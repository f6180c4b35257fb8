/*
 * Builds an engine on a scratch folder, loads scenes from JSON text and reads the drawn frame back
 * as an image. SetUp makes no renderer, so a test calls UseScreen before it draws or captures. It
 * then writes pictures, loads a scene, runs engine frames and calls Capture. The fixture owns the
 * renderer and the engine only gets a pointer to it.
 */
#pragma once
// An engine over a scratch assets folder, drawn by an offscreen software
// renderer of the given size.

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "platform/host/OffscreenRenderer.h"
#include "platform/input/Input.h"

namespace sky::test {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogSink(LogSink::None);
    ClearLog();
    assets_ = folder_.path();
    for (const char* dir : {"scenes", "templates", "pictures", "fonts"}) std::filesystem::create_directories(assets_ / dir);
    RegisterPlatformTypes(registry_);
    engine_ = std::make_unique<Engine>(registry_, assets_);
  }
  void TearDown() override {
    // The engine goes first because it was given a raw pointer to the renderer.
    engine_.reset();
    renderer_.reset();
    SetLogSink(LogSink::StandardError);
  }

  void UseScreen(int width, int height) {
    renderer_ = std::make_unique<OffscreenRenderer>(width, height, assets_);
    engine_->SetRenderer(renderer_.get());
    engine_->input().SetScreenSize(width, height);
  }
  void WritePicture(const std::string& name, const Image& img) {
    ASSERT_TRUE(SaveImage((assets_ / "pictures" / name).string(), img));
  }
  void LoadScene(const std::string& name, const std::string& json) {
    // The temporary stream closes with this statement, so the file is complete before it is
    // loaded.
    std::ofstream(assets_ / "scenes" / (name + ".json")) << json;
    engine_->LoadSceneNow(name);
  }
  Image Capture() {
    Image img;
    EXPECT_TRUE(renderer_->device().Capture(img));
    return img;
  }

  TypeRegistry registry_;
  ::sky::test::TempFolder folder_{"scene"};
  std::filesystem::path assets_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<OffscreenRenderer> renderer_;
};

}  // namespace sky::test
