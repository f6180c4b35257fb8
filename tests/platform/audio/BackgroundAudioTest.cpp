#include "platform/audio/BackgroundAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace sky {
namespace {

// Writes down every call it gets, in order.
struct Recorder final : AudioEvents {
  std::vector<std::string>* calls;
  float volume = 1;
  explicit Recorder(std::vector<std::string>* c) : calls(c) {}
  void Post(std::string_view event, AudioAction action) override {
    calls->push_back(std::string(action == AudioAction::Play ? "play " : "stop ") + std::string(event));
  }
  void SetMasterVolume(float v) override {
    volume = v;
    calls->push_back("volume " + std::to_string(v));
  }
  float masterVolume() const override { return volume; }
};

// Updates until the audio is taken over (the thread may take a moment).
void WaitReady(BackgroundAudio& audio) {
  for (int i = 0; i < 2000 && !audio.ready(); ++i) {
    audio.Update();
    if (!audio.ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(audio.ready());
}

TEST(BackgroundAudioTest, WhatComesBeforeTheDeviceIsHandedOverInOrderAndLaterCallsGoStraightThrough) {
  std::vector<std::string> calls;
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  BackgroundAudio audio([&calls, gate] {
    gate.wait();  // the device takes its time
    return std::make_unique<Recorder>(&calls);
  });

  // The first scene starts its music and mutes, all before the first frame.
  audio.Post("Main", AudioAction::Play);
  audio.Post("GameMusic", AudioAction::Stop);
  audio.SetMasterVolume(0.25f);
  audio.Start();
  audio.Post("Click", AudioAction::Play);
  audio.Update();  // still opening: nothing is handed over, nothing blocks
  EXPECT_FALSE(audio.ready());
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.25f);
  EXPECT_TRUE(calls.empty());

  release.set_value();
  WaitReady(audio);
  EXPECT_EQ(calls, (std::vector<std::string>{"volume 0.250000", "play Main", "stop GameMusic", "play Click"}));

  calls.clear();
  audio.Post("Fx/Hit", AudioAction::Play);
  audio.SetMasterVolume(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"play Fx/Hit", "volume 1.000000"}));
  EXPECT_FLOAT_EQ(audio.masterVolume(), 1);
}

// The browser's way: nothing opens before the first gesture, then the audio
// opens inside Start() on the caller's thread and the next Update() hands
// over what was kept, once.
TEST(BackgroundAudioTest, OpeningInPlaceWaitsForStartAndOpensOnTheCallersThread) {
  std::vector<std::string> calls;
  int opened = 0;
  std::thread::id openedOn;
  BackgroundAudio audio(
      [&] {
        ++opened;
        openedOn = std::this_thread::get_id();
        return std::make_unique<Recorder>(&calls);
      },
      BackgroundAudio::Opening::InPlace);
  audio.Post("Story", AudioAction::Play);
  for (int frame = 0; frame < 3; ++frame) audio.Update();  // no gesture yet
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(audio.ready());

  audio.Start();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(openedOn, std::this_thread::get_id());
  audio.Post("Click", AudioAction::Play);
  audio.Update();
  ASSERT_TRUE(audio.ready());
  EXPECT_EQ(calls, (std::vector<std::string>{"play Story", "play Click"}));
  audio.Start();  // every later gesture
  audio.Update();
  EXPECT_EQ(opened, 1);
}

TEST(BackgroundAudioTest, AVolumeNeverSetLeavesTheDevicesOwnAndOutOfRangeOrNaNVolumesAreTamed) {
  std::vector<std::string> calls;
  {
    BackgroundAudio audio([&calls] { return std::make_unique<Recorder>(&calls); });
    audio.Start();
    WaitReady(audio);
    EXPECT_TRUE(calls.empty());  // the device keeps the volume it opened with
  }
  calls.clear();
  BackgroundAudio audio([&calls] { return std::make_unique<Recorder>(&calls); });
  audio.SetMasterVolume(3);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 1);
  audio.SetMasterVolume(-1);
  audio.SetMasterVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0);
  audio.Start();
  WaitReady(audio);
  EXPECT_EQ(calls, (std::vector<std::string>{"volume 0.000000"}));
}

TEST(BackgroundAudioTest, NoDeviceAtAllPlaysSilentlyAndQuittingWhileOpeningWaitsForIt) {
  BackgroundAudio none([] { return std::unique_ptr<AudioEvents>(); });
  none.Post("Main", AudioAction::Play);
  none.Start();
  WaitReady(none);
  none.Post("Main", AudioAction::Play);  // the silent stand-in: no crash
  EXPECT_FLOAT_EQ(none.masterVolume(), 1);

  std::vector<std::string> calls;
  {
    BackgroundAudio slow([&calls] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      return std::make_unique<Recorder>(&calls);
    });
    slow.Start();
    slow.Start();  // once only
  }  // joined here, never handed over
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace sky
