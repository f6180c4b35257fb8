#pragma once
// The zone above the view, riding with it: the character entering it has
// left the screen, which the next link may credit; every entry, of whatever
// object, is counted under "Jumper".

#include "platform/core/Component.h"

namespace sky {

class Manger;
class DailyChalenge;
class ThePlayer;

class OutofTheScreen : public Component {
 public:
  sky::Manger* Manger = nullptr;
  sky::DailyChalenge* DailyChalenge = nullptr;
  sky::ThePlayer* ThePlayer = nullptr;

  void OnSceneStart() override;
  void OnTriggerEntered(BoxShape& other) override;
};

}  // namespace sky
