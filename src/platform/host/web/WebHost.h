#pragma once
// The game in a browser page (the emscripten build only). The page's script
// (web/pre.js) mounts the player's data folder on the browser's IndexedDB
// and reads it back before main() runs; the game then writes its files there
// as anywhere else and SaveToPage() copies them to IndexedDB.

#include "platform/host/RunOptions.h"

namespace sky {

class TypeRegistry;

// Where the page keeps the data folder: under the IndexedDB mount "/save",
// so the store files beside it ("/save/filesIntData"...) are kept too.
inline constexpr const char* kPageDataFolder = "/save/files";

// Opens the game on the page's canvas and hands its frames to the browser's
// animation callback; returns at once, the page goes on calling. The
// registry must outlive the page. Sound opens at the player's first gesture.
void RunInPage(TypeRegistry& registry, const RunOptions& options);

// Whether the page runs on a touch screen (the game then reads touches;
// otherwise the mouse). Either way the other kind of pointer works too.
bool PageHasTouchScreen();

// Copies the data folder to IndexedDB now, or once the copy under way ends.
void SaveToPage();

}  // namespace sky
