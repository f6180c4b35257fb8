#pragma once
// The character panel's lock, on the panel beside its `charcterSelector`:
// while the slot on show is locked, its marks (a lock on the figure, a coin
// before the price) show and the price stands beside the coin; an owned
// slot shows none of them and its "Select" sits in the middle of the button.
// Display only: it reads the selector and never changes what it does.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"

namespace sky {

class GameObject;
class RectTransform;
class charcterSelector;

class CharacterLock : public Component {
 public:
  // --- set in scene files ---
  charcterSelector* Selector = nullptr;
  std::vector<GameObject*> Marks;  // shown only while the slot on show is locked
  // Reference pixels the price label moves toward the reader's trailing
  // side while locked, its text then starting there (after the coin).
  float PriceShift = 0;

  // When the panel is first shown, after the selector's own start. The
  // language is read once: changing it reloads the home screen.
  void OnSceneStart() override;
  // Follows the slot on show; changes the marks only when it changes.
  void OnFrame() override;

 private:
  void Apply(bool locked);

  bool arabic_ = false;
  int shownSlot_ = -1;
  bool shownLocked_ = false;
  RectTransform* label_ = nullptr;
  Vec2 labelAt_;
  TextAnchor labelAlignment_ = TextAnchor::MiddleCenter;
};

}  // namespace sky
