/*
 * Replaces a label's text with its shaped form, at scene start or through Fix.
 */
#include "text/TextFix.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "text/ArabicFix.h"

namespace sky {

void TextFix::OnSceneStart() {
  ArabicText = gameObject().GetComponent<Text>();
  if (ArabicText) ArabicText->text = ArabicFix::Fix(ArabicText->text);
}

void TextFix::Fix(Text* t) {
  if (!t) {
    Log("texttt out");
    return;
  }
  Log("texttt out", t->text);
  // Expects logical order: the result overwrites the source, so a second call would reorder text
  // already in display order.
  t->text = ArabicFix::Fix(t->text);
  Log("text in", t->text);
}

}  // namespace sky
