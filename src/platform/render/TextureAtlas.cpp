#include "platform/render/TextureAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace sky {
namespace {

// The white block in each page's top-left corner: 4 x 4 texels, sampled
// at its middle, where filtering sees only white.
constexpr int kWhite = 4;
// Shelves a little taller than a picture take it, so similar heights share.
constexpr float kShelfSlack = 1.25f;

}  // namespace

int TextureAtlas::NewPage(SDL_Renderer* renderer) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
  if (!texture) return -1;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // Cleared once, so that the texels between pictures are transparent.
  constexpr int kBand = 64;
  std::vector<Uint32> band(static_cast<std::size_t>(width_) * kBand, 0);
  for (int y = 0; y < height_; y += kBand) {
    SDL_Rect part{0, y, width_, std::min(kBand, height_ - y)};
    SDL_UpdateTexture(texture, &part, band.data(), width_ * 4);
  }
  std::vector<Uint32> white(kWhite * kWhite, 0xFFFFFFFFu);
  SDL_Rect corner{0, 0, kWhite, kWhite};
  SDL_UpdateTexture(texture, &corner, white.data(), kWhite * 4);
  Page page;
  page.texture = texture;
  page.shelves.push_back({0, kWhite, kWhite});
  page.top = kWhite;
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (!pages_[i].texture) {
      pages_[i] = std::move(page);
      return static_cast<int>(i);
    }
  pages_.push_back(std::move(page));
  return static_cast<int>(pages_.size()) - 1;
}

bool TextureAtlas::Find(Page& page, int w, int h, int& x, int& y, bool loose) {
  // The lowest shelf that takes it without wasting much of its height;
  // loose, any shelf it fits on (a taller shelf wastes rows, a new page
  // costs 4 MB and, at the cold start, milliseconds before the first frame).
  Shelf* best = nullptr;
  for (Shelf& s : page.shelves)
    if (s.height >= h && (loose || s.height <= h * kShelfSlack + 2) && width_ - s.x >= w &&
        (!best || s.height < best->height))
      best = &s;
  if (!best && !loose && height_ - page.top >= h) {
    page.shelves.push_back({page.top, h, 0});
    page.top += h;
    best = &page.shelves.back();
  }
  if (!best) return false;
  x = best->x;
  y = best->y;
  best->x += w;
  return true;
}

TextureAtlas::Place TextureAtlas::Add(SDL_Renderer* renderer, SDL_Surface* argb) {
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
  const int w = argb->w + 2, h = argb->h + 2;  // with the border
  if (w > width_ / 2 || h > height_) return {};
  int page = -1, x = 0, y = 0;
  for (bool loose : {false, true})
    for (std::size_t i = 0; i < pages_.size() && page < 0; ++i)
      if (pages_[i].texture && Find(pages_[i], w, h, x, y, loose)) page = static_cast<int>(i);
  if (page < 0) {
    page = NewPage(renderer);
    if (page < 0 || !Find(pages_[page], w, h, x, y, false)) return {};
  }
  // The picture with its edges repeated one texel outwards.
  std::vector<Uint32> padded(static_cast<std::size_t>(w) * h);
  SDL_LockSurface(argb);
  for (int row = 0; row < h; ++row) {
    const int from = std::clamp(row - 1, 0, argb->h - 1);
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + from * argb->pitch);
    Uint32* out = &padded[static_cast<std::size_t>(row) * w];
    out[0] = src[0];
    std::copy(src, src + argb->w, out + 1);
    out[w - 1] = src[argb->w - 1];
  }
  SDL_UnlockSurface(argb);
  SDL_Rect spot{x, y, w, h};
  Page& p = pages_[page];
  if (SDL_UpdateTexture(p.texture, &spot, padded.data(), w * 4) != 0) return {};
  ++p.live;
  const float pw = static_cast<float>(width_), ph = static_cast<float>(height_);
  // Rows from the top in the page; the device's uv runs from the bottom.
  Rect uv{(x + 1) / pw, (height_ - (y + 1) - argb->h) / ph, argb->w / pw, argb->h / ph};
  return {page, p.texture, uv};
}

void TextureAtlas::Release(int page) {
  if (page < 0 || page >= static_cast<int>(pages_.size()) || !pages_[page].texture) return;
  if (--pages_[page].live > 0) return;
  SDL_DestroyTexture(pages_[page].texture);
  pages_[page] = Page{};
}

void TextureAtlas::Clear() {
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pages_.clear();
}

Vec2 TextureAtlas::WhiteUv() const {
  return {kWhite * 0.5f / static_cast<float>(width_), 1 - kWhite * 0.5f / static_cast<float>(height_)};
}

bool TextureAtlas::IsPage(const SDL_Texture* texture) const {
  return texture && std::any_of(pages_.begin(), pages_.end(), [&](const Page& p) { return p.texture == texture; });
}

int TextureAtlas::pageCount() const {
  return static_cast<int>(std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture; }));
}

}  // namespace sky
