/*
 * Plays a looping demonstration in which Script sets the pace and OnFrame does the moving. Script
 * waits in game time, switches the hands, hint and web picture, and writes speed; OnFrame turns
 * speed into drift and line width on each frame. OnSceneStart has to find the character before it
 * starts Script, because Linked and Shoot go through ThePlayer. The last step reloads the scene,
 * which begins the cycle again.
 */
#include "tutorial/Tutor.h"

#include "persistence/SaveLoad.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "play/ThePlayer.h"
#include "text/ArabicShaper.h"

namespace sky {

void Tutor::Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void Tutor::OnSceneStart() {
  // Written only when it changes: every write waits for the disk, and this
  // one would come at every loop of the tutorial.
  if (SaveLoad::GetInt("Traning") != 1) SaveLoad::SetInt("Traning", 1);
  LineRenderer& line = Require(TutorWebLine, "TutorWebLine");
  line.sortingLayer = "Default";
  line.sortingOrder = 4;
  line.startWidth = 0;
  line.endWidth = 0;
  Show(Hand2, false);
  Show(Hand1, true);
  GameObject* character = engine().FindWithTag("Player");
  // The sky:: is needed because the member ThePlayer hides the class of the same name here. A
  // value from the scene file is replaced even when no character is found.
  ThePlayer = character ? character->GetComponent<sky::ThePlayer>() : nullptr;
  Require(ThePlayer, "the character (tag Player)");
  StartRoutine(Script());
}

void Tutor::OnFrame() {
  if (!ThePlayer) return;
  Transform& character = ThePlayer->transform();
  Vec3 at = character.position();
  if (WebTutor) WebTutor->transform().SetPosition(at);
  if (TutorWebLine) TutorWebLine->SetPosition(0, at + kHand);
  float dt = engine().time().deltaTime();
  // Speed 0 takes neither branch, so before the first link the character stays put and the line
  // keeps its zero width.
  if (speed >= 1) {
    if (TutorWebLine) TutorWebLine->startWidth = TutorWebLine->endWidth = 0.1f;
    character.Translate(kRise * dt);
  } else if (speed < 0) {
    if (TutorWebLine) TutorWebLine->startWidth = TutorWebLine->endWidth = 0;
    character.Translate(kSink * dt);
  }
}

void Tutor::Hint(std::string_view english, std::string_view arabic) {
  Text& how = Require(How, "How (the hint text)");
  // Read each time: the language may have changed since the last hint.
  if (SaveLoad::GetInt("IsArabic") == 1) how.text = ArabicShaper::Shape(arabic, true, true);
  else how.text = std::string(english);
}

void Tutor::HintHold() { Hint("touch and hold to Link", "ضغط مستمر لإطلاق الحبل"); }
void Tutor::HintRelease() { Hint("release", "رفع الأصبع"); }

void Tutor::Linked(bool linked) { Require(ThePlayer->Anim, "Animator on the character").SetBool("Linked", linked); }

void Tutor::Shoot(Vec3 anchor) {
  // Only the far end is set here. The line stays at zero width until Script sets speed to 1.
  Require(TutorWebLine, "TutorWebLine").SetPosition(1, anchor);
  Show(WebTutor, true);
  Require(ThePlayer->Anim, "Animator on the character").SetTrigger("Shooting");
}

Routine Tutor::Script() {
  Time& time = engine().time();
  // Set twice: the run manager's opening puts normal speed back at the same start.
  time.SetTimeScale(kTimeScale);
  co_await WaitSeconds{1};
  time.SetTimeScale(kTimeScale);
  Show(Hand1, false);
  Show(Hand2, true);
  HintHold();
  co_await WaitSeconds{1};
  Show(WebTutor, true);
  co_await WaitSeconds{0.4f};
  Shoot(kFirstAnchor);
  co_await WaitSeconds{0.1f};
  Show(WebTutor, false);
  co_await WaitSeconds{0.2f};
  Linked(true);
  Require(Score, "Score").text = "1";
  speed = 1;
  // At time scale 0.9 these 3 s last about 3.3 s of real time and carry the character 3.9 units
  // forward and 3 up.
  co_await WaitSeconds{3};
  Linked(false);
  speed = -1;
  Show(Hand2, false);
  Show(Hand1, true);
  HintRelease();
  co_await WaitSeconds{4};
  // Speed is still -1, so the character goes on sinking during the 0.1 s between this shot and its
  // link.
  Shoot(kSecondAnchor);
  co_await WaitSeconds{0.1f};
  Show(WebTutor, false);
  Linked(true);
  Require(Score, "Score").text = "2";
  speed = 1;
  Show(Hand2, true);
  Show(Hand1, false);
  HintHold();
  co_await WaitSeconds{3};
  Linked(false);
  speed = -1;
  Show(Hand2, false);
  Show(Hand1, true);
  HintRelease();
  co_await WaitSeconds{3};
  engine().LoadScene(engine().activeSceneName());
}

}  // namespace sky
