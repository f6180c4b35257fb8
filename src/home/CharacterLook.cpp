/*
 * Dresses a character once, at its creation: first its own picture, then the listed parts, then
 * both ends of its web line. A part without a sprite is logged and passed over, so the rest still
 * get their colours.
 */
#include "home/CharacterLook.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace sky {

void CharacterLook::OnCreate() {
  if (!Figure.name.empty()) {
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->picture = Figure;
    else Log("CharacterLook: no sprite for the figure on ", gameObject().Path());
  }
  // Parts and colours pair by index up to the shorter list: with three parts and two colours, the
  // third keeps the template's colour.
  for (std::size_t i = 0; i < Parts.size() && i < Colors.size(); ++i) {
    GameObject* part = Parts[i] == "." ? &gameObject() : transform().Find(Parts[i]);
    SpriteRenderer* sprite = part ? part->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) {
      Log("CharacterLook: no sprite \"", Parts[i], "\" on ", gameObject().Path());
      continue;
    }
    sprite->color = Colors[i];
  }
  if (GameObject* web = transform().Find("Web"))
    if (auto* line = web->GetComponent<LineRenderer>()) {
      line->startColor = WebStart;
      line->endColor = WebEnd;
    }
}

}  // namespace sky
