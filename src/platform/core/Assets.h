#pragma once
// Names of things a scene file refers to that are not objects: templates,
// pictures, fonts. The drawing and audio layers resolve them when used.

#include <string>

namespace sky {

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
