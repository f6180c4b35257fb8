/*
 * Registers AudioTrigger under its scene-file name, with its three settable fields and Post as an
 * operation callable by name.
 */
#include "platform/audio/AudioTrigger.h"
#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"

namespace sky {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Add<AudioTrigger>("AudioTrigger")
      .Field("event", &AudioTrigger::event)
      .Field("action", &AudioTrigger::action)
      .Field("onEnable", &AudioTrigger::onEnable)
      .Op("Post", &AudioTrigger::Post);
}

}  // namespace sky
