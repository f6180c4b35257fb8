// A writer killed at any moment leaves every store file readable, holding
// either the value before the interrupted write or the one after it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "StoreTestFolder.h"
#include "TestSupport.h"
#include "persistence/SaveLoad.h"
#include "persistence/StoreCodec.h"
#include "persistence/StoreFile.h"
#include "platform/core/Log.h"

namespace sky::test {
namespace {

// Text lengths vary so that a torn write could not pass for a whole one.
std::string TextFor(std::int32_t v) { return std::string(static_cast<std::size_t>(v % 300), '#') + std::to_string(v); }

// Said instead of a value when a write did not reach the disk at all (a
// full disk, say): what the files hold then proves nothing about kills.
constexpr std::int32_t kWriteFailed = -1;

int writesDone = 0;
void CountWrite(const std::string&, std::span<const std::uint8_t>) { ++writesDone; }

// Writes v, v+1, ... forever, saying each value before writing it.
[[noreturn]] void WriteForever(int announce, std::int32_t v) {
  SetLogSink(LogSink::None);
  SetLogMemoryLimit(0);
  StoreFile::ObserveWrites(CountWrite);
  for (;; ++v) {
    if (::write(announce, &v, sizeof v) != sizeof v) ::_exit(1);
    const int before = writesDone;
    SaveLoad::SetInt("Coins", v);
    SaveLoad::SetString("Chr", TextFor(v));
    if (writesDone != before + 2) {
      ::write(announce, &kWriteFailed, sizeof kWriteFailed);
      ::_exit(2);
    }
  }
}

TEST(StoreDurability, KilledWritersLeaveTheOldOrTheNewValue) {
  StoreTestFolder folder;
  for (int i = 0; i < 39; ++i) SaveLoad::SetInt("Key" + std::to_string(i), i);
  SaveLoad::SetInt("Coins", 0);
  SaveLoad::SetString("Chr", TextFor(0));
  const std::string ints = SaveLoad::FilePath(StoreKind::Int);
  const std::string texts = SaveLoad::FilePath(StoreKind::String);

  std::mt19937 random(7);
  std::int32_t last = 0;  // the last value known to be written whole
  int interrupted = 0;
  for (int round = 0; round < 300; ++round) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      WriteForever(pipe[1], last + 1);
    }
    ::close(pipe[1]);
    ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    std::int32_t announced = last, v = 0;
    bool writeFailed = false;
    while (::read(pipe[0], &v, sizeof v) == sizeof v) {
      if (v == kWriteFailed) writeFailed = true;
      else announced = v;
    }
    ::close(pipe[0]);
    ASSERT_FALSE(writeFailed) << "round " << round << ": the writer's own write of " << announced
                              << " failed (is the disk full?)";

    // Every file reads; the whole numbers keep their other records.
    std::optional<StoreDocument> intDoc = StoreCodec::Decode(ReadBytes(ints), nullptr);
    std::optional<StoreDocument> textDoc = StoreCodec::Decode(ReadBytes(texts), nullptr);
    ASSERT_TRUE(intDoc) << "round " << round;
    ASSERT_TRUE(textDoc) << "round " << round;
    const auto& records = std::get<SaveLoad::IntList>(*intDoc).SaveInt;
    ASSERT_EQ(records.Size(), 40);
    for (int i = 0; i < 39; ++i) ASSERT_EQ(records[static_cast<std::size_t>(i)].Val, i);

    // The announced value was being written; the one before it was done.
    std::int32_t coins = SaveLoad::GetInt("Coins");
    std::string chr = SaveLoad::GetString("Chr");
    if (announced == last) {
      ASSERT_EQ(coins, last);
    } else {
      ASSERT_TRUE(coins == announced || coins == announced - 1) << coins << " for " << announced;
      ASSERT_TRUE(chr == TextFor(announced) || chr == TextFor(announced - 1)) << chr;
      if (coins == announced - 1 || chr != TextFor(announced)) ++interrupted;
    }
    last = chr == TextFor(announced) ? announced : coins;
    // Resume from a state where both stores agree.
    SaveLoad::SetInt("Coins", last);
    SaveLoad::SetString("Chr", TextFor(last));
  }
  EXPECT_GT(interrupted, 0) << "no kill fell inside a write: the test proved nothing";
  for (const auto& entry : std::filesystem::directory_iterator(folder.Temp().path())) {
    EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
  }
}

// The killed children above each leave a temporary file behind; were their
// names drawn from the sequence they forked with, they would be the very
// names the parent tries next, until none of its tries is free.
TEST(StoreDurability, AForkedWriterDrawsOtherTemporaryNamesThanItsParent) {
  const std::string path = "/nowhere/filesIntData";
  StoreFile::NewTemporaryName(path);  // the parent's sequence is under way
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string name = StoreFile::NewTemporaryName(path);
    ::_exit(::write(pipe[1], name.data(), name.size()) == static_cast<ssize_t>(name.size()) ? 0 : 1);
  }
  ::close(pipe[1]);
  const std::string parents = StoreFile::NewTemporaryName(path);
  std::string childs(parents.size(), '\0');
  EXPECT_EQ(::read(pipe[0], childs.data(), childs.size()), static_cast<ssize_t>(childs.size()));
  ::close(pipe[0]);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(childs.starts_with(StoreFile::TemporaryPrefix(path))) << childs;
  EXPECT_NE(childs, parents);
}

// Two processes writing the same store at once lose each other's updates
// (the store has no lock, as the game needs none), but never leave a file
// made of both: each writes a temporary file of its own.
TEST(StoreDurability, TwoWritersAtOnceNeverTearTheFile) {
  StoreTestFolder folder;
  SaveLoad::SetString("Chr", TextFor(0));
  const std::string texts = SaveLoad::FilePath(StoreKind::String);
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      SetLogSink(LogSink::None);
      SetLogMemoryLimit(0);
      for (std::int32_t v = 1; v <= 400; ++v) SaveLoad::SetString("Chr", TextFor(v * 2 + w));
      ::_exit(0);
    }
  }
  int reads = 0;
  int torn = 0;
  for (;;) {
    int status = 0;
    bool running = ::waitpid(writers[0], &status, WNOHANG) == 0 || ::waitpid(writers[1], &status, WNOHANG) == 0;
    if (!StoreCodec::Decode(ReadBytes(texts), nullptr)) ++torn;
    ++reads;
    if (!running) break;
  }
  for (pid_t writer : writers) ::waitpid(writer, nullptr, 0);
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  std::string chr = SaveLoad::GetString("Chr");
  EXPECT_TRUE(chr == TextFor(800) || chr == TextFor(801)) << chr;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Temp().path())) {
    EXPECT_EQ(entry.path().filename().string().find("StringData."), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace sky::test
