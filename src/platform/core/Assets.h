#pragma once
// Names of things a scene file refers to that are not objects: templates,
// pictures, fonts. The drawing and audio layers resolve them when used.

#include <string>
#include <string_view>

namespace sky {

// Whether `name` stays inside the folder it is looked up in: a relative
// path of plain names ("tile", "ui/Retry.png"), never absolute, never
// through "." or "..", no backslash or NUL. Scene files and code name
// pictures, fonts and controllers; none of them may reach another file.
inline bool IsAssetName(std::string_view name) {
  if (name.empty() || name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  while (true) {
    std::size_t slash = name.find('/');
    std::string_view part = name.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    name.remove_prefix(slash + 1);
  }
}

// An object template, assets/templates/<name>.json.
struct TemplateRef {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

// A picture, assets/pictures/<name> (".png" may be left out).
struct PictureRef {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const PictureRef&, const PictureRef&) = default;
};

// A font, assets/fonts/<name> (".ttf" may be left out).
struct FontRef {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const FontRef&, const FontRef&) = default;
};

}  // namespace sky
