#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace sky {
namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

int MixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

bool TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

MixerAudio::MixerAudio(std::filesystem::path audioFolder, Device device)
    : folder_(std::move(audioFolder)), table_(AudioEventTable::Load(folder_ / "events.json")) {
  chunks_.assign(table_.size(), nullptr);
  pending_.assign(table_.size(), 0);
  open_ = OpenDevice(device);
  if (!open_) return;
  // OGG support is loaded on demand by SDL_mixer; asking early only makes a
  // missing decoder show in the log at start-up rather than at first play.
  mixInit_ = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
  if (!mixInit_) Log("Audio: no OGG decoder (", Mix_GetError(), ")");
  Mix_AllocateChannels(kChannels);
  channelEvent_.assign(kChannels, -1);
  Mix_MasterVolume(MixerVolume(master_));
  LoadSounds();
}

MixerAudio::~MixerAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    if (mixInit_) Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // The override would otherwise decide the driver of a later audio start.
  if (forcedDummy_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

bool MixerAudio::OpenDevice(Device device) {
  if (device == Device::System && TryOpen()) {
    driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    return true;
  }
  std::string why = device == Device::System ? SDL_GetError() : "";
  // TryOpen has quit the subsystem again, so the next init reads the driver
  // hint anew. This object owns SDL's audio: the host never starts it itself.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  forcedDummy_ = true;
  if (!TryOpen()) {
    Log("Audio: no device and no dummy driver (", SDL_GetError(), "); no sound");
    return false;
  }
  driver_ = "dummy";
  if (device == Device::System) Log("Audio: no sound device (", why, "); playing silently");
  return true;
}

void MixerAudio::LoadSounds() {
  for (int i = 0; i < table_.size(); ++i) {
    const AudioEventDef& def = table_[i];
    std::filesystem::path path = folder_ / def.file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      Log("Audio: sound file missing for \"", def.name, "\": ", path.string());
      continue;
    }
    if (path.extension() == ".ogg") {
      pending_[i] = 1;
      continue;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (!chunk) {
      Log("Audio: cannot read ", path.string(), " (", Mix_GetError(), ")");
      continue;
    }
    Mix_VolumeChunk(chunk, MixerVolume(def.volume));
    chunks_[i] = chunk;
  }
}

Mix_Chunk* MixerAudio::Chunk(int event) {
  if (!pending_[event]) return chunks_[event];
  pending_[event] = 0;
  const AudioEventDef& def = table_[event];
  std::filesystem::path path = folder_ / def.file;
  Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
  if (!chunk) {
    Log("Audio: cannot read ", path.string(), " (", Mix_GetError(), ")");
    return nullptr;
  }
  Mix_VolumeChunk(chunk, MixerVolume(def.volume));
  return chunks_[event] = chunk;
}

void MixerAudio::Post(std::string_view event, AudioAction action) {
  int index = table_.IndexOf(event);
  if (index < 0) {
    Log("Audio: unknown event \"", event, "\"");
    return;
  }
  if (!open_) return;  // silent; the reason was logged at start
  if (action == AudioAction::Play) {
    if (Chunk(index)) Play(index);
  } else if (chunks_[index]) {
    Stop(index);  // a sound never decoded plays nowhere
  }
}

void MixerAudio::Play(int event) {
  if (table_[event].loop && IsPlaying(table_[event].name)) return;
  // One of a group at a time: that includes an earlier instance of this
  // very event when it is a one-shot.
  if (!table_[event].group.empty())
    for (int other = 0; other < table_.size(); ++other)
      if (chunks_[other] && table_[other].group == table_[event].group) Stop(other);
  int channel = Mix_PlayChannel(-1, chunks_[event], table_[event].loop ? -1 : 0);
  if (channel < 0) {
    Log("Audio: no free channel for \"", table_[event].name, "\"");
    return;
  }
  if (channel < static_cast<int>(channelEvent_.size())) channelEvent_[channel] = event;
}

void MixerAudio::Stop(int event) {
  for (int channel = 0; channel < static_cast<int>(channelEvent_.size()); ++channel)
    if (channelEvent_[channel] == event && Mix_GetChunk(channel) == chunks_[event]) {
      Mix_HaltChannel(channel);
      channelEvent_[channel] = -1;
    }
}

bool MixerAudio::IsPlaying(std::string_view event) const {
  int index = table_.IndexOf(event);
  if (index < 0 || !open_ || !chunks_[index]) return false;
  for (int channel = 0; channel < static_cast<int>(channelEvent_.size()); ++channel)
    if (channelEvent_[channel] == index && Mix_Playing(channel) && Mix_GetChunk(channel) == chunks_[index])
      return true;
  return false;
}

void MixerAudio::SetMasterVolume(float volume) {
  if (std::isnan(volume)) {
    Log("Audio: master volume is not a number; left at ", master_);
    return;
  }
  master_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_MasterVolume(MixerVolume(master_));
}

}  // namespace sky
