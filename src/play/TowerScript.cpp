#include "play/TowerScript.h"

namespace sky {

// Counting the link and scoring it arrive with the towers and the run manager.
void TowerScript::Crossed() {}

}  // namespace sky
