#pragma once
// What a person sees of the swing in one frame: the character (where it is,
// how it moves, whether its web holds a tower, whether it has died) and the
// ledges in the camera's view. It is read from the scene's objects only, so
// the trace of the headless runner and the bots that play like people see
// the same thing a player does.

#include <cstdio>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

class Engine;
class GameObject;

struct LedgeView {
  float x = 0, y = 0;           // centre of the tower's solid box (the ledge)
  float width = 0, height = 0;  // its size
  const GameObject* tower = nullptr;
  float left() const { return x - width / 2; }
  float right() const { return x + width / 2; }
  float bottom() const { return y - height / 2; }
  float top() const { return y + height / 2; }
};

struct SwingView {
  bool hasCharacter = false;
  Vec2 position, velocity;
  bool linked = false;
  bool dead = false;
  float webLength = 0;            // how far the character's web reaches
  float bodyReach = 1;            // how far its body reaches from its position (the farthest side of its box)
  const GameObject* linkedTower = nullptr;  // the tower the web holds, while linked
  float viewLeft = 0, viewRight = 0, viewBottom = 0, viewTop = 0;
  std::vector<LedgeView> ledges;  // in view, from left to right

  // Looks at the scene as it stands (after a frame). Reuses `ledges`.
  void Look(const Engine& engine);

  // The first ledge the web would meet if shot now (45 degrees up and
  // forward from the character, `webLength` long), or null.
  const LedgeView* LedgeInReach() const;
  // Whether the character's centre is within `margin` of a ledge in view.
  bool NearLedge(float margin) const;
  // Whether its body touches, or all but touches, a ledge in view: what a
  // death there was.
  bool AgainstLedge() const { return NearLedge(bodyReach + 0.2f); }
};

// One line of the swing trace for a frame:
//   FRAME X Y VX VY LINKED [| LX LY LW]...
// LINKED is 1 or 0; each ledge in view is its centre and width.
void WriteTraceLine(std::FILE* out, long frame, const SwingView& view);
// The first line of a trace file, naming the columns.
void WriteTraceHeader(std::FILE* out);

}  // namespace sky
