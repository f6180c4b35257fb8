#pragma once
// Facts about the platform the game runs on: its kind and the
// per-application data folder where everything the player owns is kept.

#include <string>

namespace sky {

enum class PlatformKind { Android, IPhone, OSXDesktop, Other };

// The platform this build runs on; tests may pretend to be another one.
PlatformKind CurrentPlatform();
void SetPlatformOverride(PlatformKind kind);
void ClearPlatformOverride();

// The per-application data folder, without a trailing separator: SDL's
// preference path unless SetDataFolder() (the --data-dir option) chose one.
const std::string& DataFolder();
void SetDataFolder(std::string folder);

}  // namespace sky
