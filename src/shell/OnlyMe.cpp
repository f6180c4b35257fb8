/*
 * Asks the engine to destroy this object once a search by its name returns any other object.
 */
#include "shell/OnlyMe.h"

#include <vector>

#include "platform/core/Engine.h"

namespace sky {

void OnlyMe::OnCreate() {
  std::vector<GameObject*> namesakes;
  engine().FindAllInMemory(gameObject().name(), namesakes);
  for (GameObject* other : namesakes)
    if (other != &gameObject()) engine().Destroy(gameObject());
}

}  // namespace sky
