#include "run/Manger.h"

namespace sky {

// The bookkeeping of these arrives with the run manager itself.
void Manger::DoContinue() {}
void Manger::EndGame() {}
void Manger::CheckDailyChalenge(int, int) {}

}  // namespace sky
