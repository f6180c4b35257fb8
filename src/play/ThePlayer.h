#pragma once
// The character controller, on the player's character (tag "Player"). Every
// frame it turns the touch screen (on the desktop: the primary mouse button)
// into three input flags, redraws its web, retracts it or tests for a fall,
// and acts on the input: a touch that begins shoots the web up and forward
// at 45 degrees, holding keeps a linked character pulled toward the link
// point, lifting the finger releases it with a push forward, rising above
// the link point releases it on its own. A strike on a tower, a killing
// zone, a fall or a hold after a missed shot kills it.
//
// The fields are public and in this order on purpose: other parts of the
// game (the towers, the camera and background, the tutorial) read and set
// the shared ones, and tests look at the rest.

#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/time/Routine.h"

namespace sky {

class Animator;
class Body;
class BoxShape;
class DailyChalenge;
class GameObject;
class LineRenderer;
class Manger;
class TowerScript;

class ThePlayer : public Component {
 public:
  sky::Body* Body = nullptr;              // the character's physics body
  Vec2 Dir;                               // unit pull direction, set at the link
  bool linked = false;                    // shared: the web holds a tower
  LineRenderer* WebLine = nullptr;        // set in the template: 20 points, world coordinates
  Vec2 PosV2;                             // the character's position at the link
  Vec3 HitPoint;                          // far end of the web
  float Maxlong = 7.5f;                   // ray length; also scales the bend
  float MaxSpeed = 1;                     // pull at the start of a swing, before Defeculty
  float MinSpeed = 0.3f;                  // pull floor, times Defeculty
  float Speed = 0;                        // the impulse of each physics step while pulling
  float Accelration = 0.05f;              // weakening of the pull per step, times Defeculty
  TemplateRef HitPrefab;                  // the hit effect made at each contact point of a strike
  GameObject* Stick1 = nullptr;           // the two stick decorations, one put at each link
  GameObject* Stick2 = nullptr;
  Animator* Stick1Anim = nullptr;
  Animator* Stick2Anim = nullptr;
  float TT = 0;                           // retraction progress
  float CurveTime = 0;                    // bending progress
  Animator* Anim = nullptr;               // shared: "Shooting", "Linked", "Dead"
  float Defeculty = 0.7f;                 // difficulty factor, grows to just above 1
  Vec3 p3;                                // start of the retracting web
  Vec3 LinePos1, LinePos2;                // first and last point drawn this frame
  float LineLength = 0;                   // distance between them
  bool Dead = false;
  TowerScript* Tower = nullptr;           // the last tower linked
  bool Lower = false;                     // while linked: at or below the link point
  sky::Manger* Manger = nullptr;          // the run manager, when there is one
  GameObject* MangerOpj = nullptr;        // its object "Manger"
  bool FirstTuch = false;                 // shared: the first linked web was released by lifting the finger
  float curve = 0;                        // the bend
  Vec3 MidPoint;                          // fully bent middle control point
  Vec3 Adds{1.05f, 0.45f, 0};             // the hand, from the character's position
  float t = 0;                            // curve parameter of the sample being drawn
  Vec3 pos;                               // and its point
  Vec3 p0, p1, p2;                        // hand, middle and far control points
  float Width = 0, height = 0;            // screen size in pixels, taken at scene start
  bool ClickOnPause = false;              // the current touch began in the pause corner
  bool Mouse1 = false;                    // a touch began this frame
  bool Mouse2 = false;                    // a touch is held this frame
  bool Mouse3 = false;                    // a touch ended this frame
  bool WebDone = false;                   // the web is finished for this run
  bool Tranning = false;                  // in the tutorial: input is not acted on
  bool OnMobile = true;                   // read touches; false on the desktop (mouse)
  sky::DailyChalenge* DailyChalenge = nullptr;  // absent in the tutorial
  bool GetOut = false;                    // shared: left the screen since the last link
  int JumpOver = 0;                       // shared: towers jumped over since the last link
  float TheX = 0, TheY = 0;               // pointer at the last touch start, as screen fractions
  Touch touch;                            // the first touch of this frame
  Vec3 AddTheCurve;                       // the middle control point of the linked web
  std::vector<RayHit> AllHit;             // hits of the last shot
  BoxShape* box = nullptr;                // box of the last linked object (set by the link check)
  Quat rotation;                          // orientation of the last hit effect

  // The death sequence; does nothing when already dead.
  void Killed();
  // Marks the web finished and opens the continue offer.
  void ConPanel();
  // Hides the web line for the rest of the scene and clears `linked`.
  void WebLineFalse();
  // Ends the run 1.5 s of game time from now (nothing in the game calls it).
  void EndPanel();

  // When the character is created: collaborators, the hidden web.
  void OnCreate() override;
  // Input path, screen size, city colours.
  void OnSceneStart() override;
  void OnFrame() override;
  // The pull of a held, linked character and the growth of Defeculty.
  void OnPhysicsStep() override;
  // A strike on a tower or a killing zone.
  void OnCollisionStart(const Collision& collision) override;

  // Below this world y a character that is not retracting its web dies.
  static constexpr float kFallLimit = -8.2f;

 private:
  void ReadInput();
  void CurveStep();
  void RetractOrFallTest();
  void ActionStep();
  void Shoot();
  void Link(const RayHit& hit);
  void Hold();
  void Release();
  void AutoRelease();
  void DrawWeb(Vec3 start);
  void ApplyCityColours(int city);

  sky::Body& body() const;
  Animator& anim() const;
  LineRenderer& webLine() const;
  // The character's own solid shape.
  void DisableOwnShape();
  // Waits for the end of the frame, then runs the link check.
  Routine ChalengeCheck(RayHit hit, TowerScript* tower);
  Routine EndPanelSteps();
};

}  // namespace sky
