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
  page.shelves.push_back({0, kWhite, kWhite, {}});
  page.top = kWhite;
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (!pages_[i].texture) {
      pages_[i] = std::move(page);
      return static_cast<int>(i);
    }
  pages_.push_back(std::move(page));
  return static_cast<int>(pages_.size()) - 1;
}

int TextureAtlas::FitX(const Shelf& shelf, int w) const {
  for (const Gap& g : shelf.gaps)
    if (g.width >= w) return g.x;
  return width_ - shelf.x >= w ? shelf.x : -1;
}

bool TextureAtlas::Find(Page& page, int w, int h, int& x, int& y, bool loose) {
  // The lowest shelf that takes it without wasting much of its height;
  // loose, any shelf it fits on (a taller shelf wastes rows, a new page
  // costs 4 MB and, at the cold start, milliseconds before the first frame).
  Shelf* best = nullptr;
  for (Shelf& s : page.shelves)
    if (s.height >= h && (loose || s.height <= h * kShelfSlack + 2) && FitX(s, w) >= 0 &&
        (!best || s.height < best->height))
      best = &s;
  if (!best && !loose && height_ - page.top >= h) {
    page.shelves.push_back({page.top, h, 0, {}});
    page.top += h;
    best = &page.shelves.back();
  }
  if (!best) return false;
  x = FitX(*best, w);
  y = best->y;
  if (x == best->x) {
    best->x += w;
  } else {
    auto g = std::find_if(best->gaps.begin(), best->gaps.end(), [&](const Gap& gap) { return gap.x == x; });
    g->x += w;
    g->width -= w;
    if (g->width == 0) best->gaps.erase(g);
  }
  return true;
}

TextureAtlas::Place TextureAtlas::Add(SDL_Renderer* renderer, SDL_Surface* argb, bool wide, bool newPage,
                                      const SDL_Texture* prefer) {
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
  const int w = argb->w + 2, h = argb->h + 2;  // with the border
  if (w > (wide ? width_ : width_ / 2) || h > height_) return {};
  int page = -1, x = 0, y = 0;
  // The page asked for first, on any shelf it fits: what is drawn next to
  // it then shares its draw call.
  for (std::size_t i = 0; i < pages_.size() && page < 0 && prefer; ++i)
    if (pages_[i].texture == prefer)
      for (bool loose : {false, true})
        if (page < 0 && Find(pages_[i], w, h, x, y, loose)) page = static_cast<int>(i);
  for (bool loose : {false, true})
    for (std::size_t i = 0; i < pages_.size() && page < 0; ++i)
      if (pages_[i].texture && Find(pages_[i], w, h, x, y, loose)) page = static_cast<int>(i);
  if (page < 0) {
    if (!newPage) return {};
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
  ++p.live;
  const float pw = static_cast<float>(width_), ph = static_cast<float>(height_);
  // Rows from the top in the page; the device's uv runs from the bottom.
  Rect uv{(x + 1) / pw, (height_ - (y + 1) - argb->h) / ph, argb->w / pw, argb->h / ph};
  Place place{page, p.texture, uv, x, y, w, h};
  if (SDL_UpdateTexture(p.texture, &spot, padded.data(), w * 4) != 0) {
    Release(place);
    return {};
  }
  return place;
}

void TextureAtlas::Release(const Place& place) {
  const int page = place.page;
  if (page < 0 || page >= static_cast<int>(pages_.size()) || !pages_[page].texture) return;
  Page& p = pages_[page];
  if (--p.live <= 0) {
    SDL_DestroyTexture(p.texture);
    p = Page{};
    return;
  }
  auto shelf = std::find_if(p.shelves.begin(), p.shelves.end(), [&](const Shelf& s) { return s.y == place.y; });
  if (shelf == p.shelves.end()) return;
  // The gap joins its neighbours; one reaching the shelf's end gives that
  // back instead, and an emptied top shelf gives its rows back.
  auto& gaps = shelf->gaps;
  auto at = std::find_if(gaps.begin(), gaps.end(), [&](const Gap& g) { return g.x > place.x; });
  at = gaps.insert(at, {place.x, place.width});
  if (at + 1 != gaps.end() && at->x + at->width == (at + 1)->x) {
    at->width += (at + 1)->width;
    gaps.erase(at + 1);
  }
  if (at != gaps.begin() && (at - 1)->x + (at - 1)->width == at->x) {
    (at - 1)->width += at->width;
    at = gaps.erase(at) - 1;
  }
  if (at->x + at->width == shelf->x) {
    shelf->x = at->x;
    gaps.erase(at);
  }
  if (shelf->x == 0 && shelf + 1 == p.shelves.end()) {
    p.top = shelf->y;
    p.shelves.erase(shelf);
  }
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
