#include "play/ThePlayer.h"

#include "challenges/DailyChalenge.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/random/Random.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "play/LinkCheck.h"
#include "play/TowerScript.h"
#include "play/WebCurve.h"
#include "run/Manger.h"

namespace sky {
namespace {

// The shot goes up and forward at 45 degrees.
constexpr Vec2 kShotDirection{0.70710678f, 0.70710678f};
// The top-right corner where the pause button sits: a touch that begins
// beyond both fractions does not shoot.
constexpr float kPauseCorner = 0.88f;
// Push of every release, a force over one physics step.
constexpr Vec2 kReleasePush{100, 0};

struct CityColours {
  Color tint, webStart, webEnd;
};

}  // namespace

// --- references ---

sky::Body& ThePlayer::body() const { return Require(Body, "Body on the character"); }
Animator& ThePlayer::anim() const { return Require(Anim, "Animator on the character"); }
LineRenderer& ThePlayer::webLine() const { return Require(WebLine, "WebLine of the character"); }

void ThePlayer::DisableOwnShape() {
  if (auto* shape = gameObject().GetComponent<BoxShape>()) shape->SetEnabled(false);
}

// --- creation and scene start ---

void ThePlayer::OnCreate() {
  AllHit.reserve(16);
  engine().audio().Post("Fx/Fall", AudioAction::Stop);
  MangerOpj = engine().Find("Manger");
  if (MangerOpj) Manger = MangerOpj->GetComponent<sky::Manger>();
  Anim = gameObject().GetComponent<Animator>();
  Body = gameObject().GetComponent<sky::Body>();
  LineRenderer& line = webLine();
  line.sortingLayer = "Default";
  line.sortingOrder = 4;
  line.startWidth = 0;
  line.endWidth = 0;
  if (engine().activeSceneName() == "Tranning") {
    Tranning = true;
  } else {
    Stick1 = &Require(engine().Find("Stick1"), "Stick1");
    Stick2 = &Require(engine().Find("Stick2"), "Stick2");
    Stick1Anim = Stick1->GetComponent<Animator>();
    Stick2Anim = Stick2->GetComponent<Animator>();
  }
}

void ThePlayer::OnSceneStart() {
  // The desktop build reads the mouse; phones and the headless runner read touches.
  OnMobile = engine().input().mode() != InputMode::Mouse;
  if (!Tranning) {
    GameObject* catalogue = engine().Find("DailyChalenge");
    DailyChalenge = catalogue ? catalogue->GetComponent<sky::DailyChalenge>() : nullptr;
  }
  Width = static_cast<float>(engine().input().screenWidth());
  height = static_cast<float>(engine().input().screenHeight());
  FirstTuch = false;
  ApplyCityColours(Require(Manger, "Manger (run manager)").CityChanger);
}

void ThePlayer::ApplyCityColours(int city) {
  CityColours colours;
  if (city == 2) {
    colours = {Color::FromBytes(255, 208, 137), Color::FromBytes(255, 218, 186), Color::FromBytes(255, 243, 233)};
  } else if (city == 3) {
    colours = {Color::FromBytes(161, 189, 210), Color::FromBytes(127, 181, 219), Color::FromBytes(132, 169, 197)};
  } else {
    return;  // the template's own colours
  }
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->color = colours.tint;
  webLine().startColor = colours.webStart;
  webLine().endColor = colours.webEnd;
}

// --- the frame ---

void ThePlayer::OnFrame() {
  ReadInput();
  CurveStep();
  RetractOrFallTest();
  // Input and drawing go on while dead, paused, slowed or in the tutorial;
  // only the actions stop.
  if (Dead || Tranning || engine().time().timeScale() != 1.0f) return;
  ActionStep();
}

void ThePlayer::ReadInput() {
  const Input& input = engine().input();
  if (OnMobile) {
    if (input.touchCount() == 0) {
      Mouse1 = Mouse2 = Mouse3 = false;
      return;
    }
    touch = input.GetTouch(0);
    switch (touch.phase) {
      case TouchPhase::Began: Mouse1 = true, Mouse2 = false, Mouse3 = false; break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Mouse1 = false, Mouse2 = true, Mouse3 = false; break;
      case TouchPhase::Ended: Mouse1 = false, Mouse2 = false, Mouse3 = true; break;
      default: Log("DEFAULT ", TouchPhaseName(touch.phase)); break;  // the flags stay as they were
    }
    return;
  }
  if (input.GetMouseButtonDown()) Mouse1 = true, Mouse2 = false, Mouse3 = false;
  else if (input.GetMouseButton()) Mouse1 = false, Mouse2 = true, Mouse3 = false;
  else if (input.GetMouseButtonUp()) Mouse1 = false, Mouse2 = false, Mouse3 = true;
  else if (Mouse1 || Mouse2 || Mouse3) Mouse1 = Mouse2 = Mouse3 = false;
}

void ThePlayer::DrawWeb(Vec3 start) {
  LineRenderer* line = WebLine;
  for (int i = 0; i < WebCurve::kPoints; ++i) {
    t = WebCurve::SampleParameter(i);
    pos = WebCurve::Point(start, p1, p2, t);
    if (line) line->SetPosition(i, pos);
    if (i == 0) LinePos1 = pos;
    if (i == WebCurve::kPoints - 1) LinePos2 = pos;
  }
}

void ThePlayer::CurveStep() {
  Vec3 c = transform().position();
  curve = WebCurve::Bend(c, HitPoint, Maxlong);
  MidPoint = WebCurve::BentMiddle(c, HitPoint, curve);
  p0 = c + Adds;
  p2 = HitPoint;
  if (CurveTime <= 1) CurveTime += 0.1f;
  Vec3 straight = (p0 + p2) * 0.5f;
  p1 = AddTheCurve = Lerp(straight, MidPoint, linked ? CurveTime : 0.0f);
  DrawWeb(p0);
  LineLength = Distance(LinePos1, LinePos2);
  if (linked) {
    p3 = p0;
    Lower = c.y <= HitPoint.y;
  }
}

void ThePlayer::RetractOrFallTest() {
  if (LineLength > 0 && !linked && !WebDone) {
    Vec3 c = transform().position();
    curve = WebCurve::Bend(c, HitPoint, Maxlong);
    MidPoint = WebCurve::BentMiddle(c, HitPoint, curve);
    p0 = c + Adds;
    p2 = HitPoint;
    p1 = (p3 + HitPoint) * 0.5f;
    DrawWeb(p3);
    if (TT <= 1) {
      TT += 0.2f;
      HitPoint = Lerp(HitPoint, p3, TT);
    } else {
      webLine().startWidth = 0;
      webLine().endWidth = 0;
      p3 = p0;
      HitPoint = p0;
    }
    return;
  }
  if (!Dead && transform().position().y < kFallLimit) Killed();
}

void ThePlayer::ActionStep() {
  if (Mouse1) Shoot();
  else if (Mouse2 && Lower && !ClickOnPause) Hold();
  else if (Mouse3 && !ClickOnPause) Release();
  else if (linked && !Lower) AutoRelease();
}

// --- actions ---

void ThePlayer::Shoot() {
  ClickOnPause = false;
  Vec2 pointer = engine().input().mousePosition();
  TheX = pointer.x / Width;
  TheY = pointer.y / height;
  if (TheY > kPauseCorner && TheX > kPauseCorner) {
    ClickOnPause = true;
    return;
  }
  Log("TheX ", TheX, " TheY ", TheY);
  Speed = MaxSpeed * Defeculty;
  anim().SetTrigger("Shooting");
  TT = 0;
  CurveTime = 0;
  p3 = p0;
  linked = false;

  Vec2 origin = transform().position().xy();
  engine().physics().RayCastAll(origin, kShotDirection, Maxlong, AllHit);
  for (const RayHit& hit : AllHit) {
    // The ray starts inside the character's own shape; trigger zones are not towers.
    if (linked || hit.object().GetComponent<ThePlayer>() || hit.shape->isTrigger) continue;
    Link(hit);
  }
}

void ThePlayer::Link(const RayHit& hit) {
  engine().audio().Post("Fx/Linked", AudioAction::Play);
  sky::Body& b = body();
  b.SetVelocity({b.velocity().x, 0});
  linked = true;
  Tower = hit.object().GetComponent<TowerScript>();
  StartRoutine(ChalengeCheck(hit, Tower));
  PosV2 = transform().position().xy();
  Dir = (hit.point - PosV2).Normalized();
  bool second = engine().random().Range(1, 2) == 2;
  GameObject& stick = Require(second ? Stick2 : Stick1, second ? "Stick2" : "Stick1");
  stick.transform().SetPosition({hit.point.x, hit.point.y, 0});
  Require(second ? Stick2Anim : Stick1Anim, "Animator on the stick").SetTrigger("Linked");
  // The other mark still sits where the web held before: it fades, so only
  // the ledge the web holds now is marked.
  if (Animator* other = second ? Stick1Anim : Stick2Anim) other->SetTrigger("Fade");
  // A puff of threads where the web sticks; its own random numbers.
  if (auto* puff = stick.GetComponent<ParticleEffect>()) puff->Play();
  HitPoint = {hit.point.x, hit.point.y, 0};
  // The web shows from the frame of the shot, straight to the hit point: a
  // quick tap that never holds would otherwise link with no web drawn. The
  // frame's curve step has run already, so the line is laid again here.
  p2 = HitPoint;
  p1 = (p0 + p2) * 0.5f;
  DrawWeb(p0);
  webLine().startWidth = 0.05f;
  webLine().endWidth = 0.1f;
}

Routine ThePlayer::ChalengeCheck(RayHit hit, TowerScript* tower) {
  co_await WaitEndOfFrame{};
  LinkCheck(hit, tower, *this);
}

void ThePlayer::Hold() {
  webLine().startWidth = 0.05f;
  webLine().endWidth = 0.1f;
  if (linked) {
    anim().SetBool("Linked", true);
    body().SetGravityScale(0);
    return;
  }
  engine().audio().Post("Fx/NotLinked", AudioAction::Play);
  Log("Key With Not Linked");
  HitPoint = p2 = WebCurve::FullShotEnd(transform().position(), Maxlong);
  Killed();
  anim().SetBool("Linked", false);
}

void ThePlayer::Release() {
  if (linked) {
    anim().SetBool("Linked", false);
    engine().audio().Post("Fx/Release", AudioAction::Play);
    engine().audio().Post("Fx/Woohoo", AudioAction::Play);
    body().AddForce(kReleasePush);
    linked = false;
    FirstTuch = true;
  }
  body().SetGravityScale(1);
  Log("Mouse up");
}

void ThePlayer::AutoRelease() {
  engine().audio().Post("Fx/Release", AudioAction::Play);
  Log("RealeasTheWep");
  anim().SetBool("Linked", false);
  body().SetGravityScale(1);
  body().AddForce(kReleasePush);
  linked = false;
}

// --- the physics step ---

void ThePlayer::OnPhysicsStep() {
  if (Mouse2 && Lower && !ClickOnPause && linked) {
    // Once below the floor the pull stops weakening; the last cut may go below it.
    if (Speed >= MinSpeed * Defeculty) Speed -= Defeculty * Accelration;
    body().AddImpulse(Dir * Speed);
  }
  if (Defeculty < 1 && FirstTuch) Defeculty += 0.001f;
}

// --- collisions and death ---

void ThePlayer::OnCollisionStart(const Collision& collision) {
  if (collision.other->CompareTag("Tower")) {
    Log("FirstTuch");
    DisableOwnShape();
    for (int i = 0; i < collision.contactCount; ++i) {
      rotation = Quat::AboutZ(engine().random().Range(-90.0f, 90.0f));
      Vec2 at = collision.contacts[i];
      // The effect removes itself (its template's destroyAfter).
      engine().Instantiate(HitPrefab, {at.x, at.y, 0}, rotation);
    }
    engine().audio().Post("Fx/Hit", AudioAction::Play);
    Killed();
  } else if (collision.other->CompareTag("Kill")) {
    Killed();
  }
}

void ThePlayer::Killed() {
  if (Dead) return;
  if (JumpOver > 0) {
    Log("6");
    Require(Manger, "Manger (run manager)").CheckDailyChalenge(6, JumpOver);
    JumpOver = 0;
  }
  DisableOwnShape();
  Log("Killed");
  Invoke("WebLineFalse", 0.1f);
  engine().audio().Post("Fx/Fall", AudioAction::Play);
  body().ClearConstraints();
  anim().SetBool("Dead", true);
  Dead = true;
  body().SetGravityScale(1);
  ConPanel();
}

void ThePlayer::ConPanel() {
  WebDone = true;
  if (MangerOpj && engine().Find("Manger")) {
    Log("ConPanel");
    Require(Manger, "Manger (run manager)").DoContinue();
  }
}

void ThePlayer::WebLineFalse() {
  Log("WebLineFalse");
  webLine().SetEnabled(false);
  linked = false;
}

void ThePlayer::EndPanel() { StartRoutine(EndPanelSteps()); }

Routine ThePlayer::EndPanelSteps() {
  co_await WaitSeconds{1.5f};
  WebDone = true;
  if (MangerOpj && engine().Find("Manger")) {
    Log("EndPanel");
    Require(Manger, "Manger (run manager)").EndGame();
  }
}

}  // namespace sky
