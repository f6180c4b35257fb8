/*
 * Gives each test its own engine over its own temporary folder. SetUp empties the log and the
 * journal, makes the folders and registers the types before it builds the engine on them. A test
 * then writes its files, loads a scene through `engine_`, steps it with Frames and reads the
 * outcome from the journal or a probe.
 */
#pragma once
// A fresh engine over a temporary assets folder that a test fills with scene
// and template files.

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"

namespace sky::test {

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogSink(LogSink::None);
    ClearLog();
    Journal().clear();
    assets_ = folder_.path();
    std::filesystem::create_directories(assets_ / "scenes");
    std::filesystem::create_directories(assets_ / "templates");
    RegisterPlatformTypes(registry_);
    RegisterProbe(registry_);
    engine_ = std::make_unique<Engine>(registry_, assets_);
  }
  void TearDown() override {
    engine_.reset();
  }

  // The folder in `relative` must exist already: SetUp makes `scenes` and `templates` and no
  // others.
  void WriteFile(const std::string& relative, const std::string& text) {
    std::ofstream(assets_ / relative) << text;
  }
  void WriteScene(const std::string& name, const std::string& json) { WriteFile("scenes/" + name + ".json", json); }
  void WriteTemplate(const std::string& name, const std::string& json) {
    WriteFile("templates/" + name + ".json", json);
  }
  // At the default step 50 frames make one second of game time.
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  // Throws when no object has this name; an object that is found must carry a Probe, as the result
  // is dereferenced unchecked.
  Probe& ProbeOn(const std::string& name) {
    GameObject* o = engine_->Find(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o->GetComponent<Probe>();
  }

  TypeRegistry registry_;
  ::sky::test::TempFolder folder_{"core"};
  std::filesystem::path assets_;
  std::unique_ptr<Engine> engine_;
};

// Journal entries that start with `prefix`, in order.
inline std::vector<std::string> Entries(const std::string& prefix = "") {
  std::vector<std::string> out;
  // A match counts at position 0 only, so the empty prefix takes every entry.
  for (auto& e : Journal())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

}  // namespace sky::test
