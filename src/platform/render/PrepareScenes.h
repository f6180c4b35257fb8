#pragma once
// Names the scenes the player will most likely enter next, so the renderer
// can make their pictures while this one plays (the splash and the story
// leave many seconds for it). Only a hint: without a renderer, or with no
// worker threads, nothing happens and the pictures are made when drawn.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace sky {

class PrepareScenes : public Component {
 public:
  std::vector<std::string> scenes;  // in the order they are wanted

  // When this scene starts: hands the list to the engine's renderer.
  void OnSceneStart() override;
};

}  // namespace sky
