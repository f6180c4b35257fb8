/*
 * Places the camera each frame from the character's x and an offset chosen once, at scene start,
 * from the screen's proportions.
 */
#include "play/flowPlayer.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace sky {

float flowPlayer::AddFor(float width, float height) {
  float aspect = width / height;
  // 1024 by 768 gives about 1.33 and so 4.5; 1920 by 1080 gives about 1.78 and so 6.
  return aspect > 1.3f && aspect < 1.4f ? 4.5f : 6.0f;
}

void flowPlayer::OnSceneStart() {
  const Input& input = engine().input();
  Add = AddFor(static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()));
  ThePlayer = engine().FindWithTag("Player");
}

void flowPlayer::OnFrame() {
  float x = Require(ThePlayer, "the character (tag Player)").transform().position().x;
  transform().SetPosition({x + Add, transform().position().y, -10});
}

}  // namespace sky
