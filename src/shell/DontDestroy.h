#pragma once
// Keeps its object (and its children) across scene loads, from its first
// frame on. With OnlyMe on the same object the first copy is the one kept.

#include "platform/core/Component.h"

namespace sky {

class DontDestroy : public Component {
 public:
  void OnSceneStart() override;
};

}  // namespace sky
