#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/RightToLeftLines.h"

namespace sky {
namespace {

using render_detail::AssetPath;

// Frames a text may go unused before its textures are freed.
constexpr long kTextIdleFrames = 600;
// A number holds nothing but its place in the cache and comes back for
// nothing: a score changing at every frame would otherwise keep hundreds.
constexpr long kNumberIdleFrames = 120;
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
  // Room for the texts of a busy display and the numbers it went through
  // lately, so that a new one takes a slot without growing these.
  texts_.reserve(512);
  freeTexts_.reserve(512);
}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
  for (auto& t : texts_)
    if (t.live) Free(t);
  texts_.clear();
  freeTexts_.clear();
  textByKey_.Clear();
  for (Glyphs& g : glyphSets_) FreeGlyphs(g);
  glyphSets_.clear();
  for (TTF_Font* font : openFonts_) TTF_CloseFont(font);
  openFonts_.clear();
  fontCache_.clear();
  missingFonts_.clear();
}

void TextCache::SetFonts(std::filesystem::path fonts) {
  Clear();
  fonts_ = std::move(fonts);
}

void TextCache::SetNumberGlyphs(bool on) {
  if (on == numberGlyphs_) return;
  Clear();
  numberGlyphs_ = on;
}

void TextCache::Free(Entry& t) {
  if (t.fillPlace.valid()) atlas_->Release(t.fillPlace);
  else if (t.fill) SDL_DestroyTexture(t.fill);
  if (t.outlinePlace.valid()) atlas_->Release(t.outlinePlace);
  else if (t.outline) SDL_DestroyTexture(t.outline);
  if (t.shadow) SDL_DestroyTexture(t.shadow);
  t.fill = t.outline = t.shadow = nullptr;
  t.fillPlace = t.outlinePlace = {};
  t.glyphs = -1;
  t.live = false;
  ++t.generation;
}

void TextCache::FreeGlyphs(Glyphs& g) {
  if (g.place.valid()) atlas_->Release(g.place);
  else if (g.texture) SDL_DestroyTexture(g.texture);
  g.texture = nullptr;
  g.place = {};
  for (SDL_Texture*& tex : g.textures)
    if (tex) SDL_DestroyTexture(std::exchange(tex, nullptr));
  g.cells = {};
  g.built = g.usable = false;
}

// --- the slot table ---

int TextCache::SlotTable::Find(std::uint64_t key) const {
  if (cells_.empty()) return -1;
  for (std::size_t i = Home(key);; i = (i + 1) & (cells_.size() - 1)) {
    if (cells_[i].slot < 0) return -1;
    if (cells_[i].key == key) return cells_[i].slot;
  }
}

void TextCache::SlotTable::Set(std::uint64_t key, int slot) {
  // At most half full, so that probes stay short and always end.
  if ((used_ + 1) * 2 > cells_.size()) {
    std::vector<Cell> old = std::move(cells_);
    cells_.assign(std::max<std::size_t>(1024, old.size() * 2), Cell{});
    used_ = 0;
    for (const Cell& c : old)
      if (c.slot >= 0) Set(c.key, c.slot);
  }
  std::size_t i = Home(key);
  while (cells_[i].slot >= 0 && cells_[i].key != key) i = (i + 1) & (cells_.size() - 1);
  if (cells_[i].slot < 0) ++used_;
  cells_[i] = {key, slot};
}

void TextCache::SlotTable::Erase(std::uint64_t key, int slot) {
  if (cells_.empty()) return;
  const std::size_t mask = cells_.size() - 1;
  std::size_t i = Home(key);
  while (cells_[i].slot >= 0 && cells_[i].key != key) i = (i + 1) & mask;
  if (cells_[i].slot != slot) return;  // empty, or another text's since
  // Later cells of the same run move back into the hole when their home
  // is not between it and them, so that every key stays reachable.
  for (std::size_t j = (i + 1) & mask; cells_[j].slot >= 0; j = (j + 1) & mask) {
    const std::size_t home = Home(cells_[j].key);
    const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (!between) {
      cells_[i] = cells_[j];
      i = j;
    }
  }
  cells_[i] = Cell{};
  --used_;
}

void TextCache::SlotTable::Clear() {
  cells_.clear();
  used_ = 0;
}

TTF_Font* TextCache::Font(std::string_view name, int size, int outline) {
  if (name.empty()) name = kDefaultFont;
  fontKey_.assign(name);
  char number[16];
  for (int part : {size, outline}) {
    auto [end, ec] = std::to_chars(number, number + sizeof number, part);
    fontKey_ += '|';
    fontKey_.append(number, end);
  }
  if (auto it = fontCache_.find(fontKey_); it != fontCache_.end()) return it->second;
  std::string key = fontKey_;  // the calls below use fontKey_ for other fonts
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

int TextCache::GlyphIndex(char c) {
  const std::size_t at = kGlyphChars.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int TextCache::GlyphSet(SDL_Renderer* renderer, std::string_view font, int size, bool signs, long& rasters) {
  // The set with signs serves every number; one of digits only, those
  // without (most numbers are: a score, a count). The first number with a
  // sign makes a set with them beside it, and the set of digits, no longer
  // drawn, goes when idle (never while a batch of this frame may use it).
  // A set with signs that cannot lay numbers out leaves those without
  // signs to the set of digits.
  int index = -1;
  bool signsUnusable = false;
  for (int pass = 0; pass < 2 && index < 0; ++pass)
    for (std::size_t i = 0; i < glyphSets_.size() && index < 0; ++i) {
      const Glyphs& g = glyphSets_[i];
      if (g.size != size || g.font != font || g.signs != (pass == 0) || (!g.signs && signs)) continue;
      if (g.signs && g.built && !g.usable) signsUnusable = true;
      else index = static_cast<int>(i);
    }
  if (index < 0 && signs && signsUnusable) return -1;
  if (index < 0) {
    index = static_cast<int>(glyphSets_.size());
    glyphSets_.emplace_back();
    glyphSets_.back().font.assign(font);
    glyphSets_.back().size = size;
    glyphSets_.back().signs = signs;
  }
  Glyphs& g = glyphSets_[static_cast<std::size_t>(index)];
  if (!g.built) Build(renderer, g, rasters);
  return g.usable ? index : -1;
}

void TextCache::Build(SDL_Renderer* renderer, Glyphs& g, long& rasters) {
  g.built = true;
  g.usable = false;
  TTF_Font* font = Font(g.font, g.size, 0);
  if (!font) return;
  // A glyph is laid out from here if it stays inside its advance (its
  // cell then holds all of it and cells never overlap). Kerning between
  // any two would move glyphs from where the cells put them.
  std::string strip;
  for (std::size_t i = 0; i < (g.signs ? kGlyphChars.size() : kDigits); ++i) {
    const Uint32 c = static_cast<unsigned char>(kGlyphChars[i]);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (!TTF_GlyphIsProvided32(font, c) || TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0 ||
        advance <= 0 || minX < 0 || maxX > advance)
      continue;
    g.cells[i].advance = advance;
    g.cells[i].ink = maxX > minX && c != ' ';
    strip += kGlyphChars[i];
  }
  for (char a : strip)
    for (char b : strip)
      if (TTF_GetFontKerningSizeGlyphs32(font, static_cast<unsigned char>(a), static_cast<unsigned char>(b)) != 0) {
        g.cells = {};
        return;
      }
  if (strip.empty()) return;
  // The glyphs in a row, drawn as any text is: where the library put
  // them is where the cells, one after the other, say.
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, strip.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  ++rasters;
  int x = 0;
  for (auto& c : g.cells)
    if (c.advance > 0) {
      c.x = x;
      x += c.advance;
    }
  g.height = TTF_FontHeight(font);
  if (!s || s->w != x || s->h != g.height || s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (s) SDL_FreeSurface(s);
    g.cells = {};
    return;
  }
  // Only the rows with ink are kept (a digit fills about two thirds of
  // the line): less to hold and less to fill, the same pixels.
  int top = g.height, bottom = 0;
  for (int row = 0; row < s->h; ++row) {
    const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + row * s->pitch);
    if (std::any_of(p, p + s->w, [](Uint32 texel) { return (texel >> 24) != 0; })) {
      top = std::min(top, row);
      bottom = row + 1;
    }
  }
  if (bottom <= top) top = bottom = 0;  // spaces only: nothing to draw
  g.inkTop = top;
  g.inkHeight = bottom - top;
  for (auto& c : g.cells) c.ink = c.ink && g.inkHeight > 0;
  if (!atlas_) {
    // The software renderer: the row as a streaming texture (its pixels
    // are where further textures of it copy from) for each kind of colour.
    g.usable = true;
    if (g.inkHeight > 0) {
      g.textures[0] = RowTexture(renderer, static_cast<const Uint8*>(s->pixels) + top * s->pitch, s->pitch, s->w, g.inkHeight);
      g.usable = g.textures[0] != nullptr;
    }
    SDL_FreeSurface(s);
    if (!g.usable) g.cells = {};
    return;
  }
  // GPU renderers: the cells with ink in rows a page wide, a texel apart,
  // as one picture on an atlas page (or a texture of their own).
  const int rowWidth = atlas_->width() - 2;
  int packedW = 0, packedH = 0, px = 0;
  struct Spot {
    int x, y;
  };
  std::array<Spot, kGlyphChars.size()> spots{};
  for (std::size_t i = 0; i < g.cells.size(); ++i) {
    const Glyphs::Cell& c = g.cells[i];
    if (!c.ink) continue;
    if (px > 0 && px + c.advance > rowWidth) {
      px = 0;
      packedH += g.inkHeight + 1;
    }
    spots[i] = {px, packedH};
    px += c.advance + 1;
    packedW = std::max(packedW, px - 1);
  }
  packedH += g.inkHeight;
  SDL_Surface* packed = packedW > 0 ? SDL_CreateRGBSurfaceWithFormat(0, packedW, packedH, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  if (packed) {
    SDL_FillRect(packed, nullptr, 0);
    for (std::size_t i = 0; i < g.cells.size(); ++i) {
      const Glyphs::Cell& c = g.cells[i];
      if (!c.ink) continue;
      for (int row = 0; row < g.inkHeight; ++row)
        std::memcpy(static_cast<Uint8*>(packed->pixels) + (spots[i].y + row) * packed->pitch + spots[i].x * 4,
                    static_cast<const Uint8*>(s->pixels) + (top + row) * s->pitch + c.x * 4,
                    static_cast<std::size_t>(c.advance) * 4);
    }
    // A page there is, or a texture of its own: a number's glyphs never
    // open a page (4 MB) for themselves.
    g.place = atlas_->Add(renderer, packed, true, false, nearPage_);
    Rect frame{0, 0, 1, 1};
    if (g.place.valid()) {
      g.texture = g.place.texture;
      frame = g.place.uv;
    } else {
      g.texture = SDL_CreateTextureFromSurface(renderer, packed);
      if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
    }
    const float w = static_cast<float>(packedW), h = static_cast<float>(packedH);
    for (std::size_t i = 0; i < g.cells.size(); ++i) {
      Glyphs::Cell& c = g.cells[i];
      if (!c.ink) continue;
      // From the bottom-left, as the device's uv.
      c.uv = {frame.x + spots[i].x / w * frame.width, frame.y + (h - spots[i].y - g.inkHeight) / h * frame.height,
              c.advance / w * frame.width, g.inkHeight / h * frame.height};
    }
    SDL_FreeSurface(packed);
  }
  SDL_FreeSurface(s);
  // A number of spaces draws nothing and needs no texture.
  g.usable = g.texture != nullptr || g.inkHeight == 0;
  if (!g.usable) g.cells = {};
}

SDL_Texture* TextCache::RowTexture(SDL_Renderer* renderer, const void* pixels, int pitch, int w, int h) {
  SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (tex && SDL_UpdateTexture(tex, nullptr, pixels, pitch) != 0) {
    SDL_DestroyTexture(tex);
    tex = nullptr;
  }
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return tex;
}

SDL_Texture* TextCache::GlyphTexture(SDL_Renderer* renderer, int set, int r, int g, int b, int a) {
  Glyphs& glyphs = glyphSets_[static_cast<std::size_t>(set)];
  SDL_Texture*& tex = glyphs.textures[(r == 255 && g == 255 && b == 255 ? 0 : 1) + (a == 255 ? 0 : 2)];
  if (tex || !glyphs.textures[0]) return tex;
  // Copied from the first: a streaming texture of the software renderer
  // is a surface, its pixels handed out as they are.
  void* pixels = nullptr;
  int pitch = 0, w = 0, h = 0;
  if (SDL_QueryTexture(glyphs.textures[0], nullptr, nullptr, &w, &h) == 0 &&
      SDL_LockTexture(glyphs.textures[0], nullptr, &pixels, &pitch) == 0) {
    tex = RowTexture(renderer, pixels, pitch, w, h);
    SDL_UnlockTexture(glyphs.textures[0]);
  }
  return tex;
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

  if (int found = textByKey_.Find(f.h); found >= 0) {
    Entry& t = texts_[static_cast<std::size_t>(found)];
    if (t.content == text && t.font == style.font && t.size == size && t.wrap == wrap && t.effect == style.effect &&
        t.effectPx == effectPx && t.align == align) {
      t.lastUsed = frame;
      if (t.glyphs >= 0) glyphSets_[static_cast<std::size_t>(t.glyphs)].lastUsed = frame;
      return {found, t.generation, t.width, t.height};
    }
  }

  // A number on one line, plain or with a shadow (the letters again):
  // from its font's glyphs, when they have every sign of it.
  int glyphs = -1;
  if (numberGlyphs_ && !multiline && !text.empty() && style.effect != TextEffect::Outline &&
      std::all_of(text.begin(), text.end(), [](char c) { return GlyphIndex(c) >= 0; })) {
    const bool signs = std::any_of(text.begin(), text.end(), [](char c) { return GlyphIndex(c) >= kDigits; });
    glyphs = GlyphSet(renderer, style.font, size, signs, rasters);
    if (glyphs >= 0) {
      const Glyphs& g = glyphSets_[static_cast<std::size_t>(glyphs)];
      if (!std::all_of(text.begin(), text.end(), [&](char c) { return g.cells[static_cast<std::size_t>(GlyphIndex(c))].advance > 0; }))
        glyphs = -1;
    }
  }

  int slot;
  if (!freeTexts_.empty()) {
    slot = freeTexts_.back();
    freeTexts_.pop_back();
  } else {
    slot = static_cast<int>(texts_.size());
    texts_.emplace_back();
  }
  Entry& t = texts_[static_cast<std::size_t>(slot)];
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
  t.glyphs = glyphs;
  if (glyphs >= 0) {
    Glyphs& g = glyphSets_[static_cast<std::size_t>(glyphs)];
    g.lastUsed = frame;
    for (char c : text) t.fillW += g.cells[static_cast<std::size_t>(GlyphIndex(c))].advance;
    t.fillH = g.height;
    t.width = t.fillW;
    t.height = t.fillH;
    if (style.effect == TextEffect::Shadow) {
      t.width += effectPx;
      t.height += effectPx;
    }
    textByKey_.Set(f.h, slot);
    return {slot, t.generation, t.width, t.height};
  }

  // Rasterise: white glyphs, tinted when drawn, so colour changes are free.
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
  // GPU renderers: on an atlas page when it fits one, so that texts and
  // pictures drawn one after the other share a draw call.
  auto render = [&](TTF_Font* font, int& w, int& h, SDL_Texture** copy, TextureAtlas::Place& place, Rect& uv) -> SDL_Texture* {
    if (!font || text.empty()) return nullptr;
    TTF_SetFontWrappedAlign(font, align == HAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, content->c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    if (!s) return nullptr;
    w = s->w;
    h = s->h;
    uv = {0, 0, 1, 1};
    if (atlas_) {
      place = atlas_->Add(renderer, s, true, false, nearPage_);
      if (place.valid()) {
        SDL_FreeSurface(s);
        uv = place.uv;
        return place.texture;
      }
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, s);
    if (copy) {
      *copy = SDL_CreateTextureFromSurface(renderer, s);
      if (*copy) SDL_SetTextureBlendMode(*copy, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
  };
  const bool shadow = style.effect == TextEffect::Shadow && effectPx > 0 && software;
  t.fill = render(fillFont, t.fillW, t.fillH, shadow ? &t.shadow : nullptr, t.fillPlace, t.fillUv);
  t.width = t.fillW;
  t.height = t.fillH;
  if (style.effect == TextEffect::Outline && effectPx > 0) {
    t.outline = render(Font(style.font, size, effectPx), t.width, t.height, nullptr, t.outlinePlace, t.outlineUv);
  } else if (style.effect == TextEffect::Shadow && t.fill) {
    t.width += effectPx;
    t.height += effectPx;
  }
  textByKey_.Set(f.h, slot);
  return {slot, t.generation, t.width, t.height};
}

TextCache::Entry* TextCache::Find(const TextHandle& handle, long frame) {
  if (!handle.valid() || handle.slot >= static_cast<int>(texts_.size())) return nullptr;
  Entry& t = texts_[static_cast<std::size_t>(handle.slot)];
  if (!t.live || t.generation != handle.generation || (!t.fill && t.glyphs < 0)) return nullptr;
  t.lastUsed = frame;
  if (t.glyphs >= 0) glyphSets_[static_cast<std::size_t>(t.glyphs)].lastUsed = frame;
  return &t;
}

void TextCache::FreeIdle(long frame) {
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    auto& t = texts_[i];
    if (t.live && frame - t.lastUsed > (t.glyphs >= 0 ? kNumberIdleFrames : kTextIdleFrames)) {
      textByKey_.Erase(t.key, static_cast<int>(i));
      Free(t);
      freeTexts_.push_back(static_cast<int>(i));
    }
  }
  // A glyph set is used whenever a text of it is, so none is left now.
  // One that cannot lay numbers out holds nothing and stays, so that it
  // is not tried again.
  for (Glyphs& g : glyphSets_)
    if (g.usable && frame - g.lastUsed > kTextIdleFrames) FreeGlyphs(g);
}

}  // namespace sky
