/*
 * Drives the home scene for tests. The constructor points the store at an empty folder, Open
 * builds a runner on it and runs the first frame, and presses, keys and frames then move the scene
 * on. Values a test wants the start to find must be stored between construction and Open. Opening
 * again replaces the runner but keeps the folder, so it acts as a later launch.
 */
#include "HomeRun.h"

#include <stdexcept>

#include "game/GameTypes.h"
#include "home/GiftDate.h"
#include "platform/core/Log.h"
#include "platform/services/Platform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/AdsManger.h"

namespace sky::test {

LocalSeconds Noon() {
  using namespace std::chrono;
  return local_days{year{2026} / June / 15} + hours{12};
}

std::string GiftText(LocalSeconds when) { return WriteGiftDate(when); }

HomeRun::HomeRun() {
  SetLogSink(LogSink::None);
  ClearLog();
  data_ = root_.path() / "files";
  std::filesystem::create_directories(data_);
  SetDataFolder(data_.string());
  RegisterGameTypes(registry_);
}

HomeRun::~HomeRun() {
  // Reset by hand so that the scene is torn down while the test clock still holds; left to the
  // member's own destruction, it would go after ClearLocalNow.
  runner_.reset();
  ClearLocalNow();
}

void HomeRun::Open(LocalSeconds now) {
  RunOptions options;
  options.scene = "Home";
  options.width = 1920;
  options.height = 1080;
  options.assets = std::string(SKYSWING_SOURCE_DIR) + "/assets";
  options.dataDir = data_.string();
  options.ads.loadDelay = adLoadDelay;
  runner_ = std::make_unique<HeadlessRunner>(registry_, std::move(options));
  auto audio = std::make_unique<RecordingAudio>();
  // The engine takes ownership below, so this plain pointer is good until the next Open replaces
  // the runner.
  audio_ = audio.get();
  audio_->volume = startVolume;
  engine().SetAudio(std::move(audio));
  if (withAds) {
    engine().CreateObject("AdsManger").AddComponent<AdsManger>();
    Require(AdsManger::instance, "ads facade").Init();
  }
  SetLocalNow(now);
  runner_->Start();
  Frames(1);
}

void HomeRun::Frames(int n) { runner_->RunFrames(n); }

void HomeRun::Press(std::string_view path) {
  const UiRect r = Require(At(path).GetComponent<RectTransform>(), "RectTransform").ScreenRect();
  const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  engine().input().FingerDown(0, centre);
  Frames(1);
  engine().input().FingerUp(0, centre);
  Frames(1);
}

void HomeRun::BackKey() {
  engine().input().BackKey();
  Frames(1);
}

HomeManger& HomeRun::home() { return Require(At("Manger").GetComponent<HomeManger>(), "HomeManger"); }

charcterSelector& HomeRun::selector() {
  return Require(At("Canvas/CharacterPanel").GetComponent<charcterSelector>(), "charcterSelector");
}

GameObject& HomeRun::At(std::string_view path) {
  for (const auto& o : engine().objects())
    if (!o->destroyed() && o->Path() == path) return *o;
  throw std::runtime_error("no object " + std::string(path));
}

std::string HomeRun::TextAt(std::string_view path) {
  return Require(At(path).GetComponent<Text>(), "Text").text;
}

std::string HomeRun::LabelAt(std::string_view path) {
  const std::string base(path);
  // Asks activeSelf and not activeInHierarchy, so a label can be read while the panel around it is
  // hidden.
  return At(base + "/Eng").activeSelf() ? TextAt(base + "/Eng") : TextAt(base + "/Ar");
}

}  // namespace sky::test
