#pragma once
// The first steps of a new player: a line of help over the run ("Hold to
// swing, release to fly", in the stored language) until the character first
// lets go of a web. Shown when "Traning" was never stored, or while the
// player has no best score yet: the first start of Home stores "Traning"
// before any run, so the key alone would never let a real newcomer see it.
// It breathes gently so the eye finds it; it changes nothing in the run.

#include "platform/core/Component.h"

namespace sky {

class Text;
class ThePlayer;

class FirstHint : public Component {
 public:
  static constexpr const char* kEnglish = "Hold to swing, release to fly";
  static constexpr const char* kArabic = "اضغط باستمرار لتتأرجح، وارفع إصبعك لتطير";

  // Whether the store says this player is new.
  static bool Wanted();

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  Text* text_ = nullptr;
  ThePlayer* player_ = nullptr;
  float clock_ = 0;
};

}  // namespace sky
