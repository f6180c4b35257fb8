/*
 * Moves pictures between files and tightly packed RGBA bytes by way of temporary SDL surfaces, and
 * compares two of them channel by channel. Each surface is freed before its function returns, and
 * failures to load or save are logged and returned as false.
 */
#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace sky {

bool LoadImage(const std::string& path, Image& out) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log("Cannot read picture ", path, ": ", IMG_GetError());
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log("Cannot read picture ", path, ": ", SDL_GetError());
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  // Copied row by row because a surface's pitch may be larger than width * 4, while the target has
  // no padding.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(&out.rgba[static_cast<std::size_t>(y) * out.width * 4], static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(out.width) * 4);
  SDL_FreeSurface(rgba);
  return true;
}

bool SaveImage(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0) {
    Log("Cannot save an empty picture to ", path);
    return false;
  }
  // The surface borrows the image's pixels without copying them, so freeing it below leaves them
  // alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height,
                                                      32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log("Cannot save picture ", path, ": ", SDL_GetError());
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // The error code is only there to prevent a throw; if the folder is not there, the save itself
  // fails and is logged.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log("Cannot save picture ", path, ": ", IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

ImageDiff CompareImages(const Image& a, const Image& b, int tolerance) {
  ImageDiff d;
  if (a.width != b.width || a.height != b.height) {
    // At least 1, so that sizes such as 0x3 and 0x5, with no pixels at all, still count as
    // different.
    d.pixelsOver = std::max<long>(1, std::max(static_cast<long>(a.width) * a.height, static_cast<long>(b.width) * b.height));
    d.maxDelta = 255;
    return d;
  }
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
    // Includes differences within the tolerance, so maxDelta can be above 0 while pixelsOver is 0.
    d.maxDelta = std::max(d.maxDelta, worst);
    if (worst > tolerance) ++d.pixelsOver;
  }
  return d;
}

}  // namespace sky
