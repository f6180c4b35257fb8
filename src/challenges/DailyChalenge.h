#pragma once
// The challenge catalogue, on the object "DailyChalenge" of the run scene.
// The character keeps a reference to it; the catalogue's tables and the
// current group arrive with the challenges.

#include "platform/core/Component.h"

namespace sky {

class DailyChalenge : public Component {};

}  // namespace sky
