/*
 * Fills one registry by calling each module's registration in turn, the platform's before the
 * game's own. A new component type goes into its module's function; a new module needs its own
 * call here.
 */
#include "game/GameTypes.h"

#include "challenges/ChallengeTypes.h"
#include "home/HomeTypes.h"
#include "persistence/PersistenceTypes.h"
#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "play/PlayTypes.h"
#include "run/RunTypes.h"
#include "shell/ShellTypes.h"
#include "text/TextTypes.h"
#include "tutorial/TutorialTypes.h"

namespace sky {

void RegisterGameTypes(TypeRegistry& registry) {
  RegisterPlatformTypes(registry);
  RegisterPersistenceTypes(registry);
  RegisterTextTypes(registry);
  RegisterRunTypes(registry);
  RegisterPlayTypes(registry);
  RegisterChallengeTypes(registry);
  RegisterTutorialTypes(registry);
  RegisterShellTypes(registry);
  RegisterHomeTypes(registry);
}

}  // namespace sky
