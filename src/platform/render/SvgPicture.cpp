#include "platform/render/SvgPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/core/NumberText.h"

namespace sky {
namespace {

// The width and height attributes of a vector picture's root element, in
// pixels, or nothing when they are missing or not plain numbers. Reading
// them from the text spares a whole rasterisation at the natural size just
// to learn it, which for a screen-wide layer costs as much as the real one.
std::optional<std::pair<float, float>> SvgSize(SDL_RWops* rw) {
  char head[4096];
  const std::size_t got = SDL_RWread(rw, head, 1, sizeof head);
  if (SDL_RWseek(rw, 0, RW_SEEK_SET) != 0) return std::nullopt;
  const std::string_view text(head, got);
  const std::size_t open = text.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = text.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = text.substr(open, close - open);
  auto attribute = [&](std::string_view key) -> std::optional<float> {
    for (std::size_t at = tag.find(key); at != std::string_view::npos; at = tag.find(key, at + 1)) {
      // A whole attribute name: "width", not "stroke-width".
      const char before = tag[at - 1];
      if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
      std::size_t v = at + key.size();
      if (tag.substr(v, 2) != "=\"") continue;
      v += 2;
      const std::size_t end = tag.find('"', v);
      if (end == std::string_view::npos) return std::nullopt;
      std::string_view number = tag.substr(v, end - v);
      if (number.ends_with("px")) number.remove_suffix(2);
      float value = 0;
      const auto [ptr, ec] = FromChars(number.data(), number.data() + number.size(), value);
      if (ec != std::errc() || ptr != number.data() + number.size() || !(value > 0)) return std::nullopt;
      return value;
    }
    return std::nullopt;
  };
  const std::optional<float> w = attribute("width"), h = attribute("height");
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

// SDL_image keeps a picture's proportions, with the smaller of the two
// scales asked for, rounded up: a 3055 x 458 layer asked for at 2037 x 305
// comes out 2035 x 305. The drawn size rounds each side on its own, so a
// picture a pixel or two off would be stretched by those pixels (or copied
// once more at the drawn size): its last rows and columns are repeated or
// cut instead, which no eye can tell.
SDL_Surface* FitTo(SDL_Surface* made, int w, int h) {
  if (!made || (made->w == w && made->h == h)) return made;
  if (std::abs(made->w - w) > 2 || std::abs(made->h - h) > 2 || made->format->BytesPerPixel != 4) return made;
  SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, made->format->format);
  if (!fitted) return made;
  for (int y = 0; y < h; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(made->pixels) +
                                                       static_cast<std::ptrdiff_t>(std::min(y, made->h - 1)) * made->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(fitted->pixels) + static_cast<std::ptrdiff_t>(y) * fitted->pitch);
    for (int x = 0; x < w; ++x) to[x] = from[std::min(x, made->w - 1)];
  }
  SDL_FreeSurface(made);
  return fitted;
}

}  // namespace

SDL_Surface* LoadSvg(const std::filesystem::path& path, float scale) {
  SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!rw) return nullptr;
  float naturalW = 0, naturalH = 0;
  if (std::optional<std::pair<float, float>> size = SvgSize(rw)) {
    std::tie(naturalW, naturalH) = *size;
  } else if (SDL_Surface* natural = IMG_LoadSVG_RW(rw)) {
    // Sizes given otherwise (in other units, or only by a view box): let the
    // library say what it makes of them.
    naturalW = static_cast<float>(natural->w);
    naturalH = static_cast<float>(natural->h);
    SDL_FreeSurface(natural);
    if (SDL_RWseek(rw, 0, RW_SEEK_SET) != 0) naturalW = 0;
  }
  SDL_Surface* sized = nullptr;
  if (naturalW > 0 && naturalH > 0) {
    int w = std::max(1, static_cast<int>(std::lround(naturalW * scale)));
    int h = std::max(1, static_cast<int>(std::lround(naturalH * scale)));
    if (w <= 8192 && h <= 8192) sized = FitTo(IMG_LoadSizedSVG_RW(rw, w, h), w, h);
  }
  SDL_RWclose(rw);
  return sized;
}

}  // namespace sky
