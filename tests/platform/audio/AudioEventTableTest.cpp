/*
 * Checks how a JSON object of named audio events becomes a table that is searched by name and read
 * by index. Entries are judged one by one: a bad one costs a log line and leaves its neighbours
 * alone, while an unusable root or file gives an empty table and a single line. The log is shared
 * by all tests, so it is cleared before lines are counted.
 */
#include "platform/audio/AudioEventTable.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace sky {
namespace {

using nlohmann::json;

struct TableCase {
  // Also used as the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* events;  // the "events" object
  // Independent of the line count: an entry without a file is dropped, but one with volume 3 logs
  // a line and still loads.
  int loaded;          // events that made it into the table
  int logLines;        // one per bad entry
};

class AudioEventTableCases : public ::testing::TestWithParam<TableCase> {};

TEST_P(AudioEventTableCases, BadEntriesLogOneLineEachAndTheRestLoad) {
  const TableCase& c = GetParam();
  ClearLog();
  // The second argument only labels the log lines, which the loop below relies on; no file is
  // read.
  AudioEventTable table = AudioEventTable::FromJson(json{{"events", json::parse(c.events)}}, "events.json");
  EXPECT_EQ(table.size(), c.loaded);
  EXPECT_EQ(static_cast<int>(LogLines().size()), c.logLines);
  for (const auto& line : LogLines()) EXPECT_NE(line.find("events.json"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AudioEventTableCases,
    ::testing::Values(
        TableCase{"Good", R"({"A": {"file": "a.wav"}, "B": {"file": "b.ogg", "volume": 0.5, "loop": true}})", 2, 0},
        TableCase{"NoFile", R"({"A": {"volume": 0.5}, "B": {"file": "b.wav"}})", 1, 1},
        TableCase{"EmptyFile", R"({"A": {"file": ""}})", 0, 1},
        TableCase{"NotAnObject", R"({"A": "a.wav", "B": {"file": "b.wav"}})", 1, 1},
        TableCase{"VolumeTooHigh", R"({"A": {"file": "a.wav", "volume": 3}})", 1, 1},
        TableCase{"VolumeNotANumber", R"({"A": {"file": "a.wav", "volume": "loud"}})", 1, 1},
        TableCase{"LoopNotABool", R"({"A": {"file": "a.wav", "loop": 1}})", 1, 1},
        TableCase{"GroupNotAText", R"({"A": {"file": "a.wav", "group": 2}})", 1, 1}),
    [](const auto& info) { return info.param.name; });

TEST(AudioEventTable, ReadsFileVolumeAndLoopWithDefaults) {
  AudioEventTable table = AudioEventTable::FromJson(
      json::parse(R"({"events": {"Fx/Hit": {"file": "hit.wav"},
                                 "GameMusic": {"file": "m.ogg", "volume": 0.25, "loop": true, "group": "music"},
                                 "Loud": {"file": "l.wav", "volume": -1}}})"),
      "t");
  int hit = table.IndexOf("Fx/Hit"), music = table.IndexOf("GameMusic"), loud = table.IndexOf("Loud");
  // IndexOf gives -1 for an unknown name, so the indexes are checked before they are used on the
  // table.
  ASSERT_GE(hit, 0);
  ASSERT_GE(music, 0);
  ASSERT_GE(loud, 0);
  EXPECT_EQ(table[hit].file, "hit.wav");
  EXPECT_FLOAT_EQ(table[hit].volume, 1);
  EXPECT_FALSE(table[hit].loop);
  EXPECT_FLOAT_EQ(table[music].volume, 0.25f);
  EXPECT_TRUE(table[music].loop);
  EXPECT_EQ(table[music].group, "music");
  EXPECT_EQ(table[hit].group, "");
  // The volume of -1 is raised to 0 and the entry is kept.
  EXPECT_FLOAT_EQ(table[loud].volume, 0);
  EXPECT_EQ(table.IndexOf("fx/hit"), -1) << "names are exact texts";
}

TEST(AudioEventTable, MissingOrMalformedFileGivesAnEmptyTableAndOneLine) {
  // Three ways to have no events: a root that is no object, "events" of the wrong kind, and no
  // "events" at all.
  for (const json& root : {json::parse("[1, 2]"), json::parse(R"({"events": []})"), json::parse("{}")}) {
    ClearLog();
    EXPECT_EQ(AudioEventTable::FromJson(root, "t").size(), 0);
    EXPECT_EQ(LogLines().size(), 1u) << root.dump();
  }
  ClearLog();
  EXPECT_EQ(AudioEventTable::Load("/nonexistent/events.json").size(), 0);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find("/nonexistent/events.json"), std::string::npos);
}

}  // namespace
}  // namespace sky
