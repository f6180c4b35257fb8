#pragma once
// The first-start step of the home screen: on the very first launch it
// writes the first-start values and asks the language with time frozen;
// at every later launch it shows the game's name instead. Either way it
// applies the stored sound setting.

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"

namespace sky {

class GameObject;

class MusicSave : public Component {
 public:
  static constexpr int kSlots = 10;  // character slots, 0 to 9
  // "Chr" at first: slot 0 owned (its letter "r"), slots 1 to 9 locked.
  static constexpr std::string_view kFirstUnlocks = "r123456789";

  // --- set in scene files ---
  GameObject* LangPop = nullptr;  // the language question, one button per language
  GameObject* TheName = nullptr;  // shown at every launch but the first

  // Runs before anything of the scene reads "Audio" or "Chr".
  void OnCreate() override;
  // The answer: stores it, closes the question, lets time run and shows the
  // scene's labels in the chosen language.
  void SelectLanguge(int IsArabic);
  // The language question is open.
  bool Asking() const;
};

}  // namespace sky
