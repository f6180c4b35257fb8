#pragma once
// The tutorial script of the "Tranning" scene: two shot-link-swing-release
// cycles played on the character while a hand and a hint show what the
// player would do, then the scene reloads and it all begins again. The
// script moves the character itself (the character acts on no touch here)
// and runs at time scale 0.9, its waits in game time.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/time/Routine.h"

namespace sky {

class GameObject;
class LineRenderer;
class Text;
class ThePlayer;

class Tutor : public Component {
 public:
  // --- set in scene files ---
  Text* Score = nullptr;                // the tutorial's score display
  sky::ThePlayer* ThePlayer = nullptr;  // replaced at scene start by the character found by tag
  GameObject* Hand1 = nullptr;          // the lifted hand: "release", and before the first hold
  GameObject* Hand2 = nullptr;          // the pressing hand: "touch and hold"
  GameObject* WebTutor = nullptr;       // the web-shot picture, kept on the character
  LineRenderer* TutorWebLine = nullptr;  // hand to anchor, drawn only while linked
  Text* How = nullptr;                  // the hint
  int speed = 0;                        // drift: 0 none, 1 up and forward, -1 down and forward

  static constexpr float kTimeScale = 0.9f;
  // The line starts at the character's hand.
  static constexpr Vec3 kHand{0.655f, 0.518f, 0};
  // The drifts, in units per second of game time along the character's axes.
  static constexpr Vec3 kRise{1.3f, 1, 0};
  static constexpr Vec3 kSink{1.3f, -1, 0};
  // The two anchor points in the scene's world.
  static constexpr Vec3 kFirstAnchor{0.2f, 4.3f, 0};
  static constexpr Vec3 kSecondAnchor{7.17f, 3.29f, 0};

  // Stores "Traning", readies the line and the hands, finds the character
  // and runs the script.
  void OnSceneStart() override;
  // Keeps the web picture and the line's start on the character and drifts it.
  void OnFrame() override;

  Routine Script();
  // Shows the hint in the stored language: Arabic (shaped) when "IsArabic" is 1.
  void Hint(std::string_view english, std::string_view arabic);
  void HintHold();
  void HintRelease();

 private:
  void Linked(bool linked);
  void Shoot(Vec3 anchor);
  static void Show(GameObject* o, bool shown);
};

}  // namespace sky
