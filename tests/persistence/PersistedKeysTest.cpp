// The register of persisted keys: complete, one store per key, and every
// key reads its default on a new installation.

#include <gtest/gtest.h>

#include <set>

#include "StoreTestFolder.h"
#include "TestSupport.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "persistence/StoreCodec.h"

namespace sky::test {
namespace {

// The set drops repeated names, so a key registered twice does not show here; the test of the
// defaults checks for that.
std::set<std::string> RegisteredNames(StoreKind store) {
  std::set<std::string> names;
  for (const PersistedKey& key : PersistedKeys::All()) {
    if (key.store == store) names.emplace(key.name);
  }
  return names;
}

// List picks the alternative of the document to read; std::get throws if the fixture holds another
// store's list.
template <typename List>
std::set<std::string> NamesInFixture(const std::string& name) {
  std::optional<StoreDocument> document = StoreCodec::Decode(ReadBytes(FixturePath(name)), nullptr);
  std::set<std::string> names;
  // A fixture that cannot be decoded gives no names, so a comparison with a register that has some
  // fails rather than passes.
  if (!document) return names;
  // Name is optional and dereferenced as it is, so a fixture read here must have a name on every
  // record.
  for (const auto& record : StoreTraits<List>::Records(std::get<List>(*document))) names.insert(*record.Name);
  return names;
}

TEST(PersistedKeys, NewInstallationReadsEveryDefault) {
  StoreTestFolder folder;
  std::set<std::string> seen;
  for (const PersistedKey& key : PersistedKeys::All()) {
    SCOPED_TRACE(std::string(key.name));
    EXPECT_TRUE(seen.emplace(key.name).second) << "registered twice";
    // The alternatives of the default must stand in the order of the StoreKind values. With a
    // default of another type, the std::get calls below would throw.
    EXPECT_EQ(key.whenNeverWritten.index(), static_cast<std::size_t>(key.store))
        << "the default is of the store's type";
    EXPECT_FALSE(key.meaning.empty());
    switch (key.store) {
      case StoreKind::Int:
        EXPECT_EQ(SaveLoad::GetInt(key.name), std::get<std::int32_t>(key.whenNeverWritten));
        break;
      case StoreKind::Bool:
        EXPECT_EQ(SaveLoad::GetBool(key.name), std::get<bool>(key.whenNeverWritten));
        break;
      case StoreKind::String:
        EXPECT_EQ(SaveLoad::GetString(key.name), std::get<std::string_view>(key.whenNeverWritten));
        break;
      case StoreKind::Float:
        ADD_FAILURE() << "the game stores no decimal";
        break;
    }
  }
  // The one entry is the data folder itself.
  EXPECT_EQ(folder.Entries().size(), 1u) << "reading creates no file";
}

// The typical saves were written from the game's key list by the
// reference harness; the register must name exactly those keys.
TEST(PersistedKeys, MatchTheKeysOfATypicalSave) {
  SKY_REQUIRE_SHARED();
  EXPECT_EQ(RegisteredNames(StoreKind::Int), NamesInFixture<SaveLoad::IntList>("int-typical"));
  EXPECT_EQ(RegisteredNames(StoreKind::Bool), NamesInFixture<SaveLoad::BoolList>("bool-typical"));
  EXPECT_EQ(RegisteredNames(StoreKind::String), NamesInFixture<SaveLoad::StringList>("string-typical"));
  EXPECT_TRUE(RegisteredNames(StoreKind::Float).empty());
}

TEST(PersistedKeys, ChallengeKeysAreRegisteredWholeNumbers) {
  std::set<std::string_view> progress;
  // One loop covers two numberings: ChalengDone runs from 0 to 8 and ChallengeProgress from 1 to
  // 9, so n = 1 checks ChalengDone(0) and ChallengeProgress(1).
  for (int n = 1; n <= 9; ++n) {
    std::string_view done = PersistedKeys::ChalengDone(n - 1);
    EXPECT_EQ(done, "ChalengDone" + std::to_string(n - 1));
    // An assertion that ends the test, because the next line dereferences the result.
    ASSERT_NE(PersistedKeys::Find(done), nullptr) << done;
    EXPECT_EQ(PersistedKeys::Find(done)->store, StoreKind::Int);
    std::string_view key = PersistedKeys::ChallengeProgress(n);
    ASSERT_NE(PersistedKeys::Find(key), nullptr) << n;
    EXPECT_EQ(PersistedKeys::Find(key)->store, StoreKind::Int);
    progress.insert(key);
  }
  // Equal names would merge in the set, so nine entries prove that no two challenges share a
  // progress key.
  EXPECT_EQ(progress.size(), 9u);
  // One step outside each range gives an empty name instead of a key that is not registered.
  EXPECT_EQ(PersistedKeys::ChalengDone(9), "");
  EXPECT_EQ(PersistedKeys::ChallengeProgress(0), "");
}

TEST(PersistedKeys, FindIsExactAndCaseSensitive) {
  struct Case {
    const char* name;
    bool found;
    // Compared only when the key is found; in the rows with false it is a filler.
    StoreKind store;
  } cases[] = {
      {"Setps", true, StoreKind::Int},       {"Contined", true, StoreKind::Int},
      {"Traning", true, StoreKind::Int},     {"GDPR", true, StoreKind::Bool},
      {"ChalengeComplited", true, StoreKind::String},
      {"coins", false, StoreKind::Int},      {"Steps", false, StoreKind::Int},
      {"Training", false, StoreKind::Int},   {"Coins ", false, StoreKind::Int},
  };
  for (const Case& c : cases) {
    const PersistedKey* key = PersistedKeys::Find(c.name);
    EXPECT_EQ(key != nullptr, c.found) << c.name;
    if (key) {
      EXPECT_EQ(key->store, c.store) << c.name;
    }
  }
}

}  // namespace
}  // namespace sky::test
