/*
 * Gives the language components the names, fields and operations that scene files refer to.
 */
#include "text/TextTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "text/EnglishArabicChanger.h"
#include "text/LangugeFix.h"
#include "text/LanguageOnShow.h"
#include "text/TextFix.h"

namespace sky {

void RegisterTextTypes(TypeRegistry& registry) {
  // A scene value for ArabicText is replaced at scene start by the Text on the same object.
  registry.Add<TextFix>("TextFix").Field("ArabicText", &TextFix::ArabicText).Op("Fix", &TextFix::Fix);
  // IsArabic is overwritten from the store whenever LangChanger runs, scene start included.
  registry.Add<EnglishArabicChanger>("EnglishArabicChanger")
      .Field("EnglishShange", &EnglishArabicChanger::EnglishShange)
      .Field("IsArabic", &EnglishArabicChanger::IsArabic)
      .Op("LangChanger", &EnglishArabicChanger::LangChanger);
  // Ar and Eng are looked up afresh by OnCreate when TxtFix is on, and not used when it is off.
  registry.Add<LangugeFix>("LangugeFix")
      .Field("TxtFix", &LangugeFix::TxtFix)
      .Field("Ar", &LangugeFix::Ar)
      .Field("Eng", &LangugeFix::Eng)
      .Field("LangugeShifter1", &LangugeFix::LangugeShifter1)
      .Field("LangugeShifter2", &LangugeFix::LangugeShifter2)
      .Field("EngPos1", &LangugeFix::EngPos1)
      .Field("ArPos1", &LangugeFix::ArPos1)
      .Field("EngPos2", &LangugeFix::EngPos2)
      .Field("ArPos2", &LangugeFix::ArPos2);
  // No fields, because it finds its objects by name.
  registry.Add<LanguageOnShow>("LanguageOnShow");
}

}  // namespace sky
