#pragma once
// The interface's small celebrations: coins flying from the middle of the
// screen to the coin counter when a challenge pays, and a burst of confetti
// at a level-up. Both run on real time, so they play over a paused or
// slowed run, and touch nothing but their own pieces: no rule, no timing.
// The pieces are made once, when the object is created, and reused.

#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class GameObject;
class RectTransform;
class UiImage;

class RewardFx : public Component {
 public:
  // Where the coins land: reference pixels from the canvas's top-left corner.
  Vec2 CoinTarget{68, -65};
  PictureRef CoinPicture{"UiIconCoin"};

  static constexpr int kCoins = 10;
  static constexpr int kConfetti = 48;
  static constexpr float kCoinSeconds = 0.9f;
  static constexpr float kConfettiSeconds = 1.8f;

  void OnCreate() override;
  void OnFrame() override;
  void FlyCoins();
  void Confetti();

  // Pieces in flight (for tests and the curious).
  int flying() const;

 private:
  struct Piece {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Vec2 from, to, velocity;
    float age = 0, delay = 0, life = 0, flutter = 0;
    bool coin = false;
  };
  void MakePieces();
  void Place(Piece& p, Vec2 at, float scaleX);
  std::vector<Piece> pieces_;
  unsigned seed_ = 12345;
  float Random();  // 0 to 1, our own generator: the game's random stream is left alone
};

}  // namespace sky
