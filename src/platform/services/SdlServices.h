#pragma once
// The outside services over SDL: web links through the platform's opener,
// sharing into the data folder and onto the clipboard.

#include "platform/services/Services.h"

namespace sky {

class Engine;

class SdlServices final : public Services {
 public:
  // The screenshot of a share comes from the engine's renderer, whichever
  // host installed it; headless runs without one share the text only.
  explicit SdlServices(Engine& engine) : engine_(engine) {}

  // SDL reports success even when no opener is installed, so a success
  // proves nothing; a failure is logged.
  void OpenURL(const std::string& url) override;
  // Draws the current frame afresh, saves it as a PNG beside the text under
  // shares/ in the data folder, and puts the text on the clipboard.
  void Share(const std::string& text) override;

 private:
  Engine& engine_;
};

}  // namespace sky
