// AudioTrigger and the master volume inside a running engine.
#include "platform/audio/AudioTrigger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SoundFiles.h"
#include "platform/audio/MixerAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"

namespace sky {
namespace {

// Remembers every post as "event:play" or "event:stop".
class RecordingAudio final : public AudioEvents {
 public:
  void Post(std::string_view event, AudioAction action) override {
    // The event is copied into a string because a string_view need not outlive the call.
    posts.push_back(std::string(event) + (action == AudioAction::Play ? ":play" : ":stop"));
  }
  void SetMasterVolume(float v) override { volume = v; }
  float masterVolume() const override { return volume; }
  std::vector<std::string> posts;
  float volume = 1;
};

// Runs real scenes against a recorder in place of a sound device, so a test can compare the exact
// list of posts.
class AudioInEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogSink(LogSink::None);
    ClearLog();
    std::filesystem::create_directories(folder_.path() / "scenes");
    std::filesystem::create_directories(folder_.path() / "audio");
    RegisterPlatformTypes(registry_);
    engine_ = std::make_unique<Engine>(registry_, folder_.path());
    auto audio = std::make_unique<RecordingAudio>();
    // The engine takes ownership on the next line, so the plain pointer is kept first. It is good
    // only as long as the engine holds this recorder.
    audio_ = audio.get();
    engine_->SetAudio(std::move(audio));
  }
  void TearDown() override { SetLogSink(LogSink::StandardError); }
  void Scene(const std::string& name, const std::string& objects) {
    test::WriteText(folder_.path() / "scenes" / (name + ".json"), R"({"objects": [)" + objects + "]}");
  }

  test::TempFolder folder_;
  TypeRegistry registry_;
  std::unique_ptr<Engine> engine_;
  RecordingAudio* audio_ = nullptr;
};

TEST_F(AudioInEngine, TriggerPostsEachTimeItIsEnabled) {
  Scene("S", R"({"name": "Panel", "components": [{"type": "AudioTrigger", "event": "Main"}]},
                {"name": "Hidden", "active": false, "components": [{"type": "AudioTrigger", "event": "Fx/Hit", "action": "stop"}]})");
  engine_->LoadSceneNow("S");
  EXPECT_EQ(audio_->posts, std::vector<std::string>{"Main:play"}) << "a hidden object posts nothing";
  GameObject& panel = *engine_->Find("Panel");
  // The load posted once; switching the object and then the component off and on adds one post
  // each. Switching off posts nothing, which is why the list ends with three entries and not five.
  panel.SetActive(false);
  panel.SetActive(true);
  panel.GetComponent<AudioTrigger>()->SetEnabled(false);
  panel.GetComponent<AudioTrigger>()->SetEnabled(true);
  EXPECT_EQ(audio_->posts, (std::vector<std::string>{"Main:play", "Main:play", "Main:play"}));
  // Cleared so that the next check sees only what waking the hidden object posts.
  audio_->posts.clear();
  for (const auto& o : engine_->objects())
    if (o->name() == "Hidden") o->SetActive(true);
  EXPECT_EQ(audio_->posts, std::vector<std::string>{"Fx/Hit:stop"});
}

TEST_F(AudioInEngine, TriggerWithOnEnableOffPostsOnlyThroughItsOperation) {
  Scene("S", R"({"name": "Button", "components": [{"type": "AudioTrigger", "event": "Click", "onEnable": false}]})");
  engine_->LoadSceneNow("S");
  EXPECT_TRUE(audio_->posts.empty());
  AudioTrigger& trigger = *engine_->Find("Button")->GetComponent<AudioTrigger>();
  const Operation* post = trigger.type().FindOp("Post");
  ASSERT_NE(post, nullptr);
  // Called without an argument: the event and the action come from the trigger's own fields.
  post->call(trigger, {});
  EXPECT_EQ(audio_->posts, std::vector<std::string>{"Click:play"});
}

TEST_F(AudioInEngine, TriggerWithAnUnknownActionOrNoEventLogsOnceAndPostsNothing) {
  Scene("S", R"({"name": "A", "components": [{"type": "AudioTrigger", "event": "Main", "action": "pause"}]},
                {"name": "B", "components": [{"type": "AudioTrigger"}]})");
  // An action that is no known word is reported and the load goes on, unlike a field of the wrong
  // JSON kind, which makes the load throw in the next test.
  engine_->LoadSceneNow("S");
  EXPECT_TRUE(audio_->posts.empty());
  // One line for each trigger, in scene order: A names its bad action, B has no event to name.
  ASSERT_EQ(LogLines().size(), 2u);
  EXPECT_NE(LogLines()[0].find("pause"), std::string::npos) << LogLines()[0];
  EXPECT_NE(LogLines()[1].find("B"), std::string::npos) << LogLines()[1];
}

TEST_F(AudioInEngine, AudioTriggerFieldOfTheWrongKindFailsTheLoad) {
  Scene("S", R"({"name": "A", "components": [{"type": "AudioTrigger", "event": 3}]})");
  EXPECT_THROW(engine_->LoadSceneNow("S"), LoadError);
}

TEST_F(AudioInEngine, MasterVolumeAndMusicSurviveSceneLoads) {
  // The sound and the event list must be on disk before the MixerAudio is built, since it reads
  // them in its constructor.
  test::WriteTone(folder_.path() / "audio" / "loop.wav", 0.3f);
  test::WriteText(folder_.path() / "audio" / "events.json",
                  R"({"events": {"GameMusic": {"file": "loop.wav", "loop": true}}})");
  auto owned = std::make_unique<MixerAudio>(folder_.path() / "audio", MixerAudio::Device::Dummy);
  // Taken before the move, because the test still needs IsPlaying, which it calls on the mixer
  // itself. From SetAudio on, the fixture's audio_ must not be used.
  MixerAudio& mixer = *owned;
  engine_->SetAudio(std::move(owned));
  Scene("Gameplay", R"({"name": "Manger", "components": [{"type": "AudioTrigger", "event": "GameMusic"}]})");
  Scene("Home", R"({"name": "Manger", "components": [{"type": "AudioTrigger", "event": "GameMusic", "action": "stop"}]})");

  // Set before the first scene, so the later checks show that neither loading scenes nor starting
  // and stopping music resets it.
  engine_->audio().SetMasterVolume(0.4f);
  engine_->LoadSceneNow("Gameplay");
  EXPECT_TRUE(mixer.IsPlaying("GameMusic"));
  engine_->LoadScene("Gameplay");  // a retry: the same music carries on
  // LoadScene is followed by a frame in which the change of scene happens, whereas LoadSceneNow
  // has done its work on return.
  engine_->Frame(0.02f);
  EXPECT_TRUE(mixer.IsPlaying("GameMusic"));
  EXPECT_FLOAT_EQ(engine_->audio().masterVolume(), 0.4f);
  engine_->LoadScene("Home");
  engine_->Frame(0.02f);
  // The music ends because Home's trigger posts a stop, not because its old scene went away: the
  // reload above left it playing.
  EXPECT_FALSE(mixer.IsPlaying("GameMusic"));
  EXPECT_FLOAT_EQ(engine_->audio().masterVolume(), 0.4f);
  EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

}  // namespace
}  // namespace sky
