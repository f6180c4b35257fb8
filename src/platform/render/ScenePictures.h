#pragma once
// Private to the drawing layer: the vector pictures a scene may draw, read
// from its file, the templates it names (and theirs) and the animator
// controllers it names, so they can be made before the scene is entered.
// It is a hint: a picture chosen in code under a name no file holds is
// simply made when first drawn.

#include <filesystem>
#include <string_view>
#include <vector>

namespace sky {

// The .svg files under assets/pictures that scenes/<scene>.json can show:
// every text of the file (and of the templates and controllers it names)
// that names a picture, and those pictures' poses (a controller frame
// "*Swing" turns "Figure0" into "Figure0Swing"). A file that cannot be read
// adds nothing; nothing is logged.
std::vector<std::filesystem::path> ScenePictures(const std::filesystem::path& assets, std::string_view scene);

}  // namespace sky
