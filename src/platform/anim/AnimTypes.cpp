/*
 * Makes Animator known to the type registry under its name, with three data fields and two
 * operations that take a parameter name.
 */
#include "platform/anim/Animator.h"
#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"

namespace sky {

void RegisterAnimTypes(TypeRegistry& registry) {
  registry.Add<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("triggers", &Animator::triggers)
      .Field("bools", &Animator::bools)
      .Op("SetTrigger", &Animator::SetTriggerOp)
      .Op("ResetTrigger", &Animator::ResetTriggerOp);
}

}  // namespace sky
