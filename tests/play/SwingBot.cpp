#include "SwingBot.h"

#include <vector>

#include "platform/physics/Body.h"
#include "play/TowerScript.h"

namespace sky::test {

void SwingBot::Touch(const char* phase) {
  long frame = run_.runner().frame();
  script_ += std::to_string(frame) + " touch " + phase + " 640 360\n";
  if (std::string(phase) == "began") run_.Down();
  else run_.Up();
}

bool SwingBot::NextLedgeInReach() {
  ThePlayer& p = run_.player();
  Vec2 at = p.transform().position().xy();
  run_.engine().physics().RayCastAll(at, {1, 1}, p.Maxlong, hits_);
  for (const RayHit& h : hits_) {
    if (h.object().GetComponent<ThePlayer>() || h.shape->isTrigger) continue;
    return h.object().GetComponent<TowerScript>() && h.object().transform().position().x > lastTowerX_ + 0.5f;
  }
  return false;
}

bool SwingBot::WouldStrikeLedge() {
  // Where a release now would take the top of the character (its height plus
  // the rise of a throw at this vertical speed), against the underside of the
  // linked ledge while the character is still below it.
  ThePlayer& p = run_.player();
  const BoxShape* ledge = nullptr;
  std::vector<BoxShape*> shapes;
  p.Tower->gameObject().GetComponents(shapes);
  for (BoxShape* s : shapes)
    if (!s->isTrigger) ledge = s;
  Vec3 towerAt = p.Tower->transform().position();
  Vec2 scale = p.Tower->transform().lossyScale();
  float bottom = towerAt.y + ledge->offset.y * scale.y - ledge->worldSize().y / 2;
  float right = towerAt.x + ledge->offset.x * scale.x + ledge->worldSize().x / 2;
  Vec3 c = p.transform().position();
  Vec2 v = p.Body->velocity();
  // The clearance is for a character of size 1: it grows with the character.
  float size = p.transform().lossyScale().y;
  if (c.x - 0.5f * size > right) return false;  // past the ledge: let the swing carry on
  float rise = v.y > 0 ? v.y * v.y / (2 * 9.81f) : 0;
  return c.y + rise + clearance * size >= bottom;
}

void SwingBot::Play(int frames) {
  for (int i = 0; i < frames; ++i) {
    ThePlayer& p = run_.player();
    if (p.Dead) return;
    if (!down_) {
      if (NextLedgeInReach()) {
        Touch("began");
        down_ = true;
      }
    } else if (!p.linked) {
      Touch("ended");
      down_ = false;
    } else if (WouldStrikeLedge()) {
      Touch("ended");
      down_ = false;
    }
    TowerScript* before = p.linked ? p.Tower : nullptr;
    run_.Frames(1);
    if (p.linked && p.Tower && p.Tower != before) {
      linked_.push_back(p.Tower->gameObject().name());
      lastTowerX_ = p.Tower->transform().position().x;
    }
  }
}

}  // namespace sky::test
