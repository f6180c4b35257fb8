// The skyswing-store tool, run as a player or a support script would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "persistence/StoreCodec.h"

namespace sky::test {
namespace {

using ::testing::HasSubstr;

CommandResult Tool(std::vector<std::string> args) {
  args.insert(args.begin(), SKYSWING_STORE_TOOL);
  return RunCommand(args);
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(StoreTool, DumpPrintsTheFixturesJson) {
  SKY_REQUIRE_SHARED();
  for (const char* name : {"int-typical", "string-unicode", "float-specials", "bool-capacity-large"}) {
    CommandResult dump = Tool({"dump", FixturePath(name)});
    EXPECT_EQ(dump.exitCode, 0) << name << ": " << dump.err;
    EXPECT_EQ(dump.out, ReadText(FixturePath(name) + ".json")) << name;
    EXPECT_EQ(dump.err, "");
  }
}

TEST(StoreTool, DumpOfAnUnreadableFileSaysWhyInOneLine) {
  TempFolder dir("store");
  WriteText(dir / "garbage", "not a save file");
  WriteBytes(dir / "empty", {});
  std::filesystem::create_directory(dir / "folder");
  for (const std::string& path : {dir / "garbage", dir / "empty", dir / "folder", dir / "missing"}) {
    CommandResult dump = Tool({"dump", path});
    EXPECT_NE(dump.exitCode, 0) << path;
    EXPECT_EQ(dump.out, "") << path;
    EXPECT_EQ(Lines(dump.err), 1) << dump.err;
    EXPECT_THAT(dump.err, HasSubstr(path));
  }
}

TEST(StoreTool, WriteIsTheReverseOfDump) {
  SKY_REQUIRE_SHARED();
  TempFolder dir("store");
  for (const char* name : {"int-typical", "float-specials", "string-nulls"}) {
    std::string out = dir / name;
    CommandResult write = Tool({"write", FixtureStore(name), FixturePath(name) + ".json", out});
    ASSERT_EQ(write.exitCode, 0) << write.err;
    EXPECT_EQ(ReadBytes(out), ReadBytes(FixturePath(name))) << name;
    EXPECT_FALSE(std::filesystem::exists(out + ".tmp"));
  }
  // A records file for another store is refused and OUT stays as it was.
  std::string out = dir / "int-typical";
  CommandResult wrong = Tool({"write", "bool", FixturePath("int-typical") + ".json", out});
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_EQ(Lines(wrong.err), 1) << wrong.err;
  EXPECT_EQ(ReadBytes(out), ReadBytes(FixturePath("int-typical")));
}

TEST(StoreTool, EditsADataFolderAsTheGameDoes) {
  TempFolder dir("store");
  const std::string data = dir / "files";
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", data});
    return Tool(args);
  };
  EXPECT_EQ(run({"get", "int", "Coins"}).out, "0\n");
  EXPECT_EQ(run({"set", "int", "Coins", "-250"}).exitCode, 0);
  EXPECT_EQ(run({"set", "bool", "GDPR", "true"}).exitCode, 0);
  EXPECT_EQ(run({"set", "string", "Chr", "r12\t3"}).exitCode, 0);
  EXPECT_EQ(run({"set", "float", "Volume", "0.75"}).exitCode, 0);
  EXPECT_EQ(run({"get", "int", "Coins"}).out, "-250\n");
  EXPECT_EQ(run({"get", "string", "Chr"}).out, "r12\t3\n");
  EXPECT_EQ(run({"get", "float", "Volume"}).out, "0.75\n");
  // The files are the game's own, beside the data folder on this platform.
  EXPECT_TRUE(std::filesystem::exists(dir / "filesIntData"));
  EXPECT_EQ(run({"list"}).out,
            "int\t\"Coins\"\t-250\nbool\t\"GDPR\"\ttrue\nstring\t\"Chr\"\t\"r12\\t3\"\nfloat\t\"Volume\"\t0.75\n");
  EXPECT_EQ(run({"list", "bool"}).out, "bool\t\"GDPR\"\ttrue\n");
  // A name the game never uses gets a note: most likely a typo.
  CommandResult typo = run({"set", "int", "coins", "1"});
  EXPECT_EQ(typo.exitCode, 0);
  EXPECT_THAT(typo.err, HasSubstr("no int named \"coins\""));
  EXPECT_EQ(run({"delete-all"}).exitCode, 0);
  EXPECT_EQ(run({"get", "int", "Coins"}).out, "0\n");
  EXPECT_EQ(run({"list"}).out, "float\t\"Volume\"\t0.75\n");
}

TEST(StoreTool, ReportsWhatItCouldNotDo) {
  TempFolder dir("store");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{}, 2},
      {{"frobnicate"}, 2},
      {{"get", "long", "Coins"}, 2},
      {{"set", "int", "Coins", "12abc"}, 2},
      {{"set", "int", "Coins", "2147483648"}, 2},
      {{"set", "bool", "GDPR", "yes"}, 2},
      {{"set", "float", "Volume", "loud"}, 2},
      {{"dump"}, 2},
      {{"write", "int", dir / "missing.json", dir / "out"}, 1},
      // The data folder's parent does not exist: nothing can be saved.
      {{"--data-dir", dir / "no/such/files", "set", "int", "Coins", "5"}, 1},
  };
  for (const Case& c : cases) {
    CommandResult result = Tool(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << ::testing::PrintToString(c.args) << result.err;
    EXPECT_THAT(result.err, HasSubstr("skyswing-store:"));
  }
}

// The cases of the issue that found the store's faults, through the tool.
TEST(StoreTool, WhatTheToolStoresItReadsBack) {
  TempFolder dir("store");
  const std::string folder = dir / "files";
  auto tool = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", folder});
    return Tool(args);
  };
  // Nine texts of 120 KB: a store of more than a megabyte.
  const std::string big(120'000, 'x');
  for (int i = 0; i < 9; ++i) ASSERT_EQ(tool({"set", "string", "big" + std::to_string(i), big}).exitCode, 0);
  CommandResult get = tool({"get", "string", "big0"});
  EXPECT_EQ(get.out, big + "\n");
  EXPECT_EQ(tool({"set", "string", "Chr", "r1"}).exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(folder + "StringData.damaged"));
  // Bytes that are not UTF-8 are stored as U+FFFD, and said so.
  CommandResult set = tool({"set", "string", "k", "a\xFF" "b"});
  EXPECT_EQ(set.exitCode, 0) << set.err;
  EXPECT_THAT(set.err, HasSubstr("U+FFFD"));
  EXPECT_EQ(tool({"get", "string", "k"}).out, "a\xEF\xBF\xBD" "b\n");
  // A records file with signs and decimals too small for a float.
  WriteText(dir / "floats.json", R"([{"Name":"a","Val":+1.5},{"Name":"b","Val":1e-50}])");
  CommandResult write = Tool({"write", "float", dir / "floats.json", dir / "floats.bin"});
  EXPECT_EQ(write.exitCode, 0) << write.err;
}

TEST(StoreTool, HelpNamesEveryCommand) {
  CommandResult help = Tool({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* command : {"dump FILE", "write STORE JSON OUT", "list [STORE]", "get STORE NAME",
                              "set STORE NAME VALUE", "delete-all", "--data-dir"}) {
    EXPECT_THAT(help.out, HasSubstr(command));
  }
}

}  // namespace
}  // namespace sky::test
