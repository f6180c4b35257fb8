#include "run/RunTypes.h"

#include "platform/core/TypeRegistry.h"
#include "run/Manger.h"

namespace sky {

void RegisterRunTypes(TypeRegistry& registry) {
  registry.Add<Manger>("Manger")
      .Field("CityChanger", &Manger::CityChanger)
      .Op("DoContinue", &Manger::DoContinue)
      .Op("EndGame", &Manger::EndGame);
}

}  // namespace sky
