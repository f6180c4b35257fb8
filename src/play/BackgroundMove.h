#pragma once
// The background mover, on the object that holds the two background images
// (a child of the camera, so it travels with the view): once the first swing
// has been released it drifts back at a fraction of the character's
// horizontal speed, and the shelf trigger hands each image that has left the
// view forward past the other one.

#include "platform/core/Component.h"

namespace sky {

class Body;
class GameObject;
class ThePlayer;

class BackgroundMove : public Component {
 public:
  float MoveSpeed = 0.1f;                 // the layer moves back by this fraction of the character's travel
  sky::Body* Player = nullptr;            // the character's body, found at scene start
  sky::ThePlayer* ThePlayer = nullptr;    // and its controller
  GameObject* Img1 = nullptr;             // the two images, names beginning with "B"
  GameObject* Img2 = nullptr;
  float ImgLong = 40;                     // length of one image along x, world units

  // Moves `Img` forward by two image lengths, at z = 0.
  void SheftImg(GameObject& Img);

  void OnSceneStart() override;
  void OnFrame() override;
};

}  // namespace sky
