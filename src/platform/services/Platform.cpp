/*
 * Answers platform questions from two function-local optionals, both empty until set: the platform
 * override and the data folder. The override is checked on every call, while the folder is worked
 * out once and kept until SetDataFolder replaces it.
 */
#include "platform/services/Platform.h"

#include <SDL.h>

#include <optional>

#include "platform/core/Log.h"

namespace sky {
namespace {

std::optional<PlatformKind>& Override() {
  static std::optional<PlatformKind> kind;
  return kind;
}

std::optional<std::string>& Folder() {
  static std::optional<std::string> folder;
  return folder;
}

PlatformKind Detect() {
  std::string name = SDL_GetPlatform();
  if (name == "Android") return PlatformKind::Android;
  if (name == "iOS") return PlatformKind::IPhone;
  if (name == "Mac OS X") return PlatformKind::OSXDesktop;
  // Names are matched exactly, so Windows and Linux both end up here.
  return PlatformKind::Other;
}

}  // namespace

PlatformKind CurrentPlatform() { return Override() ? *Override() : Detect(); }
void SetPlatformOverride(PlatformKind kind) { Override() = kind; }
void ClearPlatformOverride() { Override().reset(); }

const std::string& DataFolder() {
  auto& folder = Folder();
  if (!folder) {
    std::string path;
    if (char* pref = SDL_GetPrefPath("Skyswing", "Skyswing")) {
      path = pref;
      // SDL hands over ownership of the string, so it is freed once copied.
      SDL_free(pref);
    } else {
      Log("No data folder from the platform (", SDL_GetError(), "); using the working folder");
      path = ".";
    }
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    folder = path;
  }
  return *folder;
}

// The size check keeps a lone root: "saves//" becomes "saves", but "/" stays "/".
void SetDataFolder(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  Folder() = std::move(folder);
}

}  // namespace sky
