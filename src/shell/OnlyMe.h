#pragma once
// Keeps an object single by name: when created, if any other active object
// in memory has the same name (a survivor of an earlier scene, or another
// object of the scene being loaded), this object removes itself at the end
// of the frame, before DontDestroy would keep it. Names only are compared;
// hidden objects are not seen. Two namesakes created together both go.

#include "platform/core/Component.h"

namespace sky {

class OnlyMe : public Component {
 public:
  void OnCreate() override;
};

}  // namespace sky
