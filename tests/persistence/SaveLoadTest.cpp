// The record store seen from the game: defaults, appends and changes,
// duplicates, paths by platform, DeleteAll, log lines, and what happens to
// files that cannot be read or written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <cmath>
#include <fcntl.h>
#include <ctime>

#include "Encodings.h"
#include "StoreTestFolder.h"
#include "TestSupport.h"
#include "persistence/SaveLoad.h"
#include "persistence/SaveManger.h"
#include "persistence/StoreCodec.h"
#include "persistence/StoreFile.h"
#include "platform/core/Log.h"

namespace sky::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Reads through the codec and not through the getters, so that a test sees the records, the
// capacity and the counter as they lie in the file. On an undecodable file or another store's list
// it records a failure and returns an empty list, where std::get alone would throw.
template <typename List>
List ReadList(const std::string& path) {
  std::optional<StoreDocument> document = StoreCodec::Decode(ReadBytes(path), nullptr);
  if (!document || !std::holds_alternative<List>(*document)) {
    ADD_FAILURE() << path << " is no readable store file";
    return List{};
  }
  return std::get<List>(*document);
}

void WriteStore(const std::string& path, const StoreDocument& document) {
  WriteBytes(path, StoreCodec::Encode(document));
}

// The records go in through Add, one by one, so the list's counter moves as it would in a list the
// store itself had grown.
SaveLoad::IntList Ints(std::vector<SaveLoad::SaveInt> records) {
  SaveLoad::IntList list;
  for (auto& r : records) list.SaveInt.Add(std::move(r));
  return list;
}

// The test framework makes a new fixture object for each test, so each starts with a folder of its
// own and no store files.
class SaveLoadTest : public ::testing::Test {
 protected:
  StoreTestFolder folder;
  std::string Path(StoreKind kind) const { return SaveLoad::FilePath(kind); }
};

TEST_F(SaveLoadTest, NoFilesReadAsDefaultsAndCreateNothing) {
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 0);
  EXPECT_FALSE(SaveLoad::GetBool("GDPR"));
  EXPECT_EQ(SaveLoad::GetString("Chr"), "");
  // Compared by bits, since -0.0f == 0.0f would let a negative zero pass as the default.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(SaveLoad::GetFloat("Volume")), 0u);
  // "files" is the data folder. On this fixture's platform a store file lies beside it, as in
  // filesFloatData, so a file made by reading would show up as a second entry.
  EXPECT_THAT(folder.Entries(), ElementsAre("files"));
  EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(SaveLoadTest, SetAppendsNewNamesAndChangesKnownOnesInPlace) {
  SaveLoad::SetInt("Coins", 10);
  SaveLoad::IntList one = ReadList<SaveLoad::IntList>(Path(StoreKind::Int));
  EXPECT_EQ(one.SaveInt.Size(), 1);
  SaveLoad::SetInt("Gems", 2);
  SaveLoad::SetInt("Coins", 30);
  SaveLoad::IntList list = ReadList<SaveLoad::IntList>(Path(StoreKind::Int));
  ASSERT_EQ(list.SaveInt.Size(), 2);
  EXPECT_EQ(list.SaveInt[0], (SaveLoad::SaveInt{"Coins", 30}));
  EXPECT_EQ(list.SaveInt[1], (SaveLoad::SaveInt{"Gems", 2}));
  // A change in place is no list operation: the counter counts the two adds.
  EXPECT_EQ(list.SaveInt.Version(), 2);
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 30);
  EXPECT_EQ(SaveLoad::GetInt("Gems"), 2);
  EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(SaveLoadTest, DuplicateNamesReadTheLastAndAreAllUpdated) {
  // Set could not make this file, since it changes a known name instead of adding it again; it has
  // to be encoded directly. Get takes the last match, so A reads 2, while Set walks on after the
  // first match and leaves 5, 9, 5.
  WriteStore(Path(StoreKind::Int), Ints({{"A", 1}, {"B", 9}, {"A", 2}}));
  EXPECT_EQ(SaveLoad::GetInt("A"), 2);
  SaveLoad::SetInt("A", 5);
  SaveLoad::IntList list = ReadList<SaveLoad::IntList>(Path(StoreKind::Int));
  ASSERT_EQ(list.SaveInt.Size(), 3);
  EXPECT_EQ(list.SaveInt[0].Val, 5);
  EXPECT_EQ(list.SaveInt[1].Val, 9);
  EXPECT_EQ(list.SaveInt[2].Val, 5);
}

TEST_F(SaveLoadTest, ValuesOfEveryTypeReadBackExactly) {
  const std::string long_text(5000, 'x');
  SaveLoad::SetString("LastGiftDate", long_text);
  SaveLoad::SetString("LastGiftDate", "3/14/2024");  // shorter: nothing of the old text stays
  SaveLoad::SetString("Arabic", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7");
  SaveLoad::SetInt("Min", INT32_MIN);
  SaveLoad::SetBool("GDPR", true);
  SaveLoad::SetBool("AdAsked", false);
  SaveLoad::SetFloat("NegZero", -0.0f);
  // Bit pattern 1 is the smallest positive float, a subnormal; rounding or flushing to zero on the
  // way to the file would lose it.
  SaveLoad::SetFloat("Tiny", std::bit_cast<float>(1u));
  EXPECT_EQ(SaveLoad::GetString("LastGiftDate"), "3/14/2024");
  EXPECT_EQ(SaveLoad::GetString("Arabic"), "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7");
  EXPECT_EQ(SaveLoad::GetInt("Min"), INT32_MIN);
  EXPECT_TRUE(SaveLoad::GetBool("GDPR"));
  EXPECT_FALSE(SaveLoad::GetBool("AdAsked"));
  // By bits again: a comparison of values could not tell the stored -0.0f from 0.0f.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(SaveLoad::GetFloat("NegZero")), 0x80000000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(SaveLoad::GetFloat("Tiny")), 1u);
}

TEST_F(SaveLoadTest, NamesAreCaseSensitiveAndWhole) {
  SaveLoad::SetInt("Coins", 250);
  SaveLoad::SetString("Chr", "r1");
  // The empty name is looked up like any other and, with no such record, reads as the default.
  for (const char* other : {"coins", "COINS", "Coins ", " Coins", "Coin", ""}) {
    EXPECT_EQ(SaveLoad::GetInt(other), 0) << other;
  }
  EXPECT_EQ(SaveLoad::GetString("chr"), "");
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 250);
}

TEST_F(SaveLoadTest, DeleteAllKeepsOnlyTheDecimals) {
  SaveLoad::SetInt("Coins", 1);
  SaveLoad::SetBool("GDPR", true);
  SaveLoad::SetString("Chr", "r123456789");
  SaveLoad::SetFloat("Volume", 0.75f);
  // SetBool logs as it saves, so its lines must go before DeleteAll's own line can be checked
  // alone.
  ClearLog();
  SaveLoad::DeleteAll();
  EXPECT_THAT(LogLines(), ElementsAre("DeleteAll"));
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 0);
  EXPECT_FALSE(SaveLoad::GetBool("GDPR"));
  EXPECT_EQ(SaveLoad::GetString("Chr"), "");
  EXPECT_EQ(SaveLoad::GetFloat("Volume"), 0.75f);
  // The three other files are removed, not emptied, and the decimals' file stays.
  EXPECT_THAT(folder.Entries(), ElementsAre("files", "filesFloatData"));
  SaveLoad::DeleteAll();  // nothing left to delete is no error
  EXPECT_THAT(LogLines(), ElementsAre("DeleteAll", "DeleteAll"));
}

TEST_F(SaveLoadTest, SaveMangerPassesThroughToTheWholeNumbers) {
  SaveManger::Set("Coins", 42);
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 42);
  EXPECT_EQ(SaveManger::Get("Coins"), 42);
  SaveLoad::SetFloat("Volume", 1.0f);
  // Resetting through this class spares the decimals just as DeleteAll does.
  SaveManger::ReSetAllData();
  EXPECT_EQ(SaveManger::Get("Coins"), 0);
  EXPECT_EQ(SaveLoad::GetFloat("Volume"), 1.0f);
}

TEST_F(SaveLoadTest, FlagStoreTellsWhatItSaved) {
  SaveLoad::SetBool("GDPR", true);
  // With no file yet, only this line is logged; the line about a new name comes from the second
  // Set, which finds a file but not the name.
  EXPECT_THAT(LogLines(), ElementsAre("File Not Exists"));
  ClearLog();
  SaveLoad::SetBool("AdAsked", true);
  EXPECT_THAT(LogLines(), ElementsAre("Name not exist so Save New name & v"));
  // Two records of one name, again encoded directly. Both are changed by one Set, and the log gets
  // one line for each match, hence the same line twice below.
  WriteStore(Path(StoreKind::Bool), [] {
    SaveLoad::BoolList list;
    list.SaveBool.Add({"GDPR", false});
    list.SaveBool.Add({"GDPR", false});
    return list;
  }());
  ClearLog();
  SaveLoad::SetBool("GDPR", true);
  EXPECT_THAT(LogLines(), ElementsAre("Find Name and Save New v", "Find Name and Save New v"));
  // The other stores say nothing when they save.
  ClearLog();
  SaveLoad::SetInt("Coins", 1);
  SaveLoad::SetString("Chr", "r");
  SaveLoad::SetFloat("Volume", 1.0f);
  EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(SaveLoadTest, WritesKeepWhatTheFileAlreadyHad) {
  // A file from another writer: a record with no name, a large array and a
  // high modification counter. Adding a record keeps all of it.
  SaveLoad::IntList list;
  // The last two arguments are the capacity, 600, and the modification counter, 41.
  list.SaveInt = RecordList<SaveLoad::SaveInt>({{std::nullopt, 7}, {"Coins", 5}}, 600, 41);
  WriteStore(Path(StoreKind::Int), list);
  SaveLoad::SetInt("Gems", 3);
  SaveLoad::IntList after = ReadList<SaveLoad::IntList>(Path(StoreKind::Int));
  // The expected list is made by the same Add in memory: the third record fits into the 600
  // places, so the capacity stays, and the counter goes from 41 to 42.
  list.SaveInt.Add({"Gems", 3});
  EXPECT_EQ(after, list);
  EXPECT_EQ(after.SaveInt.Capacity(), 600);
  EXPECT_EQ(after.SaveInt.Version(), 42);
}

// On Android and Other the store's name is run on to the data folder's path, which puts
// filesIntData beside the folder; on the Apple platforms IntData is a file inside it.
TEST(SaveLoadPaths, FollowThePlatform) {
  struct Case {
    PlatformKind platform;
    const char* file;  // relative to the folder that holds the data folder
  } cases[] = {
      {PlatformKind::Android, "filesIntData"},
      {PlatformKind::Other, "filesIntData"},
      {PlatformKind::IPhone, "files/IntData"},
      {PlatformKind::OSXDesktop, "files/IntData"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    StoreTestFolder folder(c.platform);
    EXPECT_EQ(SaveLoad::FilePath(StoreKind::Int), folder.Temp() / c.file);
    SaveLoad::SetInt("Coins", 7);
    EXPECT_THAT(folder.Entries(), ::testing::Contains(c.file));
    EXPECT_EQ(SaveLoad::GetInt("Coins"), 7);
  }
  StoreTestFolder folder(PlatformKind::IPhone);
  EXPECT_EQ(SaveLoad::FilePath(StoreKind::Bool), folder.Folder() + "/BoolData");
  EXPECT_EQ(SaveLoad::FilePath(StoreKind::String), folder.Folder() + "/StringData");
  EXPECT_EQ(SaveLoad::FilePath(StoreKind::Float), folder.Folder() + "/FloatData");
}

TEST(SaveLoadPaths, MissingTextIsLoggedOnApplePlatformsOnly) {
  struct Case {
    PlatformKind platform;
    bool logs;
  } cases[] = {
      {PlatformKind::IPhone, true},
      {PlatformKind::OSXDesktop, true},
      {PlatformKind::Android, false},
      {PlatformKind::Other, false},
  };
  for (const Case& c : cases) {
    StoreTestFolder folder(c.platform);
    EXPECT_EQ(SaveLoad::GetString("Chr"), "");
    EXPECT_THAT(LogLines(), IsEmpty()) << "no file yet: nothing is logged";
    SaveLoad::SetString("Chr", "r123");
    EXPECT_EQ(SaveLoad::GetString("Chr"), "r123");
    // Only here is there a file that lacks the name. The first read found no file and the second
    // found its record, and neither of those logs anything on any platform.
    EXPECT_EQ(SaveLoad::GetString("LastGiftDate"), "");
    if (c.logs) {
      EXPECT_THAT(LogLines(), ElementsAre("String Not Exist"));
    } else {
      EXPECT_THAT(LogLines(), IsEmpty());
    }
  }
}

// ---- files that cannot be read

struct Damage {
  const char* name;
  Bytes bytes;
};

// The order counts: the test below expects the i-th entry under the i-th name set aside, from
// .damaged to .damaged-5.
std::vector<Damage> Damages() {
  // The truncated case takes the first 300 bytes of this encoding, so it must stay longer than
  // that.
  Bytes good = StoreCodec::Encode(Ints({{"Coins", 1250}, {"Gems", 35}}));
  SaveLoad::BoolList flags;
  // The flag bears the name the test asks the whole numbers for, so a reader that overlooked the
  // kind of list would find a match.
  flags.SaveBool.Add({"Coins", true});
  return {
      {"garbage", Bytes{'h', 'e', 'l', 'l', 'o'}},
      {"empty", Bytes{}},
      {"truncated", Bytes(good.begin(), good.begin() + 300)},
      {"another store's list", StoreCodec::Encode(flags)},
      {"larger than any store file", Bytes(StoreFile::kMaxBytes + 1, 0)},
  };
}

TEST_F(SaveLoadTest, UnreadableFileReadsDefaultsAndIsKeptAsideBeforeTheNextWrite) {
  const std::string path = Path(StoreKind::Int);
  // Each turn writes over the good file that the turn before left, while the copies set aside stay
  // in the folder. That is why the later ones need numbered names.
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    WriteBytes(path, damage.bytes);
    ClearLog();
    EXPECT_EQ(SaveLoad::GetInt("Coins"), 0);
    // Ends the test on a wrong count, because the next line indexes the first entry.
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_THAT(LogLines()[0], HasSubstr("Cannot read " + path));
    EXPECT_EQ(ReadBytes(path), damage.bytes) << "reading changes nothing";

    ClearLog();
    // The file is set aside by the Set and not by the Get before it, so a game that only reads
    // leaves the damaged file in its place.
    SaveLoad::SetInt("Gems", 3);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_THAT(LogLines()[0], HasSubstr("kept it as " + path + ".damaged"));
    EXPECT_EQ(SaveLoad::GetInt("Gems"), 3);
    // One record: nothing is salvaged from the damaged file, and the new one holds just what was
    // set.
    EXPECT_EQ(ReadList<SaveLoad::IntList>(path).SaveInt.Size(), 1);
  }
  // Each damaged file has a name of its own; none was overwritten.
  EXPECT_EQ(ReadBytes(path + ".damaged"), Damages()[0].bytes);
  // The first copy has no number, so the numbering starts at 2.
  EXPECT_EQ(ReadBytes(path + ".damaged-2"), Damages()[1].bytes);
  EXPECT_EQ(ReadBytes(path + ".damaged-3"), Damages()[2].bytes);
  EXPECT_EQ(ReadBytes(path + ".damaged-4"), Damages()[3].bytes);
  EXPECT_EQ(ReadBytes(path + ".damaged-5"), Damages()[4].bytes);
}

TEST_F(SaveLoadTest, FlagStoreStartsAfreshAfterADamagedFile) {
  WriteBytes(Path(StoreKind::Bool), Bytes{1, 2, 3});
  SaveLoad::SetBool("GDPR", true);
  ASSERT_EQ(LogLines().size(), 2u);
  EXPECT_THAT(LogLines()[0], HasSubstr("kept it as"));
  // A damaged file counts as a file without records, not as a missing one, so the line is the one
  // for a new name and not "File Not Exists".
  EXPECT_EQ(LogLines()[1], "Name not exist so Save New name & v");
  EXPECT_TRUE(SaveLoad::GetBool("GDPR"));
}

TEST_F(SaveLoadTest, FileThatCannotBeOpenedIsNeitherReadNorReplaced) {
  // A folder where the file should be: no user can open it as a file.
  const std::string path = Path(StoreKind::String);
  std::filesystem::create_directory(path);
  EXPECT_EQ(SaveLoad::GetString("Chr"), "");
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr("Cannot open " + path));
  ClearLog();
  // Unlike a file with unreadable contents, one that cannot be opened is not set aside: Set gives
  // up and the path keeps what it had.
  SaveLoad::SetString("Chr", "r1");
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr("Chr not saved"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// Files may not grow past a few bytes while it lives, so every write of a
// store file fails after the records have been walked (as root too).
class SmallFileLimit {
 public:
  // The limit and the signal's handling belong to the whole process, so the object should live
  // only around the writes that are to fail. Reading is not limited.
  explicit SmallFileLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    // Passing the limit raises SIGXFSZ, which would end the test.
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered and the hard one is kept, so the destructor can raise it
    // again without privileges.
    rlimit small = before_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  // The limit goes back first; in the other order there would be a moment when passing it could
  // still end the process.
  ~SmallFileLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, previous_);
  }
  // A copy would restore the limit and the handler a second time, perhaps while another limit is
  // in force.
  SmallFileLimit(const SmallFileLimit&) = delete;
  SmallFileLimit& operator=(const SmallFileLimit&) = delete;

 private:
  rlimit before_{};
  void (*previous_)(int) = nullptr;
};

// Every entry of the folder whose name starts with the file's name and is
// not the file itself: temporary files left behind, copies set aside.
std::vector<std::string> LeftBeside(const std::string& path) {
  std::vector<std::string> left;
  std::filesystem::path file(path);
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    std::string name = entry.path().filename().string();
    // The stores' own files do not get in each other's way here: filesIntData and filesBoolData
    // differ right after "files", so neither name is the start of the other.
    if (name != file.filename().string() && name.starts_with(file.filename().string())) left.push_back(name);
  }
  // The order is that of the directory, which is unspecified, so tests that expect several names
  // compare without order.
  return left;
}

TEST_F(SaveLoadTest, FailedWriteLeavesTheOldFileAndClaimsNothing) {
  // Both flags begin as false so that setting GDPR to true below is a real change; setting the
  // value already held would not write and so could not fail.
  SaveLoad::SetBool("GDPR", false);
  SaveLoad::SetBool("AdAsked", false);
  const std::string path = Path(StoreKind::Bool);
  Bytes before = ReadBytes(path);
  ClearLog();
  {
    // Sixteen bytes are fewer than any encoded list needs, so both writes fail, the changed
    // record's and the added one's.
    SmallFileLimit limit(16);
    SaveLoad::SetBool("GDPR", true);
    SaveLoad::SetBool("Other", true);
  }
  // The walk says what it found, as it goes; the failed write adds its line.
  ASSERT_EQ(LogLines().size(), 4u);
  EXPECT_EQ(LogLines()[0], "Find Name and Save New v");
  EXPECT_THAT(LogLines()[1], HasSubstr("Cannot write " + path));
  EXPECT_THAT(LogLines()[1], HasSubstr("GDPR not saved"));
  EXPECT_EQ(LogLines()[2], "Name not exist so Save New name & v");
  EXPECT_THAT(LogLines()[3], HasSubstr("Other not saved"));
  // The old bytes are whole although the write broke off, so the new contents cannot have gone
  // into the file itself.
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_FALSE(SaveLoad::GetBool("GDPR"));
  EXPECT_THAT(LeftBeside(path), IsEmpty()) << "the temporary files are gone";
}

// ---- sizes: the store reads every file it writes

TEST_F(SaveLoadTest, StoresPastAMegabyteStillRead) {
  // Nine texts of 120 KB: a file of 1.08 MB.
  const std::string big(120'000, 'x');
  // Each text ends in its own digit, so a value read from the wrong record would be noticed.
  for (int i = 0; i < 9; ++i) SaveLoad::SetString("big" + std::to_string(i), big + std::to_string(i));
  SaveLoad::SetString("Chr", "r123456789");
  // 1u << 20 is 1,048,576, and the nine texts alone make 9 * 120,000 = 1,080,000 bytes.
  EXPECT_GT(std::filesystem::file_size(Path(StoreKind::String)), 1u << 20);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(SaveLoad::GetString("big" + std::to_string(i)), big + std::to_string(i));
  EXPECT_EQ(SaveLoad::GetString("Chr"), "r123456789");
  EXPECT_THAT(LogLines(), IsEmpty());
  EXPECT_THAT(LeftBeside(Path(StoreKind::String)), IsEmpty()) << "nothing was set aside";
}

TEST_F(SaveLoadTest, SetThatWouldPassTheSizeLimitIsRefusedAndChangesNothing) {
  // One text of this length fits, but two come to kMaxBytes + 2000 before any names or framing, so
  // the second Set is the one refused.
  const std::size_t half = StoreFile::kMaxBytes / 2 + 1000;
  SaveLoad::SetString("Chr", "r123456789");
  SaveLoad::SetString("first", std::string(half, 'a'));
  const std::string path = Path(StoreKind::String);
  Bytes before = ReadBytes(path);
  ClearLog();
  SaveLoad::SetString("second", std::string(half, 'b'));
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr("Cannot write " + path));
  EXPECT_THAT(LogLines()[0], HasSubstr("second not saved"));
  // The refused Set neither shortens the file nor drops older records to make room.
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(SaveLoad::GetString("Chr"), "r123456789");
  EXPECT_EQ(SaveLoad::GetString("first").size(), half);
  EXPECT_EQ(SaveLoad::GetString("second"), "");
  // The store stays usable: smaller values are still saved.
  SaveLoad::SetString("Chr", "r1");
  EXPECT_EQ(SaveLoad::GetString("Chr"), "r1");
  EXPECT_THAT(LeftBeside(path), IsEmpty());
}

// ---- what is in a file

TEST_F(SaveLoadTest, NullRecordLosesNothingElse) {
  const std::string path = Path(StoreKind::Int);
  WriteBytes(path, NullRecordEncodings()[0].bytes);  // [Coins 1250, null, Gems 35]
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 1250);
  EXPECT_EQ(SaveLoad::GetInt("Gems"), 35);
  SaveLoad::SetInt("Level", 2);
  EXPECT_THAT(LogLines(), IsEmpty());
  EXPECT_THAT(LeftBeside(path), IsEmpty()) << "the file was not set aside";
  SaveLoad::IntList list = ReadList<SaveLoad::IntList>(path);
  // Compared as plain records, so the capacity and the counter do not matter. The null is gone
  // after the rewrite, and the others keep their order with Level at the end.
  EXPECT_THAT(std::vector<SaveLoad::SaveInt>(list.SaveInt.begin(), list.SaveInt.end()),
              ElementsAre(SaveLoad::SaveInt{"Coins", 1250}, SaveLoad::SaveInt{"Gems", 35},
                          SaveLoad::SaveInt{"Level", 2}));
}

TEST_F(SaveLoadTest, TextThatIsNotUtf8IsStoredWithReplacementCharacters) {
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  SaveLoad::SetString("k", "a\xFF" "b");
  SaveLoad::SetString("name\xC0", "v");
  EXPECT_EQ(SaveLoad::GetString("k"), "a\xEF\xBF\xBD" "b");
  // Names are converted like values: the raw byte C0 was stored as U+FFFD, whose UTF-8 form is EF
  // BF BD, and the record answers to that name.
  EXPECT_EQ(SaveLoad::GetString("name\xEF\xBF\xBD"), "v");
  // Setting the same raw text again finds the record it made.
  SaveLoad::SetString("name\xC0", "w");
  // Two records, k and the converted name. Were the raw name compared with the stored one, the
  // second Set would miss it and append a third.
  EXPECT_EQ(ReadList<SaveLoad::StringList>(Path(StoreKind::String)).SaveString.Size(), 2);
}

// ---- paths that are not files

TEST_F(SaveLoadTest, StorePathThatIsAFifoIsRefusedWithoutWaiting) {
  const std::string path = Path(StoreKind::Int);
  // Opening a FIFO for reading normally blocks until some process opens it for writing, and here
  // none ever does.
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  ::alarm(20);  // a read that waits for a writer ends the test here
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 0);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr("Cannot open " + path + " (not a regular file)"));
  ClearLog();
  // Still under the alarm, since a Set has to read the old records before it can write and could
  // wait in the same way.
  SaveLoad::SetInt("Coins", 5);
  ::alarm(0);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr("Coins not saved"));
  // lstat looks at the path itself, so a link put in its place would not pass for the FIFO.
  struct stat info {};
  ASSERT_EQ(::lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "left as it was";
}

// ---- the temporary file of a write

TEST_F(SaveLoadTest, LinkPlantedBesideTheFileIsNeverWrittenThrough) {
  SaveLoad::SetInt("Coins", 1);
  const std::string path = Path(StoreKind::Int);
  const std::string victim = folder.Temp() / "victim";
  WriteText(victim, "keep me");
  // Where a temporary file with a fixed name would be made.
  for (const std::string& name : {path + ".tmp", path + ".tmp-", path + "~"}) {
    std::filesystem::create_symlink(victim, name);
  }
  // The value must differ from the one above: setting 1 again would write nothing and the links
  // would never be put to the test.
  SaveLoad::SetInt("Coins", 2);
  EXPECT_EQ(ReadText(victim), "keep me");
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 2);
  // The links are still there too; the write neither used nor removed them.
  EXPECT_THAT(LeftBeside(path), ::testing::UnorderedElementsAre(
                                    std::filesystem::path(path).filename().string() + ".tmp",
                                    std::filesystem::path(path).filename().string() + ".tmp-",
                                    std::filesystem::path(path).filename().string() + "~"));
}

// ---- writes that would change nothing

// What tells one write of a file from another: a replace renames a new
// inode over the path, and its change time moves.
struct FileIdentity {
  // An inode number can be used again once the old file is gone, so the change time is compared
  // along with it.
  ino_t inode = 0;
  long long changed = 0;
  bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const std::string& path) {
  struct stat info {};
  // The failure does not stop the test: the zeroed info then gives an identity of zeros.
  if (::stat(path.c_str(), &info) != 0) ADD_FAILURE() << path << " is not there";
  return {info.st_ino, static_cast<long long>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

TEST_F(SaveLoadTest, SetOfTheValueTheFileHoldsWritesNothing) {
  struct Case {
    const char* what;
    StoreKind kind;
    // `first` brings the file to the value and `again` sets it once more; the file is compared
    // before and after `again` only.
    std::function<void()> first, again;
    std::vector<std::string> logged;  // by the second Set
  };
  // NaN has a row of its own because it is unequal to itself: a check with == would see a change
  // at every Set and write each time. The flag store still logs its match although it writes
  // nothing.
  const std::vector<Case> cases = {
      {"whole number", StoreKind::Int, [] { SaveLoad::SetInt("Coins", 40); }, [] { SaveLoad::SetInt("Coins", 40); }, {}},
      {"flag", StoreKind::Bool, [] { SaveLoad::SetBool("GDPR", true); }, [] { SaveLoad::SetBool("GDPR", true); },
       {"Find Name and Save New v"}},
      {"text", StoreKind::String, [] { SaveLoad::SetString("Chr", "r123"); }, [] { SaveLoad::SetString("Chr", "r123"); }, {}},
      {"empty text", StoreKind::String, [] { SaveLoad::SetString("Chr", ""); }, [] { SaveLoad::SetString("Chr", ""); }, {}},
      {"decimal", StoreKind::Float, [] { SaveLoad::SetFloat("Volume", 0.5f); }, [] { SaveLoad::SetFloat("Volume", 0.5f); }, {}},
      {"NaN", StoreKind::Float, [] { SaveLoad::SetFloat("Volume", std::nanf("")); },
       [] { SaveLoad::SetFloat("Volume", std::nanf("")); }, {}},
      {"in a batch", StoreKind::Int, [] { SaveLoad::SetInt("Coins", 40); }, [] {
         // The batch ends with the lambda, so the file is looked at when the batch is over.
         SaveLoad::Batch batch;
         SaveLoad::SetInt("Coins", 40);
       }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // DeleteAll keeps the decimals, so their file is removed by hand; remove takes a missing file
    // without error.
    SaveLoad::DeleteAll();
    std::filesystem::remove(Path(StoreKind::Float));
    c.first();
    const std::string path = Path(c.kind);
    const FileIdentity before = IdentityOf(path);
    const Bytes bytes = ReadBytes(path);
    // Has to come after the first Set, because DeleteAll and the first flag both log.
    ClearLog();
    c.again();
    EXPECT_EQ(LogLines(), c.logged);
    EXPECT_EQ(IdentityOf(path), before) << "the file was written again";
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

TEST_F(SaveLoadTest, SetThatChangesAnyRecordStillWrites) {
  struct Case {
    const char* what;
    StoreKind kind;
    std::function<void()> prepare, set;
  };
  const std::string ints = Path(StoreKind::Int);
  // Several rows set something that looks like no change. Zero equals minus zero but has other
  // bits; B = 0 and A = 0 are what a missing record reads as, yet the record must still be made.
  // In the duplicates row the last A already reads 6, but the first holds 5, so the file has to be
  // written.
  const std::vector<Case> cases = {
      // One of two records of the name differs: both must end up the same.
      {"duplicate with another value", StoreKind::Int,
       [&] { WriteStore(ints, Ints({{"A", 5}, {"A", 6}})); }, [] { SaveLoad::SetInt("A", 6); }},
      {"new name", StoreKind::Int, [] { SaveLoad::SetInt("A", 5); }, [] { SaveLoad::SetInt("B", 5); }},
      {"name in another case", StoreKind::Int, [] { SaveLoad::SetInt("A", 5); }, [] { SaveLoad::SetInt("a", 5); }},
      {"zero over minus zero", StoreKind::Float, [] { SaveLoad::SetFloat("V", -0.0f); }, [] { SaveLoad::SetFloat("V", 0.0f); }},
      {"damaged file", StoreKind::Int, [&] { WriteText(ints, "not a store file"); }, [] { SaveLoad::SetInt("A", 0); }},
      {"batch with one change", StoreKind::Int, [] { SaveLoad::SetInt("A", 5); }, [] {
         SaveLoad::Batch batch;
         // This Set alone changes nothing; the one after it adds a record, and one change is
         // enough for the file to be written.
         SaveLoad::SetInt("A", 5);
         SaveLoad::SetInt("B", 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveLoad::DeleteAll();
    std::filesystem::remove(Path(StoreKind::Float));
    // The damaged row leaves a copy set aside, which would otherwise stay for the next row.
    // LeftBeside gives bare names, and on this platform the store files lie directly in Temp().
    for (const std::string& aside : LeftBeside(ints)) std::filesystem::remove(folder.Temp() / aside);
    c.prepare();
    // `prepare` must leave a file at the path, or IdentityOf reports a failure.
    const FileIdentity before = IdentityOf(Path(c.kind));
    c.set();
    EXPECT_NE(IdentityOf(Path(c.kind)), before) << "the file was not written";
  }
  // The duplicates case, read back whole: every record took the value.
  WriteStore(ints, Ints({{"A", 5}, {"A", 6}}));
  SaveLoad::SetInt("A", 6);
  EXPECT_EQ(ReadList<SaveLoad::IntList>(ints), Ints({{"A", 6}, {"A", 6}}));
}

// ---- what a writer killed mid-write leaves

// Sets a file's (or a link's own) modification time back by `seconds`.
void Age(const std::filesystem::path& path, int seconds) {
  // utimensat takes the access time first and the modification time second; both are set to the
  // same moment.
  timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  // Without AT_SYMLINK_NOFOLLOW the link's target would be aged and the link itself would still
  // look fresh. A failed assertion here returns from this helper only, not from the test that
  // called it.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// What goes is a regular file, old enough, named after the store's file with .tmp- and six
// lower-case letters or digits added. Each entry that stays breaks one of these conditions: its
// age, its kind, its letters, its length, its separator or the store it belongs to.
TEST_F(SaveLoadTest, TheNextWriteRemovesOnlyStaleTemporaryFilesOfItsOwnPattern) {
  const std::filesystem::path path = Path(StoreKind::Int);
  const std::filesystem::path dir = path.parent_path();
  const std::string name = path.filename().string();
  const std::string victim = folder.Temp() / "victim";
  WriteText(victim, "keep me");
  auto plant = [&](const std::string& entry) {
    WriteText(dir / entry, "half a write");
    // An hour back, where the file written without Age below has just been made.
    Age(dir / entry, 3600);
  };
  plant(name + ".tmp-ab12cd");                           // ours, long dead: removed
  plant(name + ".tmp-zz99zz");                           // ours, long dead: removed
  WriteText(dir / (name + ".tmp-fresh1"), "at work");    // a writer may be busy with it
  // Old and rightly named, but a link: it must be neither removed nor followed to the victim.
  std::filesystem::create_symlink(victim, dir / (name + ".tmp-link00"));
  Age(dir / (name + ".tmp-link00"), 3600);
  std::filesystem::create_directory(dir / (name + ".tmp-dir000"));
  Age(dir / (name + ".tmp-dir000"), 3600);
  plant(name + ".tmp-AB12CD");                           // not our letters
  plant(name + ".tmp-ab12cde");                          // seven letters
  plant(name + ".tmp-ab12c");                            // five
  plant(name + ".tmpxab12cd");
  const std::string flags = std::filesystem::path(Path(StoreKind::Bool)).filename().string();
  plant(flags + ".tmp-ab12cd");                          // another file's: its own write removes it

  // One Set does both, saving the value and clearing the leftovers of its own file.
  SaveLoad::SetInt("Coins", 3);
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 3);
  EXPECT_THAT(LeftBeside(path), ::testing::UnorderedElementsAre(
                                    name + ".tmp-fresh1", name + ".tmp-link00", name + ".tmp-dir000",
                                    name + ".tmp-AB12CD", name + ".tmp-ab12cde", name + ".tmp-ab12c",
                                    name + ".tmpxab12cd"));
  EXPECT_EQ(ReadText(victim), "keep me");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / (name + ".tmp-link00")));
  EXPECT_THAT(LeftBeside(Path(StoreKind::Bool)), ElementsAre(flags + ".tmp-ab12cd"));
  // The flags have no file yet, so this first write of theirs is also the one that clears their
  // leftover.
  SaveLoad::SetBool("GDPR", true);
  EXPECT_THAT(LeftBeside(Path(StoreKind::Bool)), IsEmpty());
}

TEST(SaveLoadUnwritable, MissingFolderSavesNothing) {
  StoreTestFolder folder(PlatformKind::IPhone);
  // The iPhone layout matters: there the file lies inside the data folder, so a missing folder
  // leaves no place for it. On Android the path would be no-such-folderIntData in Temp(), which
  // can be written.
  SetDataFolder(folder.Temp() / "no-such-folder");
  SaveLoad::SetInt("Coins", 5);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr("Cannot write"));
  EXPECT_THAT(LogLines()[0], HasSubstr("Coins not saved"));
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 0);
  // The missing folder is not created by the failed write.
  EXPECT_THAT(folder.Entries(), ElementsAre("files"));
}

TEST(SaveLoadUnwritable, ReadOnlyFolderSavesNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  StoreTestFolder folder(PlatformKind::IPhone);
  // Saved while the folder still allows it, so that there is an old value to survive the failed
  // Set.
  SaveLoad::SetInt("Coins", 5);
  ::chmod(folder.Folder().c_str(), 0555);
  ClearLog();
  // Mode 0555 forbids new entries in the folder, not writing to the file already in it. The Set
  // fails because it needs a temporary file there, and so 5 stays.
  SaveLoad::SetInt("Coins", 6);
  ::chmod(folder.Folder().c_str(), 0755);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr("Coins not saved"));
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 5);
}

// ---- the component's creation step

TEST(SaveLoadLifecycle, FirstComponentIsTheInstanceAndLaterOnesGo) {
  StoreTestFolder folder;
  // The instance is static and outlives a test, so one left over from an earlier test would make
  // `first` below count as a second copy.
  ASSERT_EQ(SaveLoad::instance, nullptr);
  {
    SaveLoad first;
    EXPECT_EQ(first.Created(), SaveLoad::Creation::KeepAcrossScenes);
    EXPECT_EQ(SaveLoad::instance, &first);
    // Calling it again on the instance is harmless: it finds itself there and asks for nothing.
    EXPECT_EQ(first.Created(), SaveLoad::Creation::Nothing);
    SaveLoad second;
    EXPECT_EQ(second.Created(), SaveLoad::Creation::DestroyOwnObject);
    // The second leaves the claim alone. At the end of the block it is destroyed before the first,
    // in reverse order of declaration, and the pointer must be null once both are gone.
    EXPECT_EQ(SaveLoad::instance, &first);
  }
  EXPECT_EQ(SaveLoad::instance, nullptr) << "a destroyed instance leaves no dangling pointer";
}

TEST(SaveLoadLifecycle, SelectsTheReflectionSerialiserOnApplePlatformsOnly) {
  struct Case {
    PlatformKind platform;
    bool sets;
  } cases[] = {
      {PlatformKind::IPhone, true},
      {PlatformKind::OSXDesktop, true},
      {PlatformKind::Android, false},
      {PlatformKind::Other, false},
  };
  for (const Case& c : cases) {
    // The environment belongs to the process, so the variable is cleared in each turn; otherwise
    // the value set for IPhone would still be there when Android is checked.
    StoreTestFolder folder(c.platform);
    ::unsetenv("MONO_REFLECTION_SERIALIZER");
    // Destroyed at the end of the turn, which frees the instance, so the store of the next turn is
    // a first one again.
    SaveLoad store;
    store.Created();
    const char* value = std::getenv("MONO_REFLECTION_SERIALIZER");
    EXPECT_EQ(value != nullptr, c.sets);
    if (value) {
      EXPECT_STREQ(value, "yes");
    }
  }
  ::unsetenv("MONO_REFLECTION_SERIALIZER");
}

}  // namespace
}  // namespace sky::test
