/*
 * Saves shares into a temporary data folder and checks the files, the returned paths and the log.
 * Each Save gets a text, a renderer that may be null and a time, and returns the paths of the text
 * and the picture; an empty path means that part was not saved. A fake renderer stands in for the
 * screen, recording the requested paths and failing when told to. The time is the same constant
 * throughout, so repeated saves compete for the same name.
 */
#include "platform/services/ShareFolder.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/FrameRenderer.h"

namespace sky {
namespace {

// Reads in binary so that line feeds come back unchanged. A file that cannot be opened gives an
// empty string, so comparing with a non-empty text also proves that the file exists.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes a stand-in PNG where it is asked to, or fails on demand.
class FakeRenderer : public FrameRenderer {
 public:
  void DrawFrame(Engine&) override { ++draws; }
  bool SaveScreenshot(const std::string& path) override {
    // Recorded before the failure check, so a failed attempt is listed too and an empty list means
    // the renderer was never asked.
    saved.push_back(path);
    if (fail) return false;
    std::ofstream(path, std::ios::binary) << "\x89PNG fake";
    return true;
  }
  int draws = 0;
  bool fail = false;
  std::vector<std::string> saved;
};

class ShareFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = folder_.path();
    ClearLog();
  }
  ::sky::test::TempFolder folder_{"share"};
  std::filesystem::path data_;
  FakeRenderer renderer_;
  static constexpr std::time_t kNoon = 1700000000;
};

TEST_F(ShareFolderTest, SavesTheTextAndTheScreenshotUnderShares) {
  const std::string text = "I've Scored 57 in #Skyswing \n https://example.invalid/s";
  ShareFolder::Saved saved = ShareFolder(data_).Save(text, &renderer_, kNoon);
  // An empty path would make the path checks below meaningless, so the test stops here if either
  // part was not saved.
  ASSERT_FALSE(saved.text.empty());
  ASSERT_FALSE(saved.picture.empty());
  EXPECT_EQ(saved.text.parent_path(), data_ / "shares");
  EXPECT_EQ(saved.picture.parent_path(), data_ / "shares");
  EXPECT_EQ(saved.text.extension(), ".txt");
  EXPECT_EQ(saved.picture.extension(), ".png");
  EXPECT_EQ(saved.text.stem(), saved.picture.stem()) << "the two files of one share belong together";
  EXPECT_EQ(ReadAll(saved.text), text) << "byte for byte, line feed included";
  EXPECT_EQ(ReadAll(saved.picture).substr(0, 4), "\x89PNG");
  EXPECT_EQ(renderer_.saved, std::vector<std::string>{saved.picture.string()});
}

TEST_F(ShareFolderTest, SharesInTheSameSecondNeverCollide) {
  ShareFolder folder(data_);
  std::set<std::string> stems;
  for (int i = 0; i < 3; ++i) {
    ShareFolder::Saved saved = folder.Save("share " + std::to_string(i), &renderer_, kNoon);
    ASSERT_FALSE(saved.text.empty());
    // The set drops duplicates, so three saves leave three entries only if every stem was
    // different.
    stems.insert(saved.text.stem().string());
    EXPECT_EQ(ReadAll(saved.text), "share " + std::to_string(i));
  }
  EXPECT_EQ(stems.size(), 3u);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(data_ / "shares")) files += e.is_regular_file();
  // Three shares of two files each, a text and a picture, with none overwritten.
  EXPECT_EQ(files, 6);
}

TEST_F(ShareFolderTest, FailedScreenshotStillLeavesTheTextAndTakesNoStemTwice) {
  renderer_.fail = true;
  ShareFolder folder(data_);
  ShareFolder::Saved first = folder.Save("a", &renderer_, kNoon);
  EXPECT_FALSE(first.text.empty());
  EXPECT_TRUE(first.picture.empty());
  renderer_.fail = false;
  ShareFolder::Saved second = folder.Save("b", &renderer_, kNoon);
  // The first share left no picture, yet its stem still counts as taken because its text is there.
  // Reusing it would overwrite "a" with "b".
  EXPECT_NE(first.text.stem(), second.text.stem());
  EXPECT_EQ(ReadAll(first.text), "a");
}

TEST_F(ShareFolderTest, WithoutARendererOnlyTheTextIsSavedAndItSaysSo) {
  ShareFolder::Saved saved = ShareFolder(data_).Save("hello", nullptr, kNoon);
  EXPECT_FALSE(saved.text.empty());
  EXPECT_TRUE(saved.picture.empty());
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find("no picture"), std::string::npos) << LogLines()[0];
}

TEST_F(ShareFolderTest, UnwritableDataFolderLogsAndSavesNothing) {
  // A regular file sits where the data folder should be, so no shares folder can be made beneath
  // it.
  std::ofstream(data_ / "blocked") << "a file where the folder should be";
  ShareFolder::Saved saved = ShareFolder(data_ / "blocked").Save("x", &renderer_, kNoon);
  EXPECT_TRUE(saved.text.empty());
  EXPECT_TRUE(saved.picture.empty());
  EXPECT_TRUE(renderer_.saved.empty());
  EXPECT_EQ(LogLines().size(), 1u);
}

}  // namespace
}  // namespace sky
