/*
 * Switches the language variants below the object at each showing, and shapes the Arabic texts at
 * the first Arabic one.
 */
#include "text/LanguageOnShow.h"

#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "text/ArabicFix.h"

namespace sky {

void LanguageOnShow::OnEnabled() {
  const bool arabic = SaveLoad::GetInt(keys::IsArabic) == 1;
  Apply(gameObject(), arabic);
  if (arabic && !shaped_) {
    // Shaping leaves the text in display order, and a second pass would reorder it again, so this
    // flag is never cleared here.
    shaped_ = true;
    ShapeBelow(gameObject());
  }
}

void LanguageOnShow::Apply(GameObject& object, bool arabic) {
  for (GameObject* child : object.transform().children()) {
    const std::string& name = child->name();
    // The walk stops at a variant: a pair nested inside an "Ar" or "Eng" object is not switched.
    if (name == "Ar") child->SetActive(arabic);
    else if (name == "Eng") child->SetActive(!arabic);
    else Apply(*child, arabic);
  }
}

void LanguageOnShow::ShapeBelow(GameObject& object) {
  for (GameObject* child : object.transform().children()) {
    if (child->name() == "Ar") {
      // Every text of the Arabic variant, its own and those of its children.
      auto shape = [](auto& self, GameObject& o) -> void {
        if (Text* t = o.GetComponent<Text>()) t->text = ArabicFix::Fix(t->text);
        // A lambda cannot name itself in its own body, so it is passed along as an argument.
        for (GameObject* kid : o.transform().children()) self(self, *kid);
      };
      shape(shape, *child);
    } else {
      ShapeBelow(*child);
    }
  }
}

}  // namespace sky
