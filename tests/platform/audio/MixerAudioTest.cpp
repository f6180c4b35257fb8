#include "platform/audio/MixerAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cmath>
#include <thread>

#include "SoundFiles.h"
#include "platform/core/Log.h"

namespace sky {
namespace {

// An audio folder with a one-shot, a looping event, and an event whose
// file is missing, played on the dummy driver.
class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteTone(folder_.path() / "blip.wav", 0.05f);
    test::WriteTone(folder_.path() / "music.wav", 0.5f);
    test::WriteText(folder_.path() / "events.json", R"({"events": {
        "Fx/Blip": {"file": "blip.wav", "volume": 0.5},
        "Music": {"file": "music.wav", "loop": true},
        "Fx/Gone": {"file": "gone.wav"}}})");
    ClearLog();
    audio_ = std::make_unique<MixerAudio>(folder_.path(), MixerAudio::Device::Dummy);
  }

  test::TempFolder folder_;
  std::unique_ptr<MixerAudio> audio_;
};

TEST_F(MixerAudioTest, OpensOnTheDummyDriverAndLogsOnlyTheMissingFile) {
  EXPECT_TRUE(audio_->deviceOpen());
  EXPECT_EQ(audio_->driver(), "dummy");
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find("gone.wav"), std::string::npos) << LogLines()[0];
}

TEST_F(MixerAudioTest, LoopingEventPlaysUntilStopped) {
  audio_->Post("Music", AudioAction::Play);
  EXPECT_TRUE(audio_->IsPlaying("Music"));
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // longer than the file
  EXPECT_TRUE(audio_->IsPlaying("Music")) << "a loop keeps going past its end";
  audio_->Post("Music", AudioAction::Stop);
  EXPECT_FALSE(audio_->IsPlaying("Music"));
}

TEST_F(MixerAudioTest, OneShotPlaysThenEndsByItself) {
  audio_->Post("Fx/Blip", AudioAction::Play);
  EXPECT_TRUE(audio_->IsPlaying("Fx/Blip"));
  // The dummy driver plays in real time: a 50 ms sound is over well within 2 s.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (audio_->IsPlaying("Fx/Blip") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(audio_->IsPlaying("Fx/Blip"));
}

TEST_F(MixerAudioTest, StoppingOneEventLeavesTheOthersPlaying) {
  audio_->Post("Music", AudioAction::Play);
  audio_->Post("Fx/Blip", AudioAction::Play);
  audio_->Post("Fx/Blip", AudioAction::Stop);
  EXPECT_FALSE(audio_->IsPlaying("Fx/Blip"));
  EXPECT_TRUE(audio_->IsPlaying("Music"));
  // Stopping what is not playing is harmless.
  audio_->Post("Fx/Blip", AudioAction::Stop);
  EXPECT_TRUE(audio_->IsPlaying("Music"));
}

TEST_F(MixerAudioTest, PlayingALoopTwiceKeepsOneInstance) {
  audio_->Post("Music", AudioAction::Play);
  audio_->Post("Music", AudioAction::Play);
  audio_->Post("Music", AudioAction::Stop);
  EXPECT_FALSE(audio_->IsPlaying("Music")) << "a second instance would still be sounding";
}

TEST_F(MixerAudioTest, UnknownEventLogsOneLineAndDoesNothing) {
  audio_->Post("Music", AudioAction::Play);
  ClearLog();
  audio_->Post("Fx/Nothing", AudioAction::Play);
  audio_->Post("Fx/Nothing", AudioAction::Stop);
  ASSERT_EQ(LogLines().size(), 2u) << "one line per post";
  EXPECT_NE(LogLines()[0].find("Fx/Nothing"), std::string::npos) << LogLines()[0];
  EXPECT_TRUE(audio_->IsPlaying("Music")) << "an unknown stop must not stop anything";
  EXPECT_FALSE(audio_->IsPlaying("Fx/Nothing"));
}

TEST_F(MixerAudioTest, EventWithMissingFileIsSilentWithoutMoreLines) {
  ClearLog();
  audio_->Post("Fx/Gone", AudioAction::Play);
  EXPECT_FALSE(audio_->IsPlaying("Fx/Gone"));
  EXPECT_TRUE(LogLines().empty()) << "the missing file was reported once, at start";
}

TEST_F(MixerAudioTest, MasterVolumeIsClampedAndNotANumberIsIgnored) {
  struct Case {
    float set, expected;
  };
  for (Case c : {Case{0.5f, 0.5f}, Case{-0.2f, 0}, Case{7, 1}, Case{0, 0}, Case{1, 1}, Case{0.25f, 0.25f}}) {
    audio_->SetMasterVolume(c.set);
    EXPECT_FLOAT_EQ(audio_->masterVolume(), c.expected) << c.set;
  }
  ClearLog();
  audio_->SetMasterVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(audio_->masterVolume(), 0.25f);
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(MixerAudioTest, MasterVolumeOutlivesPlayingAndStopping) {
  audio_->SetMasterVolume(0.3f);
  audio_->Post("Music", AudioAction::Play);
  audio_->Post("Music", AudioAction::Stop);
  audio_->Post("Fx/Blip", AudioAction::Play);
  EXPECT_FLOAT_EQ(audio_->masterVolume(), 0.3f);
}

// Only one event of a group sounds at a time: starting one stops the rest
// of its group, loops and one-shots alike, and nothing outside the group.
TEST(MixerAudio, StartingAnEventOfAGroupStopsTheOthersOfIt) {
  test::TempFolder folder;
  test::WriteTone(folder.path() / "music.wav", 0.5f);
  test::WriteTone(folder.path() / "story.wav", 2.0f);
  test::WriteText(folder.path() / "events.json", R"({"events": {
      "Home": {"file": "music.wav", "loop": true, "group": "music"},
      "Run": {"file": "music.wav", "loop": true, "group": "music"},
      "Story": {"file": "story.wav", "group": "music"},
      "Wind": {"file": "music.wav", "loop": true, "group": "air"},
      "Hum": {"file": "music.wav", "loop": true}}})");
  MixerAudio audio(folder.path(), MixerAudio::Device::Dummy);
  audio.Post("Wind", AudioAction::Play);
  audio.Post("Hum", AudioAction::Play);
  auto playing = [&] {
    std::string names;
    for (const char* e : {"Home", "Run", "Story", "Wind", "Hum"})
      if (audio.IsPlaying(e)) names += std::string(names.empty() ? "" : " ") + e;
    return names;
  };
  struct Step {
    const char* post;
    const char* then;
  };
  for (Step s : {Step{"Story", "Story Wind Hum"}, Step{"Home", "Home Wind Hum"}, Step{"Run", "Run Wind Hum"},
                 Step{"Run", "Run Wind Hum"}, Step{"Story", "Story Wind Hum"}, Step{"Story", "Story Wind Hum"},
                 Step{"Home", "Home Wind Hum"}}) {
    audio.Post(s.post, AudioAction::Play);
    std::string names = playing();
    EXPECT_EQ(names, s.then) << "after " << s.post;
    // One channel each: a second post of the one-shot replaced the first.
    EXPECT_EQ(Mix_Playing(-1), 1 + std::count(names.begin(), names.end(), ' ')) << "after " << s.post;
  }
}

TEST(MixerAudio, MalformedEventsFileStartsSilentWithOneLine) {
  test::TempFolder folder;
  test::WriteText(folder.path() / "events.json", "{ not json");
  ClearLog();
  MixerAudio audio(folder.path(), MixerAudio::Device::Dummy);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find("events.json"), std::string::npos);
  ClearLog();
  audio.Post("Fx/Hit", AudioAction::Play);
  EXPECT_EQ(LogLines().size(), 1u) << "then every name is unknown";
}

// The platform's own device: here, with no sound card, SDL picks ALSA, fails
// and the audio falls back to the dummy driver; with a card it plays for real.
TEST(MixerAudio, SystemDeviceAlwaysOpensSomething) {
  ClearLog();
  MixerAudio audio(std::string(SKYSWING_SOURCE_DIR) + "/assets/audio");
  EXPECT_TRUE(audio.deviceOpen());
  EXPECT_FALSE(audio.driver().empty());
  std::printf("audio driver in use: %s\n", audio.driver().c_str());
  for (const auto& line : LogLines()) EXPECT_NE(line.find("no sound device"), std::string::npos) << line;
}

// Every event the game posts is in assets/audio/events.json and its file loads.
TEST(MixerAudio, GameEventsAllExistAndLoad) {
  ClearLog();
  MixerAudio audio(std::string(SKYSWING_SOURCE_DIR) + "/assets/audio", MixerAudio::Device::Dummy);
  EXPECT_TRUE(LogLines().empty()) << LogLines().front();
  for (const char* name : {"Fx/Linked", "Fx/NotLinked", "Fx/Release", "Fx/Woohoo", "Fx/Hit", "Fx/Fall", "GameMusic",
                           "Main", "Click"}) {
    audio.Post(name, AudioAction::Play);
    EXPECT_TRUE(audio.IsPlaying(name)) << name;
    audio.Post(name, AudioAction::Stop);
    EXPECT_FALSE(audio.IsPlaying(name)) << name;
  }
  EXPECT_TRUE(LogLines().empty());
  for (const char* music : {"GameMusic", "Main"}) EXPECT_TRUE(audio.events()[audio.events().IndexOf(music)].loop);
}

// Music in OGG waits for its first post to be decoded (the game's first
// frame must not wait for it): a damaged file says so then, once, and a
// good one plays from that first post on.
TEST(MixerAudio, OggMusicIsDecodedAtItsFirstPost) {
  test::TempFolder folder;
  std::filesystem::copy_file(std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets/audio/home_music.ogg",
                             folder.path() / "good.ogg");
  test::WriteText(folder.path() / "bad.ogg", "not an ogg file");
  test::WriteText(folder.path() / "events.json", R"({"events": {
      "Good": {"file": "good.ogg", "loop": true},
      "Bad": {"file": "bad.ogg"},
      "Gone": {"file": "gone.ogg"}}})");
  ClearLog();
  MixerAudio audio(folder.path(), MixerAudio::Device::Dummy);
  ASSERT_EQ(LogLines().size(), 1u) << "only the missing file, at start";
  EXPECT_NE(LogLines()[0].find("gone.ogg"), std::string::npos) << LogLines()[0];
  audio.Post("Bad", AudioAction::Stop);  // nothing to stop: nothing decoded
  EXPECT_EQ(LogLines().size(), 1u);
  audio.Post("Bad", AudioAction::Play);
  audio.Post("Bad", AudioAction::Play);
  ASSERT_EQ(LogLines().size(), 2u);
  EXPECT_NE(LogLines()[1].find("cannot read"), std::string::npos) << LogLines()[1];
  EXPECT_FALSE(audio.IsPlaying("Bad"));
  audio.Post("Good", AudioAction::Play);
  EXPECT_TRUE(audio.IsPlaying("Good"));
  audio.Post("Good", AudioAction::Stop);
  EXPECT_FALSE(audio.IsPlaying("Good"));
  EXPECT_EQ(LogLines().size(), 2u);
}

}  // namespace
}  // namespace sky
