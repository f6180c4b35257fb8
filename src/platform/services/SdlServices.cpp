#include "platform/services/SdlServices.h"

#include <SDL.h>

#include <ctime>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/FrameRenderer.h"
#include "platform/services/Platform.h"
#include "platform/services/ShareFolder.h"

namespace sky {

void SdlServices::OpenURL(const std::string& url) {
  Log("Open URL ", url);
  if (SDL_OpenURL(url.c_str()) != 0) Log("Cannot open ", url, " (", SDL_GetError(), ")");
}

void SdlServices::Share(const std::string& text) {
  FrameRenderer* renderer = engine_.renderer();
  // What was drawn last is the previous frame; the share button's own frame
  // may have changed the screen since (the end panel shown, a score).
  if (renderer) renderer->DrawFrame(engine_);
  ShareFolder::Saved saved = ShareFolder(DataFolder()).Save(text, renderer, std::time(nullptr));
  if (!saved.text.empty()) Log("Shared ", saved.text.string());
  // The clipboard belongs to the video subsystem; headless runs have none.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Log("Share: no clipboard without a window");
  } else if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log("Share: clipboard refused the text (", SDL_GetError(), ")");
  }
}

}  // namespace sky
