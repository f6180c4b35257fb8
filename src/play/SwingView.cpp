/*
 * Takes a snapshot of the swing and answers questions about it. Look must run first, after the
 * frame: it reads the character, then the camera's bounds, then collects the ledges those bounds
 * let through. LedgeInReach and NearLedge work on that stored snapshot only, as does the trace
 * line, so their answers are as old as the last Look.
 */
#include "play/SwingView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "play/ThePlayer.h"
#include "play/TowerScript.h"

namespace sky {

void SwingView::Look(const Engine& engine) {
  // This ends the life of any pointer LedgeInReach returned earlier, as those point into this
  // vector.
  ledges.clear();
  // Without a character the position, velocity and flags keep their former values, so hasCharacter
  // has to be read first.
  hasCharacter = false;
  linkedTower = nullptr;
  Engine& e = const_cast<Engine&>(engine);  // lookups only
  if (GameObject* o = e.FindWithTag("Player")) {
    if (const ThePlayer* p = o->GetComponent<ThePlayer>()) {
      hasCharacter = true;
      position = o->transform().position().xy();
      velocity = p->Body ? p->Body->velocity() : Vec2{};
      linked = p->linked;
      dead = p->Dead;
      webLength = p->Maxlong;
      if (const BoxShape* box = o->GetComponent<BoxShape>()) {
        Vec2 s = o->transform().lossyScale(), size = box->worldSize();
        // For a box 1 wide and 2 high, offset by 0.5 upwards at scale 1, the reach is max(0.5 + 1,
        // 0 + 0.5) = 1.5.
        bodyReach = std::max(std::fabs(box->offset.y * s.y) + size.y / 2, std::fabs(box->offset.x * s.x) + size.x / 2);
      }
      if (linked && p->Tower) linkedTower = &p->Tower->gameObject();
    }
  }
  const Camera* camera = e.FindObjectOfType<Camera>();
  const Input& input = e.input();
  if (camera) {
    Vec3 c = camera->transform().position();
    float halfW = camera->VisibleWidth(input.screenWidth(), input.screenHeight()) / 2;
    viewLeft = c.x - halfW;
    viewRight = c.x + halfW;
    viewBottom = c.y - camera->size;
    viewTop = c.y + camera->size;
  }
  for (const auto& object : engine.objects()) {
    const GameObject& o = *object;
    if (!o.CompareTag("Tower") || !o.activeInHierarchy() || !o.GetComponent<TowerScript>()) continue;
    for (const auto& component : o.components()) {
      const auto* shape = dynamic_cast<const BoxShape*>(component.get());
      if (!shape || shape->isTrigger || !shape->enabled()) continue;
      Vec2 size = shape->worldSize();
      Vec2 scale = o.transform().lossyScale();
      Vec3 at = o.transform().position();
      LedgeView ledge{at.x + shape->offset.x * scale.x, at.y + shape->offset.y * scale.y, size.x, size.y, &o};
      // An overlap test, so a ledge partly in view counts; with no camera every ledge does.
      bool inView = !camera || (ledge.right() >= viewLeft && ledge.left() <= viewRight && ledge.top() >= viewBottom &&
                                ledge.bottom() <= viewTop);
      if (inView) ledges.push_back(ledge);
    }
  }
  std::sort(ledges.begin(), ledges.end(), [](const LedgeView& a, const LedgeView& b) { return a.x < b.x; });
}

const LedgeView* SwingView::LedgeInReach() const {
  if (!hasCharacter) return nullptr;
  // Along the 45 degree ray the point at distance s is position + (s, s)/sqrt2;
  // it crosses a box where both coordinates are inside it.
  const float reach = webLength * 0.70710678f;  // the ray's run along each axis
  const LedgeView* best = nullptr;
  float bestRun = reach;
  for (const LedgeView& l : ledges) {
    // Distances are measured along one axis from the character. A ledge spanning 3 to 7 across and
    // 4 to 6 up is entered at max(3, 4) = 4 and left at min(7, 6) = 6.
    float enter = std::max(l.left() - position.x, l.bottom() - position.y);
    float leave = std::min(l.right() - position.x, l.top() - position.y);
    // Either the box lies wholly behind the start, or the ray passes it by without both
    // coordinates being inside at once.
    if (leave < 0 || enter > leave) continue;
    // A character already inside a box has a negative entry, which counts as 0.
    float run = std::max(enter, 0.0f);
    // Since bestRun starts at the reach, this also drops ledges too far away; on a tie the later
    // one in the list wins.
    if (run <= bestRun) {
      bestRun = run;
      best = &l;
    }
  }
  return best;
}

bool SwingView::NearLedge(float margin) const {
  for (const LedgeView& l : ledges)
    if (position.x > l.left() - margin && position.x < l.right() + margin && position.y > l.bottom() - margin &&
        position.y < l.top() + margin)
      return true;
  return false;
}

void WriteTraceHeader(std::FILE* out) {
  std::fputs("# frame x y vx vy linked | ledge x y width ...\n", out);
}

void WriteTraceLine(std::FILE* out, long frame, const SwingView& view) {
  // Numbers keep four significant digits, so 1234.56 is written as 1235.
  std::fprintf(out, "%ld %.4g %.4g %.4g %.4g %d", frame, view.position.x, view.position.y, view.velocity.x,
               view.velocity.y, view.linked ? 1 : 0);
  for (const LedgeView& l : view.ledges) std::fprintf(out, " | %.4g %.4g %.4g", l.x, l.y, l.width);
  std::fputc('\n', out);
}

}  // namespace sky
