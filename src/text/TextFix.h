#pragma once
// Shapes the Arabic label of its own object once, when the scene starts; the
// scene keeps the label's text in logical order.

#include "platform/core/Component.h"

namespace sky {

class Text;

class TextFix : public Component {
 public:
  Text* ArabicText = nullptr;  // the text on the same object, taken at scene start

  void OnSceneStart() override;
  // Logs the text before, shapes it (vowel marks kept, Hindu digits) and logs
  // it after. With no text component it logs only "texttt out".
  void Fix(Text* t);
};

}  // namespace sky
