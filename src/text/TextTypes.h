#pragma once
// The language components, for scene files.

namespace sky {
class TypeRegistry;
void RegisterTextTypes(TypeRegistry& registry);  // TextFix, EnglishArabicChanger, LangugeFix
}  // namespace sky
