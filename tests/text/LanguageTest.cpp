/*
 * Checks how scene objects follow the stored "IsArabic" flag and how labels get shaped for
 * display. A test writes a small JSON scene into a temporary folder, loads it into a real engine,
 * and then reads object states, label texts or the log. The flag has to be stored before the scene
 * is loaded, because the variants are picked as the scene comes up. The log is shared by the whole
 * process and compared line for line, so it is cleared before each test.
 */
#include <gmock/gmock.h>

#include "TempFolder.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "persistence/PersistenceTypes.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "platform/services/Platform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "text/ArabicFix.h"
#include "text/LangugeFix.h"
#include "text/TextFix.h"
#include "text/TextTypes.h"

namespace sky {
namespace {

using ::testing::ElementsAre;

// A scene of language-dependent objects over a fresh data folder.
class Language : public ::testing::Test {
 protected:
  // The folders come first because opening an output file does not create them. Pointing the data
  // folder at the temporary one keeps the flag a test stores away from other saves. The types are
  // registered before a scene can name them.
  void SetUp() override {
    SetLogSink(LogSink::None);
    ClearLog();
    root_ = folder_.path();
    std::filesystem::create_directories(root_ / "assets" / "scenes");
    std::filesystem::create_directories(root_ / "data");
    SetDataFolder((root_ / "data").string());
    RegisterPlatformTypes(registry_);
    RegisterPersistenceTypes(registry_);
    RegisterTextTypes(registry_);
    engine_ = std::make_unique<Engine>(registry_, root_ / "assets");
  }
  void TearDown() override {
    engine_.reset();
  }
  // The stream is a temporary, so the file is flushed and closed at the end of that statement,
  // before the engine reads it. A second call in one test overwrites the same file. Callers see
  // the scene after its first frame.
  void Load(const std::string& json) {
    std::ofstream(root_ / "assets" / "scenes" / "L.json") << json;
    engine_->LoadSceneNow("L");
    engine_->Frame(0.02f);
  }
  // Finds children and inactive objects too, which the tests rely on. The engine keeps ownership,
  // so fetch the pointer again after a load or a destroy. Callers use the result unchecked and
  // must name an object that exists.
  GameObject* Named(const std::string& name) const {
    for (auto& o : engine_->objects())
      if (o->name() == name) return o.get();
    return nullptr;
  }
  bool Shown(const std::string& name) const { return Named(name)->activeSelf(); }

  TypeRegistry registry_;
  ::sky::test::TempFolder folder_{"lang"};
  std::filesystem::path root_;
  std::unique_ptr<Engine> engine_;
};

// Covers both ways of pairing variants: LangugeFix switches its own children "Ar" and "Eng" and
// moves "Icon", while EnglishArabicChanger sits on the Arabic object and names its English
// partner.
constexpr const char* kPairs = R"({"objects": [
  {"name": "Title", "components": [{"type": "LangugeFix", "LangugeShifter1": "Icon",
     "EngPos1": [-3, 0], "ArPos1": [3, 0]}],
   "children": [{"name": "Ar"}, {"name": "Eng"}]},
  {"name": "Icon"},
  {"name": "PlayEn"},
  {"name": "PlayAr", "components": [{"type": "EnglishArabicChanger", "EnglishShange": "PlayEn"}]}]})";

TEST_F(Language, TheStoredFlagPicksTheVariantsAndPlaces) {
  struct Case {
    int flag;
    bool arabic;
  };
  // The value 2 shows that only 1 means Arabic, not just any non-zero number: it leaves "Eng"
  // shown and "Icon" at x = -3, as 0 does.
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    SaveLoad::SetInt("IsArabic", c.flag);
    Load(kPairs);
    EXPECT_EQ(Shown("Ar"), c.arabic) << c.flag;
    EXPECT_EQ(Shown("Eng"), !c.arabic) << c.flag;
    EXPECT_EQ(Shown("PlayAr"), c.arabic) << c.flag;
    EXPECT_EQ(Shown("PlayEn"), !c.arabic) << c.flag;
    EXPECT_FLOAT_EQ(Named("Icon")->transform().localPosition().x, c.arabic ? 3 : -3) << c.flag;
  }
}

TEST_F(Language, WithoutTxtFixOnlyTheShiftersMove) {
  SaveLoad::SetInt("IsArabic", 1);
  // "Ar" starts hidden and "Eng" shown, the reverse of what the Arabic flag would give, so finding
  // them unchanged proves that no switch took place. "Knob" still moves, to y = 2 from ArPos2.
  Load(R"({"objects": [
    {"name": "Box", "components": [{"type": "LangugeFix", "TxtFix": false, "LangugeShifter2": "Box/Knob",
       "EngPos2": [0, 1], "ArPos2": [0, 2]}],
     "children": [{"name": "Ar", "active": false}, {"name": "Eng"}, {"name": "Knob"}]}]})");
  auto* fix = Named("Box")->GetComponent<LangugeFix>();
  EXPECT_EQ(fix->Ar, nullptr) << "no children are looked up";
  EXPECT_FALSE(Shown("Ar"));
  EXPECT_TRUE(Shown("Eng"));
  EXPECT_FLOAT_EQ(Named("Knob")->transform().localPosition().y, 2);
}

TEST_F(Language, AMissingArChildIsAMissingObjectAndSwitchesNothing) {
  SaveLoad::SetInt("IsArabic", 1);
  Load(R"({"objects": [
    {"name": "Box", "components": [{"type": "LangugeFix", "LangugeShifter1": "Knob", "ArPos1": [5, 5]}],
     "children": [{"name": "Eng"}]},
    {"name": "Knob"}]})");
  // The flag asks for Arabic, yet "Eng" stays on and "Knob" stays at 0 instead of 5: the failed
  // lookup ends the work before anything is switched or moved.
  EXPECT_TRUE(Shown("Eng"));
  EXPECT_FLOAT_EQ(Named("Knob")->transform().localPosition().x, 0);
  EXPECT_THAT(LogLines(), ElementsAre("Box LangugeFix OnCreate: missing object: child \"Ar\" of Box"));
}

TEST_F(Language, TextFixShapesItsLabelAtSceneStart) {
  Load(R"({"objects": [
    {"name": "Label", "components": [{"type": "Text", "text": "اختر"}, {"type": "TextFix"}]},
    {"name": "Bare", "components": [{"type": "TextFix"}]}]})");
  auto* label = Named("Label")->GetComponent<Text>();
  EXPECT_EQ(label->text, ArabicFix::Fix("اختر"));
  // Guards the comparison above, which would also hold if Fix returned its input as it was.
  EXPECT_NE(label->text, "اختر");
  EXPECT_EQ(Named("Bare")->GetComponent<TextFix>()->ArabicText, nullptr) << "no text: nothing to do";
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(Language, TextFixFixLogsBeforeAndAfter) {
  Load(R"({"objects": [{"name": "Label", "components": [{"type": "Text", "text": "لعب 3"}, {"type": "TextFix"}]}]})");
  auto* fix = Named("Label")->GetComponent<TextFix>();
  auto* text = Named("Label")->GetComponent<Text>();
  // Scene start has already shaped the label, so the raw text is put back to give Fix a known
  // input.
  text->text = "لعب 3";
  fix->Fix(text);
  fix->Fix(nullptr);
  // A call with a text logs two lines, the raw and the shaped one; a null call logs only the bare
  // prefix, which makes three.
  EXPECT_THAT(LogLines(), ElementsAre("texttt outلعب 3", "text in" + ArabicFix::Fix("لعب 3"), "texttt out"));
  EXPECT_NE(text->text.find("\xD9\xA3"), std::string::npos) << "the digit comes out as an Eastern Arabic three";
}

// A control may run TextFix.Fix on a label of its choosing: the binding's
// argument is the path of the label's object.
TEST_F(Language, TextFixFixCanBeBoundToAControl) {
  Load(R"({"objects": [
    {"name": "Fixer", "components": [{"type": "TextFix"}]},
    {"name": "Label", "components": [{"type": "Text", "text": "لعب 3"}]},
    {"name": "Press", "components": [{"type": "Button",
       "onClick": {"object": "Fixer", "component": "TextFix", "op": "Fix", "arg": "Label"}}]},
    {"name": "PressNothing", "components": [{"type": "Button",
       "onClick": {"object": "Fixer", "component": "TextFix", "op": "Fix"}}]}]})");
  ClearLog();
  Named("Press")->GetComponent<Button>()->onClick.Call(*engine_);
  EXPECT_EQ(Named("Label")->GetComponent<Text>()->text, ArabicFix::Fix("لعب 3"));
  Named("PressNothing")->GetComponent<Button>()->onClick.Call(*engine_);
  // Once the label's object is gone, the control passes no text.
  engine_->Destroy(*Named("Label"));
  engine_->Frame(0.02f);
  Named("Press")->GetComponent<Button>()->onClick.Call(*engine_);
  // Four lines from three presses: two for the label, then one each for the binding without an
  // argument and the one whose label is gone.
  EXPECT_THAT(LogLines(), ElementsAre("texttt outلعب 3", "text in" + ArabicFix::Fix("لعب 3"), "texttt out",
                                      "texttt out"));
}

TEST_F(Language, ABoundTextFixNeedsAnObjectWithAText) {
  // Each arg is pasted into the scene as raw JSON, so the strings carry their own quotes and 3
  // stays a number. The bad argument must be refused at load, not when the control is pressed.
  struct Case {
    const char* arg;
    const char* message;
  } cases[] = {
      {R"("Empty")", "object \"Empty\" has no Text for the argument"},
      {R"("Nowhere")", "Nowhere"},
      {"3", "path of an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    std::ofstream(root_ / "assets" / "scenes" / "Bad.json") << std::string(R"({"objects": [
      {"name": "Fixer", "components": [{"type": "TextFix"}]},
      {"name": "Empty"},
      {"name": "Press", "components": [{"type": "Button",
         "onClick": {"object": "Fixer", "component": "TextFix", "op": "Fix", "arg": )") + c.arg + "}}]}]}";
    try {
      engine_->LoadSceneNow("Bad");
      // Reached only if the load did not throw. It records the failure and lets the remaining rows
      // run.
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
    }
  }
}

}  // namespace
}  // namespace sky
