#pragma once
// A small interface built in code on a headless engine: a canvas on a
// 1280x720 screen (2/3 of a screen pixel per reference pixel), widgets
// added under it, and a Recorder whose operations buttons bind to.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sky {

// The far end of a button binding: writes down what it was called with.
class Recorder : public Component {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Say(std::string s) { calls.push_back("Say " + s); }
  void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
  void Level(float f) { calls.push_back("Level " + FormatNumber(f)); }
  void Sound(bool on) { calls.push_back(on ? "Sound on" : "Sound off"); }
};

// Reads the first touch the way the game's own components do.
class TouchReader : public Component {
 public:
  std::vector<std::string> phases;
  void OnFrame() override {
    const Input& in = engine().input();
    if (in.mode() == InputMode::Mouse) {
      if (in.GetMouseButtonDown()) phases.push_back("Down");
      if (in.GetMouseButtonUp()) phases.push_back("Up");
    } else if (in.touchCount() > 0) {
      phases.push_back(TouchPhaseName(in.GetTouch(0).phase));
    }
  }
};

class UiFixture : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  UiFixture() : engine(Registry(registry), OwnAssetsFolder()) {
    engine.input().SetScreenSize(1280, 720);
    canvasObject = &engine.CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
    recorder = &engine.CreateObject("Manger").AddComponent<Recorder>();
  }

  ~UiFixture() override {
    std::error_code ec;
    std::filesystem::remove_all(engine.assets(), ec);
  }

  // Tests run side by side in several processes: each gets a folder of its own.
  static std::filesystem::path OwnAssetsFolder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "skyswing-ui-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised names carry slashes
    auto folder = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::create_directories(folder);
    return folder;
  }

  static TypeRegistry& Registry(TypeRegistry& r) {
    RegisterPlatformTypes(r);
    r.Add<Recorder>("Recorder")
        .Op("Ping", &Recorder::Ping)
        .Op("Say", &Recorder::Say)
        .Op("Count", &Recorder::Count)
        .Op("Level", &Recorder::Level)
        .Op("Sound", &Recorder::Sound);
    r.Add<TouchReader>("TouchReader");
    return r;
  }

  // An object under `parent` (the canvas by default) with this layout.
  GameObject& Widget(std::string name, RectLayout layout, GameObject* parent = nullptr) {
    GameObject& o = engine.CreateObject(std::move(name));
    o.transform().SetParent(&(parent ? *parent : *canvasObject).transform(), false);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = layout.anchorMin;
    rt.anchorMax = layout.anchorMax;
    rt.pivot = layout.pivot;
    rt.anchoredPosition = layout.anchoredPosition;
    rt.sizeDelta = layout.sizeDelta;
    return o;
  }

  // A 300x150 button (200x100 screen pixels) centred at `centre` in
  // reference pixels from the canvas centre, with an image and a binding.
  Button& MakeButton(std::string name, Vec2 centre, std::string_view op = "Ping", OpArgument arg = {}) {
    GameObject& o = Widget(std::move(name), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, {300, 150}});
    o.AddComponent<UiImage>().color = Color::FromBytes(40, 160, 240);
    Button& b = o.AddComponent<Button>();
    b.onClick = Bind(op, std::move(arg));
    return b;
  }

  OpBinding Bind(std::string_view op, OpArgument arg = {}) {
    const ComponentType& type = registry.Of<Recorder>();
    return {&recorder->gameObject(), &type, type.FindOp(op), std::move(arg)};
  }

  void Frame() { engine.Frame(kFrame); }

  // A touch (or click, on the mouse path) that goes down at `down`, moves
  // to `up` over a frame and is lifted there.
  void Tap(Vec2 down, Vec2 up) {
    Input& in = engine.input();
    if (in.mode() == InputMode::Mouse) {
      in.MouseButton(true, down);
      Frame();
      in.MouseMove(up);
      Frame();
      in.MouseButton(false, up);
      Frame();
    } else {
      in.FingerDown(1, down);
      Frame();
      in.FingerMove(1, up);
      Frame();
      in.FingerUp(1, up);
      Frame();
    }
    Frame();
  }
  void Tap(Vec2 at) { Tap(at, at); }

  TypeRegistry registry;
  Engine engine;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  Recorder* recorder = nullptr;
};

}  // namespace sky
