#pragma once
// A pressable widget. A press and a release over it while it is
// interactable runs its bound operation (`onClick`, set in the scene file)
// and then the listeners added by code. The presses are read by the Canvas
// above it once per frame (Canvas::OnFrame); see Canvas.h.
//
// Its look is drawn by its target graphic: `targetGraphic`, or else the
// first graphic on the button's own object. That graphic is tinted by
// normalColor, pressedColor while held under the pointer, or disabledColor
// (dimmed) while not interactable; an image target also shows
// pressedPicture while held, when one is set. The target must be on the
// button's object or below it.

#include <functional>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace sky {

class Button : public Component {
 public:
  // --- set in scene files ---
  bool interactable = true;
  OpBinding onClick;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  PictureRef pressedPicture;
  Graphic* targetGraphic = nullptr;

  void SetInteractable(bool value) { interactable = value; }
  // Runs the bound operation, then the listeners. A failing operation is
  // logged with this button's object and does not stop the frame.
  void Click();
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  // The graphic that shows this button's state, or null.
  Graphic* target() const;
  // How the target is dressed; `held` while pressed with the pointer over it.
  ButtonLook Look(bool held) const;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace sky
