// The game's own sounds, measured as the player gets them: every file of
// assets/audio/events.json decoded by SDL_mixer into the format the game
// opens the mixer with (44100 Hz, 16-bit, stereo), scaled by its event
// volume the way the mixer scales it. The figures are printed, so a change
// of a sound shows what it did to the balance.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioEventTable.h"
#include "platform/audio/MixerAudio.h"

namespace sky {
namespace {

constexpr int kRate = 44100;
const std::filesystem::path kAudio = std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets/audio";

struct Sound {
  std::string file;
  int volume = 0;  // the mixer's 0..128
  bool loop = false;
  std::vector<std::int16_t> samples;  // interleaved left, right

  std::size_t frames() const { return samples.size() / 2; }
  double gain() const { return volume / double(MIX_MAX_VOLUME); }
  double Peak() const {
    int top = 0;
    for (std::int16_t s : samples) top = std::max(top, std::abs(int(s)));
    return top / 32768.0;
  }
  double Rms(std::size_t firstFrame, std::size_t count) const {
    double sum = 0;
    for (std::size_t i = 2 * firstFrame; i < 2 * (firstFrame + count); ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / (2.0 * count)) / 32768.0;
  }
  // The loudest tenth of a second (the whole sound when shorter): how loud
  // an effect is heard while it sounds.
  double LoudestRms() const {
    std::size_t window = std::min<std::size_t>(frames(), kRate / 10);
    double best = 0;
    for (std::size_t at = 0; at + window <= frames(); at += kRate / 200) best = std::max(best, Rms(at, window));
    return best;
  }
};

double Db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// Every event's sound, decoded once for the whole suite.
class SoundAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    table_ = new AudioEventTable(AudioEventTable::Load(kAudio / "events.json"));
    sounds_ = new std::map<std::string, Sound>;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_Init(MIX_INIT_OGG);
    for (int i = 0; i < table_->size(); ++i) {
      const AudioEventDef& def = (*table_)[i];
      Mix_Chunk* chunk = Mix_LoadWAV((kAudio / def.file).string().c_str());
      if (!chunk) continue;  // the decoding test names it
      Sound sound;
      sound.file = def.file;
      sound.volume = static_cast<int>(std::lround(def.volume * MIX_MAX_VOLUME));
      sound.loop = def.loop;
      const auto* data = reinterpret_cast<const std::int16_t*>(chunk->abuf);
      sound.samples.assign(data, data + chunk->alen / 2);
      Mix_FreeChunk(chunk);
      (*sounds_)[def.name] = std::move(sound);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  static void TearDownTestSuite() {
    delete sounds_;
    delete table_;
  }

  static const Sound& Get(const std::string& event) {
    static const Sound none;
    auto it = sounds_->find(event);
    return it == sounds_->end() ? none : it->second;
  }

  static AudioEventTable* table_;
  static std::map<std::string, Sound>* sounds_;
};

AudioEventTable* SoundAssets::table_ = nullptr;
std::map<std::string, Sound>* SoundAssets::sounds_ = nullptr;

struct Expected {
  const char* event;
  bool loop;
  double minSeconds, maxSeconds;
  bool music;  // one of the musics, of which one sounds at a time
};

// Every event the game posts, with what kind of sound it must be.
constexpr Expected kEvents[] = {
    {"Fx/Linked", false, 0.05, 0.6, false}, {"Fx/NotLinked", false, 0.05, 0.6, false},
    {"Fx/Release", false, 0.05, 0.6, false}, {"Fx/Woohoo", false, 0.2, 1.2, false},
    {"Fx/Hit", false, 0.05, 0.8, false},     {"Fx/Fall", false, 0.4, 2.0, false},
    {"Click", false, 0.01, 0.2, false},      {"GameMusic", true, 8, 40, true},
    {"Main", true, 8, 40, true},             {"Story", false, 12, 20, true},
};

TEST_F(SoundAssets, EveryEventHasADecodableAudibleSoundOfItsKind) {
  for (const Expected& e : kEvents) {
    SCOPED_TRACE(e.event);
    int index = table_->IndexOf(e.event);
    ASSERT_GE(index, 0) << "not in events.json";
    const Sound& sound = Get(e.event);
    ASSERT_FALSE(sound.samples.empty()) << (*table_)[index].file << " does not decode";
    double seconds = sound.frames() / double(kRate);
    std::printf("%-13s %-18s %6.2f s  vol %.2f  peak %6.1f dBFS  loudest 0.1 s %6.1f dBFS  whole %6.1f dBFS\n",
                e.event, sound.file.c_str(), seconds, sound.gain(), Db(sound.Peak()), Db(sound.LoudestRms()),
                Db(sound.Rms(0, sound.frames())));
    EXPECT_EQ(sound.loop, e.loop);
    // Nothing stops the home music when a run starts, nor the story's when
    // it is skipped: sharing a group, each music stops the one before.
    const std::string& group = (*table_)[index].group;
    EXPECT_EQ(group, e.music ? "music" : "");
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);
    EXPECT_GT(sound.volume, 0);
    EXPECT_GT(Db(sound.Peak()), -12) << "too quiet to be worth its channel";
  }
}

// One-shots begin and end on silence: a sound cut off mid-wave clicks.
TEST_F(SoundAssets, OneShotsStartAndEndOnSilence) {
  for (const Expected& e : kEvents) {
    if (e.loop) continue;
    SCOPED_TRACE(e.event);
    const Sound& sound = Get(e.event);
    ASSERT_GE(sound.frames(), 2u);
    for (int channel : {0, 1}) {
      EXPECT_LE(std::abs(sound.samples[channel]), 330) << "first sample";
      EXPECT_LE(std::abs(sound.samples[sound.samples.size() - 2 + channel]), 330) << "last sample";
    }
  }
}

// A loop's last sample must lead into its first as any two neighbours do
// (a jump there clicks at every turn), and no silence may sit at the join.
TEST_F(SoundAssets, MusicLoopsJoinWithoutAClickOrAGap) {
  for (const char* event : {"GameMusic", "Main"}) {
    SCOPED_TRACE(event);
    const Sound& sound = Get(event);
    ASSERT_GT(sound.frames(), std::size_t(kRate));
    const std::size_t n = sound.frames();
    for (int channel : {0, 1}) {
      auto at = [&](std::size_t frame) { return int(sound.samples[2 * (frame % n) + channel]); };
      int join = std::abs(at(0) - at(n - 1));
      int around = 0;  // the largest step among the 200 frames each side
      for (std::size_t k = 1; k < 200; ++k) {
        around = std::max(around, std::abs(at(k) - at(k - 1)));
        around = std::max(around, std::abs(at(n - k) - at(n - k - 1)));
      }
      std::printf("%-10s channel %d: step at the join %5d, largest step near it %5d\n", event, channel, join, around);
      EXPECT_LE(join, std::max(2 * around, 100));
    }
    EXPECT_GT(Db(sound.Rms(0, kRate / 20)), -40) << "silence at the start";
    EXPECT_GT(Db(sound.Rms(n - kRate / 20, kRate / 20)), -40) << "silence at the end";
  }
}

// The sounds that can meet, on top of the music, mixed as the mixer mixes
// them (each scaled by its event volume, summed), with the effects started
// at every tenth of a second of the music: the sum stays below full scale,
// so the mixer never has to clip.
TEST_F(SoundAssets, NothingClipsWhenTheSoundsThatMeetAreMixed) {
  struct Effect {
    const char* event;
    double after;  // seconds after the first
  };
  struct Group {
    const char* music;
    std::vector<Effect> effects;
  };
  const Group groups[] = {
      // A release by lifting the finger (both in one frame), and the next
      // touch, as quick as a thumb goes down again, catching a tower.
      {"GameMusic", {{"Fx/Release", 0}, {"Fx/Woohoo", 0}, {"Fx/Linked", 0.1}}},
      {"GameMusic", {{"Fx/Release", 0}, {"Fx/Woohoo", 0}, {"Fx/NotLinked", 0.1}}},
      // A deadly strike: the thud and the fall in the same step.
      {"GameMusic", {{"Fx/Hit", 0}, {"Fx/Fall", 0}}},
      // The pause button pressed as a cheer sounds.
      {"GameMusic", {{"Fx/Release", 0}, {"Fx/Woohoo", 0}, {"Click", 0.1}}},
      {"Main", {{"Click", 0}}},
      {"Story", {{"Click", 0}}},
  };
  for (const Group& g : groups) {
    const Sound& music = Get(g.music);
    ASSERT_FALSE(music.samples.empty()) << g.music;
    std::size_t length = 0;
    for (const Effect& e : g.effects)
      length = std::max(length, std::size_t(e.after * kRate) + Get(e.event).frames());
    double worst = 0;
    for (std::size_t start = 0; start < music.frames(); start += kRate / 10) {
      for (std::size_t i = 0; i < 2 * length; ++i) {
        double sum = music.samples[(2 * start + i) % music.samples.size()] * music.gain();
        for (const Effect& e : g.effects) {
          const Sound& fx = Get(e.event);
          std::size_t from = 2 * std::size_t(e.after * kRate);
          if (i >= from && i - from < fx.samples.size()) sum += fx.samples[i - from] * fx.gain();
        }
        worst = std::max(worst, std::abs(sum) / 32768.0);
      }
    }
    std::string names = g.music;
    for (const Effect& e : g.effects) names += std::string(" + ") + e.event;
    std::printf("%-52s peak of the mix %6.1f dBFS\n", names.c_str(), Db(worst));
    EXPECT_LT(worst, 0.98) << names;
  }
}

// Each effect, while it sounds, stands clear of the music under it.
TEST_F(SoundAssets, EffectsAreHeardOverTheMusic) {
  struct Pair {
    const char* effect;
    const char* music;
  };
  const Pair pairs[] = {
      {"Fx/Linked", "GameMusic"}, {"Fx/NotLinked", "GameMusic"}, {"Fx/Release", "GameMusic"},
      {"Fx/Woohoo", "GameMusic"}, {"Fx/Hit", "GameMusic"},       {"Fx/Fall", "GameMusic"},
      {"Click", "GameMusic"},     {"Click", "Main"},
  };
  constexpr double kClearDb = 6;
  for (const Pair& p : pairs) {
    const Sound& fx = Get(p.effect);
    const Sound& music = Get(p.music);
    ASSERT_FALSE(fx.samples.empty() || music.samples.empty()) << p.effect << " over " << p.music;
    double effect = Db(fx.LoudestRms() * fx.gain());
    double under = Db(music.Rms(0, music.frames()) * music.gain());
    std::printf("%-12s %6.1f dBFS over %-9s %6.1f dBFS: %+5.1f dB\n", p.effect, effect, p.music, under, effect - under);
    EXPECT_GE(effect - under, kClearDb) << p.effect << " over " << p.music;
  }
}

// What the mixer sends to the device, gathered after every mix.
std::atomic<int> gLoudest{0};
std::atomic<int> gMixes{0};

void Gather(void*, Uint8* stream, int len) {
  const auto* s = reinterpret_cast<const std::int16_t*>(stream);
  int top = 0;
  for (int i = 0; i < len / 2; ++i) top = std::max(top, std::abs(int(s[i])));
  gLoudest.store(std::max(gLoudest.load(), top));
  gMixes.fetch_add(1);
}

// The loudest sample of the next few mixes (the dummy driver mixes in real
// time, a buffer at a time).
int LoudestOfNextMixes() {
  int start = gMixes.load();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (gMixes.load() < start + 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  gLoudest.store(0);
  start = gMixes.load();
  while (gMixes.load() < start + 6 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return gLoudest.load();
}

// Sound off silences all of it, music and effects alike, also what is
// already playing; sound on brings the music back where it is.
TEST(SoundAssetsMaster, SoundOffSilencesEverythingAndOnBringsItBack) {
  MixerAudio audio(kAudio, MixerAudio::Device::Dummy);
  ASSERT_TRUE(audio.deviceOpen());
  Mix_SetPostMix(Gather, nullptr);
  for (const Expected& e : kEvents) audio.Post(e.event, AudioAction::Play);
  EXPECT_GT(LoudestOfNextMixes(), 0) << "nothing sounds with the sound on";
  audio.SetMasterVolume(0);
  EXPECT_EQ(LoudestOfNextMixes(), 0) << "sound off";
  for (const Expected& e : kEvents) audio.Post(e.event, AudioAction::Play);
  EXPECT_EQ(LoudestOfNextMixes(), 0) << "sounds started while the sound is off";
  audio.SetMasterVolume(1);
  EXPECT_TRUE(audio.IsPlaying("Story")) << "the music started last carries on";
  EXPECT_GT(LoudestOfNextMixes(), 0) << "sound on again";
  Mix_SetPostMix(nullptr, nullptr);
}

}  // namespace
}  // namespace sky
