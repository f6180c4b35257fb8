#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"

#include "persistence/PersistenceTypes.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sky {
namespace {

// The store component: the first copy claims the instance and survives scene
// loads; the copy a scene brings when entered again removes its own object.
TEST(SaveLoadComponent, StaysSingleAcrossSceneLoads) {
  SetLogSink(LogSink::None);
  const test::TempFolder folder("store-component");
  const std::filesystem::path& assets = folder.path();
  folder.Write("scenes/A.json", R"({"objects": [{"name": "Store", "components": [{"type": "SaveLoad"}]}]})");
  TypeRegistry registry;
  RegisterPersistenceTypes(registry);
  {
    Engine engine(registry, assets);
    engine.LoadSceneNow("A");
    SaveLoad* first = engine.FindObjectOfType<SaveLoad>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SaveLoad::instance, first);
    engine.LoadSceneNow("A");  // brings a second copy
    engine.Frame(0.02f);       // which goes at the end of the frame
    std::vector<SaveLoad*> stores;
    engine.FindObjectsOfType(stores);
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0], first);
    EXPECT_TRUE(first->gameObject().keptAcrossLoads());
  }
  EXPECT_EQ(SaveLoad::instance, nullptr) << "a store that goes frees the instance";
}

}  // namespace
}  // namespace sky
