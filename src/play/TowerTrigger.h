#pragma once
// A zone that rides with the view and drives the tower chain. The spawn
// zone ahead of the view makes each tower that reaches it ask for its
// successor; the shelf zone behind the view shelves towers for reuse and
// hands each background image that has left the view forward.

#include "platform/core/Component.h"

namespace sky {

class TowerTrigger : public Component {
 public:
  bool ToSeelf = false;  // set in the scene: false spawn zone, true shelf zone

  void OnTriggerEntered(BoxShape& other) override;
};

}  // namespace sky
