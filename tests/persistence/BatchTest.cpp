// A batch of writes: read back at once, on disk only when the outermost
// batch ends, one file write per store, flags never held back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StoreTestFolder.h"
#include "persistence/SaveLoad.h"
#include "persistence/StoreFile.h"
#include "persistence/StoreKind.h"

namespace sky::test {
namespace {

std::filesystem::file_time_type Written(StoreKind kind) {
  return std::filesystem::last_write_time(SaveLoad::FilePath(kind));
}

TEST(SaveLoadBatch, WritesAreSeenAtOnceAndReachTheFilesWhenTheOutermostEnds) {
  StoreTestFolder folder;
  SaveLoad::SetInt("Coins", 5);
  SaveLoad::SetString("ChalengeComplited", "123");
  auto before = Written(StoreKind::Int);
  {
    SaveLoad::Batch outer;
    SaveLoad::SetInt("Coins", 7);
    SaveLoad::SetInt("Level", 3);
    {
      SaveLoad::Batch inner;
      SaveLoad::SetString("ChalengeComplited", "1T3");
      SaveLoad::SetFloat("Volume", 0.5f);
    }
    EXPECT_EQ(SaveLoad::GetInt("Coins"), 7);
    EXPECT_EQ(SaveLoad::GetInt("Level"), 3);
    EXPECT_EQ(SaveLoad::GetString("ChalengeComplited"), "1T3");
    EXPECT_EQ(SaveLoad::GetFloat("Volume"), 0.5f);
    SaveLoad::SetBool("Rated", true);
    EXPECT_TRUE(std::filesystem::exists(SaveLoad::FilePath(StoreKind::Bool))) << "flags go straight to the file";
    EXPECT_EQ(Written(StoreKind::Int), before) << "nothing written while the batch lasts";
    EXPECT_FALSE(std::filesystem::exists(SaveLoad::FilePath(StoreKind::Float)));
  }
  // What a new process would read: the files themselves.
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 7);
  EXPECT_EQ(SaveLoad::GetInt("Level"), 3);
  EXPECT_EQ(SaveLoad::GetString("ChalengeComplited"), "1T3");
  EXPECT_EQ(SaveLoad::GetFloat("Volume"), 0.5f);
  EXPECT_TRUE(SaveLoad::GetBool("Rated"));
}

// The browser copies the data folder to lasting storage when told it
// changed: after every lone write, once when a batch's files are all
// written, and after a data reset removed them (nothing is left unsaved
// for a reload of the page to bring back).
int changes = 0;
void CountChange() { ++changes; }

TEST(SaveLoadBatch, ChangesAreReportedOnceTheFilesHoldThem) {
  StoreTestFolder folder;
  StoreFile::ObserveChanges(&CountChange);
  changes = 0;
  SaveLoad::SetInt("Coins", 5);
  EXPECT_EQ(changes, 1);
  SaveLoad::SetInt("Coins", 5);  // the value already held: nothing written
  EXPECT_EQ(changes, 1);
  int atBatchEnd = 0;
  {
    SaveLoad::Batch batch;
    SaveLoad::SetInt("Coins", 6);
    SaveLoad::SetString("ChalengeComplited", "1");
    SaveLoad::SetFloat("Volume", 0.5f);
    EXPECT_EQ(changes, 1) << "nothing is on disk before the batch ends";
    atBatchEnd = changes;
  }
  EXPECT_GT(changes, atBatchEnd);
  const int afterBatch = changes;
  SaveLoad::DeleteAll();
  EXPECT_GT(changes, afterBatch);
  for (StoreKind kind : {StoreKind::Int, StoreKind::String})
    EXPECT_FALSE(std::filesystem::exists(SaveLoad::FilePath(kind)));
  StoreFile::ObserveChanges(nullptr);
}

TEST(SaveLoadBatch, DeleteAllDuringABatchForgetsWhatItHeld) {
  StoreTestFolder folder;
  SaveLoad::SetInt("Coins", 5);
  {
    SaveLoad::Batch batch;
    SaveLoad::SetInt("Gems", 2);
    SaveLoad::DeleteAll();
    EXPECT_EQ(SaveLoad::GetInt("Coins"), 0);
    EXPECT_EQ(SaveLoad::GetInt("Gems"), 0);
    SaveLoad::SetInt("Level", 1);
  }
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 0);
  EXPECT_EQ(SaveLoad::GetInt("Gems"), 0);
  EXPECT_EQ(SaveLoad::GetInt("Level"), 1);
}

}  // namespace
}  // namespace sky::test
