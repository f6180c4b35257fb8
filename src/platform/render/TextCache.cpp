#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/RightToLeftLines.h"

namespace sky {
namespace {

using render_detail::AssetPath;

// Frames a text may go unused before its textures are freed.
constexpr long kTextIdleFrames = 600;
constexpr const char* kDefaultFont = "DejaVuSans";
// Used when the game's own fonts folder has no DejaVuSans yet.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// FNV-1a over the parts of a text that change its pixels.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void Add(const void* data, std::size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Add(std::string_view s) {
    Add(s.data(), s.size());
    Add("\0", 1);
  }
  void Add(int v) { Add(&v, sizeof v); }
};

}  // namespace

TextCache::TextCache(std::filesystem::path fonts) : fonts_(std::move(fonts)) {
  if (!TTF_WasInit() && TTF_Init() != 0) Log("Text drawing unavailable: ", TTF_GetError());
}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
  for (auto& t : texts_)
    if (t.live) Free(t);
  texts_.clear();
  freeTexts_.clear();
  textByKey_.clear();
  for (TTF_Font* font : openFonts_) TTF_CloseFont(font);
  openFonts_.clear();
  fontCache_.clear();
  missingFonts_.clear();
}

void TextCache::SetFonts(std::filesystem::path fonts) {
  Clear();
  fonts_ = std::move(fonts);
}

void TextCache::Free(Entry& t) {
  if (t.fill) SDL_DestroyTexture(t.fill);
  if (t.outline) SDL_DestroyTexture(t.outline);
  if (t.shadow) SDL_DestroyTexture(t.shadow);
  t.fill = t.outline = t.shadow = nullptr;
  t.live = false;
  ++t.generation;
}

TTF_Font* TextCache::Font(std::string_view name, int size, int outline) {
  if (name.empty()) name = kDefaultFont;
  std::string key = std::string(name) + '|' + std::to_string(size) + '|' + std::to_string(outline);
  if (auto it = fontCache_.find(key); it != fontCache_.end()) return it->second;
  TTF_Font* font = nullptr;
  if (TTF_WasInit()) {
    font = TTF_OpenFont(AssetPath(fonts_, name, ".ttf").string().c_str(), size);
    if (!font && name != kDefaultFont) {
      if (missingFonts_.insert(std::string(name)).second) Log("Missing font: ", name);
      font = Font(kDefaultFont, size, outline);
      fontCache_.emplace(std::move(key), font);
      return font;  // owned by the default font's entry
    }
    if (!font) font = TTF_OpenFont(kSystemFont, size);
    if (!font && missingFonts_.insert(kDefaultFont).second) Log("Missing font: ", kDefaultFont);
    if (font) {
      openFonts_.push_back(font);
      if (outline > 0) TTF_SetFontOutline(font, outline);
    }
  }
  fontCache_.emplace(std::move(key), font);
  return font;
}

TextHandle TextCache::Prepare(SDL_Renderer* renderer, std::string_view text, const TextStyle& style, long frame,
                              long& rasters) {
  int size = std::max(1, style.sizePx);
  int wrap = std::max(0, style.wrapWidthPx);
  int effectPx = style.effect == TextEffect::None ? 0 : std::max(0, style.effectPx);
  bool multiline = wrap > 0 || text.find('\n') != std::string_view::npos;
  HAlign align = multiline ? style.hAlign : HAlign::Left;  // only lines of a block align
  Fnv f;
  f.Add(text);
  f.Add(style.font);
  f.Add(size);
  f.Add(wrap);
  f.Add(static_cast<int>(style.effect));
  f.Add(effectPx);
  f.Add(static_cast<int>(align));

  if (auto it = textByKey_.find(f.h); it != textByKey_.end()) {
    Entry& t = texts_[it->second];
    if (t.content == text && t.font == style.font && t.size == size && t.wrap == wrap && t.effect == style.effect &&
        t.effectPx == effectPx && t.align == align) {
      t.lastUsed = frame;
      return {it->second, t.generation, t.width, t.height};
    }
  }

  // Rasterise: white glyphs, tinted when drawn, so colour changes are free.
  int slot;
  if (!freeTexts_.empty()) {
    slot = freeTexts_.back();
    freeTexts_.pop_back();
  } else {
    slot = static_cast<int>(texts_.size());
    texts_.emplace_back();
  }
  Entry& t = texts_[slot];
  t.key = f.h;
  t.content.assign(text);
  t.font.assign(style.font);
  t.size = size;
  t.wrap = wrap;
  t.effect = style.effect;
  t.effectPx = effectPx;
  t.align = align;
  t.lastUsed = frame;
  t.live = true;
  t.width = t.height = t.fillW = t.fillH = 0;
  ++rasters;

  // A wrapped right-to-left label (shaped, in display order) is broken into
  // lines in reading order here; the font library would break it left to
  // right and put its last words first. The outline, a little wider, uses
  // the same lines as the letters it surrounds.
  TTF_Font* fillFont = Font(style.font, size, 0);
  std::string laidOut;
  const std::string* content = &t.content;
  if (wrap > 0 && fillFont && HasRightToLeft(text)) {
    std::string measured;
    laidOut = BreakRightToLeftLines(text, wrap, [&](std::string_view line) {
      measured.assign(line);
      int w = 0, h = 0;
      return TTF_SizeUTF8(fillFont, measured.c_str(), &w, &h) == 0 ? w : 0;
    });
    content = &laidOut;
  }
  SDL_RendererInfo info;
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  auto render = [&](TTF_Font* font, int& w, int& h, SDL_Texture** copy) -> SDL_Texture* {
    if (!font || text.empty()) return nullptr;
    TTF_SetFontWrappedAlign(font, align == HAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, content->c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, s);
    if (copy) {
      *copy = SDL_CreateTextureFromSurface(renderer, s);
      if (*copy) SDL_SetTextureBlendMode(*copy, SDL_BLENDMODE_BLEND);
    }
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
  };
  const bool shadow = style.effect == TextEffect::Shadow && effectPx > 0 && software;
  t.fill = render(fillFont, t.fillW, t.fillH, shadow ? &t.shadow : nullptr);
  t.width = t.fillW;
  t.height = t.fillH;
  if (style.effect == TextEffect::Outline && effectPx > 0) {
    t.outline = render(Font(style.font, size, effectPx), t.width, t.height, nullptr);
  } else if (style.effect == TextEffect::Shadow && t.fill) {
    t.width += effectPx;
    t.height += effectPx;
  }
  textByKey_[f.h] = slot;
  return {slot, t.generation, t.width, t.height};
}

TextCache::Entry* TextCache::Find(const TextHandle& handle, long frame) {
  if (!handle.valid() || handle.slot >= static_cast<int>(texts_.size())) return nullptr;
  Entry& t = texts_[handle.slot];
  if (!t.live || t.generation != handle.generation || !t.fill) return nullptr;
  t.lastUsed = frame;
  return &t;
}

void TextCache::FreeIdle(long frame) {
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    auto& t = texts_[i];
    if (t.live && frame - t.lastUsed > kTextIdleFrames) {
      textByKey_.erase(t.key);
      Free(t);
      freeTexts_.push_back(static_cast<int>(i));
    }
  }
}

}  // namespace sky
