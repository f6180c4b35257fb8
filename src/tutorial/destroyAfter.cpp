#include "tutorial/destroyAfter.h"

#include "platform/core/Engine.h"

namespace sky {

void destroyAfter::OnSceneStart() {
  if (After <= 0) engine().Destroy(gameObject());  // at the end of this frame
  else engine().Destroy(gameObject(), After);
}

}  // namespace sky
