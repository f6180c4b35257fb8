#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Strip.h"

namespace sky {
namespace {

constexpr float kPi = 3.14159265358979f;
// Frames a text may go unused before its textures are freed.
constexpr long kTextIdleFrames = 600;
constexpr const char* kDefaultFont = "DejaVuSans";
// Used when the game's own fonts folder has no DejaVuSans yet.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;
template <typename V>
using NameMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

SDL_Color ToBytes(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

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

bool HasExtension(std::string_view name) {
  auto slash = name.find_last_of('/');
  auto dot = name.find_last_of('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// `dir/name`, or `dir/name.ext` when the name has no extension of its own.
std::filesystem::path AssetPath(const std::filesystem::path& dir, std::string_view name, const char* ext) {
  std::filesystem::path p = dir / std::string(name);
  if (!HasExtension(name)) p += ext;
  return p;
}

}  // namespace

struct RenderDevice::Impl {
  struct Tex {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  struct Text {
    std::uint64_t key = 0;
    std::string content, font;
    int size = 0, wrap = 0, effectPx = 0;
    TextEffect effect = TextEffect::None;
    HAlign align = HAlign::Center;
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    int fillW = 0, fillH = 0;
    int width = 0, height = 0;
    std::uint32_t generation = 0;
    long lastUsed = 0;
    bool live = false;
  };

  std::filesystem::path pictures, fonts;
  std::vector<Tex> textures;
  NameMap<int> textureByName;

  NameMap<TTF_Font*> fontCache;  // "name|size|outline"; fallbacks share a font
  std::vector<TTF_Font*> openFonts;
  NameSet missingFonts;
  std::vector<Text> texts;
  std::vector<int> freeTexts;
  std::unordered_map<std::uint64_t, int> textByKey;
  long frame = 0;

  // The batch being built: triangles of one texture (or none).
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_Texture* batchTexture = nullptr;
  std::vector<Vec2> scratch;  // radial fill outline
  std::vector<StripPoint> stripPoints;
  std::vector<StripVertex> stripVertices;

  ~Impl() {
    for (auto& t : textures)
      if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& t : texts) {
      if (t.fill) SDL_DestroyTexture(t.fill);
      if (t.outline) SDL_DestroyTexture(t.outline);
    }
    for (TTF_Font* font : openFonts) TTF_CloseFont(font);
  }

  // A font at a size, with an outline of `outline` pixels (0: plain);
  // null when not even the default font can be opened.
  TTF_Font* Font(std::string_view name, int size, int outline);

  void FreeText(Text& t) {
    if (t.fill) SDL_DestroyTexture(t.fill);
    if (t.outline) SDL_DestroyTexture(t.outline);
    t.fill = t.outline = nullptr;
    t.live = false;
    ++t.generation;
  }
};

TTF_Font* RenderDevice::Impl::Font(std::string_view name, int size, int outline) {
  auto& m = *this;
  if (name.empty()) name = kDefaultFont;
  std::string key = std::string(name) + '|' + std::to_string(size) + '|' + std::to_string(outline);
  if (auto it = m.fontCache.find(key); it != m.fontCache.end()) return it->second;
  TTF_Font* font = nullptr;
  if (TTF_WasInit()) {
    font = TTF_OpenFont(AssetPath(m.fonts, name, ".ttf").string().c_str(), size);
    if (!font && name != kDefaultFont) {
      if (m.missingFonts.insert(std::string(name)).second) Log("Missing font: ", name);
      font = Font(kDefaultFont, size, outline);
      m.fontCache.emplace(std::move(key), font);
      return font;  // owned by the default font's entry
    }
    if (!font) font = TTF_OpenFont(kSystemFont, size);
    if (!font && m.missingFonts.insert(kDefaultFont).second) Log("Missing font: ", kDefaultFont);
    if (font) {
      openFonts.push_back(font);
      if (outline > 0) TTF_SetFontOutline(font, outline);
    }
  }
  m.fontCache.emplace(std::move(key), font);
  return font;
}

RenderDevice::RenderDevice(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer_(renderer), assets_(assets), impl_(std::make_unique<Impl>()) {
  impl_->pictures = assets / "pictures";
  impl_->fonts = assets / "fonts";
  if (!TTF_WasInit() && TTF_Init() != 0) Log("Text drawing unavailable: ", TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  impl_->vertices.reserve(4096);
  impl_->indices.reserve(6144);

  // A 4 x 4 checker of magenta and black: impossible to miss on screen.
  constexpr int kCell = 8, kSide = 4 * kCell;
  SDL_Texture* checker = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
  if (checker) {
    std::vector<Uint32> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) pixels[y * kSide + x] = ((x / kCell + y / kCell) % 2) ? 0xFF000000u : 0xFFFF00FFu;
    SDL_UpdateTexture(checker, nullptr, pixels.data(), kSide * 4);
    SDL_SetTextureScaleMode(checker, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(checker, SDL_BLENDMODE_BLEND);
  }
  placeholder_ = {static_cast<int>(impl_->textures.size())};
  impl_->textures.push_back({checker, kSide, kSide});
}

RenderDevice::~RenderDevice() = default;

void RenderDevice::SetAssets(const std::filesystem::path& assets) {
  if (assets == assets_) return;
  Flush();
  auto& m = *impl_;
  assets_ = assets;
  m.pictures = assets / "pictures";
  m.fonts = assets / "fonts";
  // Keep the placeholder (index 0); pictures and fonts load again from the new place.
  for (std::size_t i = 1; i < m.textures.size(); ++i)
    if (m.textures[i].texture) SDL_DestroyTexture(m.textures[i].texture);
  m.textures.resize(1);
  m.textureByName.clear();
  for (auto& t : m.texts)
    if (t.live) m.FreeText(t);
  m.texts.clear();
  m.freeTexts.clear();
  m.textByKey.clear();
  for (TTF_Font* font : m.openFonts) TTF_CloseFont(font);
  m.openFonts.clear();
  m.fontCache.clear();
  m.missingFonts.clear();
}

// --- the frame ---

void RenderDevice::BeginFrame(Color clear) {
  auto& m = *impl_;
  ++m.frame;
  if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) width_ = height_ = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color c = ToBytes(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
  // Now and then, free the texts nobody drew for a while.
  if (m.frame % 60 == 0)
    for (std::size_t i = 0; i < m.texts.size(); ++i) {
      auto& t = m.texts[i];
      if (t.live && m.frame - t.lastUsed > kTextIdleFrames) {
        m.textByKey.erase(t.key);
        m.FreeText(t);
        m.freeTexts.push_back(static_cast<int>(i));
      }
    }
}

void RenderDevice::EndFrame() { Flush(); }

bool RenderDevice::Capture(Image& out) {
  Flush();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    Log("Screenshot failed: ", SDL_GetError());
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
    Log("Screenshot failed: ", SDL_GetError());
    return false;
  }
  // The frame is opaque, whatever the target's alpha channel holds.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

bool RenderDevice::SaveScreenshot(const std::string& path) {
  Image shot;
  return Capture(shot) && SaveImage(path, shot);
}

void RenderDevice::Present() {
  Flush();
  SDL_RenderPresent(renderer_);
}

// --- textures ---

TextureId RenderDevice::Texture(std::string_view name) {
  auto& m = *impl_;
  if (name.empty()) return {};
  if (auto it = m.textureByName.find(name); it != m.textureByName.end()) return {it->second};
  int index = placeholder_.index;
  std::filesystem::path path = m.pictures / std::string(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) path = AssetPath(m.pictures, name, ".png");
  if (SDL_Texture* tex = IMG_LoadTexture(renderer_, path.string().c_str())) {
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    index = static_cast<int>(m.textures.size());
    m.textures.push_back({tex, w, h});
  } else {
    Log("Missing picture: ", name);
  }
  m.textureByName.emplace(std::string(name), index);
  return {index};
}

Vec2 RenderDevice::TextureSize(TextureId id) const {
  if (!id.valid() || id.index >= static_cast<int>(impl_->textures.size())) return {};
  const auto& t = impl_->textures[id.index];
  return {static_cast<float>(t.width), static_cast<float>(t.height)};
}

// --- batching ---

void RenderDevice::Flush() {
  auto& m = *impl_;
  if (m.indices.empty()) return;
  SDL_RenderGeometry(renderer_, m.batchTexture, m.vertices.data(), static_cast<int>(m.vertices.size()),
                     m.indices.data(), static_cast<int>(m.indices.size()));
  m.vertices.clear();
  m.indices.clear();
  ++flushes_;
}

void RenderDevice::UseTexture(SDL_Texture* texture) {
  if (texture != impl_->batchTexture) {
    Flush();
    impl_->batchTexture = texture;
  }
}

SDL_Texture* RenderDevice::NativeTexture(TextureId id) const {
  if (!id.valid() || id.index >= static_cast<int>(impl_->textures.size())) return nullptr;
  return impl_->textures[id.index].texture;
}

int RenderDevice::PushVertex(Vec2 screen, Color color, Vec2 uv) {
  // Screen space has y up from the bottom; SDL's has y down from the top.
  auto& v = impl_->vertices;
  SDL_Color c = ToBytes(color);
  v.push_back({{screen.x, height_ - screen.y}, c, {uv.x, 1 - uv.y}});
  return static_cast<int>(v.size()) - 1;
}

void RenderDevice::PushQuadIndices(int a, int b, int c, int d) {
  // a b c d counter-clockwise; two triangles a-b-c and a-c-d.
  auto& i = impl_->indices;
  i.insert(i.end(), {a, b, c, a, c, d});
}

// --- drawing ---

void RenderDevice::DrawQuad(const Quad& q, Space space) {
  Vec2 center = q.center, size = q.size;
  if (space == Space::World) {
    center = view_.WorldToScreen(q.center);
    size = q.size * view_.PixelsPerUnit();
  }
  UseTexture(NativeTexture(q.texture));
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  float rad = q.rotation * kPi / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  // SDL's software renderer turns axis-aligned quads into plain copies and
  // mirrors those turned by a quarter; a hair off axis takes its exact path.
  if (std::abs(cs) < 1e-4f) cs = std::copysign(1e-4f, cs == 0 ? 1.0f : cs);
  auto corner = [&](float x, float y) { return Vec2{center.x + x * cs - y * sn, center.y + x * sn + y * cs}; };
  float u0 = q.uv.x, u1 = q.uv.x + q.uv.width, v0 = q.uv.y, v1 = q.uv.y + q.uv.height;
  if (q.flipX) std::swap(u0, u1);
  if (q.flipY) std::swap(v0, v1);
  int a = PushVertex(corner(-hx, -hy), q.color, {u0, v0});
  int b = PushVertex(corner(hx, -hy), q.color, {u1, v0});
  int c = PushVertex(corner(hx, hy), q.color, {u1, v1});
  int d = PushVertex(corner(-hx, hy), q.color, {u0, v1});
  PushQuadIndices(a, b, c, d);
}

void RenderDevice::DrawSprite(std::string_view picture, Vec2 center, Vec2 size, float rotation, Color tint, bool flipX,
                              bool flipY, Space space) {
  Quad q;
  q.center = center;
  q.size = size;
  q.rotation = rotation;
  q.color = tint;
  q.texture = Texture(picture);
  q.flipX = flipX;
  q.flipY = flipY;
  DrawQuad(q, space);
}

void RenderDevice::FillRect(const Rect& rect, Color color, Space space) {
  Quad q;
  q.center = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  q.size = {rect.width, rect.height};
  q.color = color;
  DrawQuad(q, space);
}

void RenderDevice::DrawStrip(std::span<const StripPoint> points, Space space) {
  if (points.size() < 2) return;
  auto& m = *impl_;
  m.stripPoints.clear();
  float scale = space == Space::World ? view_.PixelsPerUnit() : 1.0f;
  for (const StripPoint& p : points)
    m.stripPoints.push_back({space == Space::World ? view_.WorldToScreen(p.position) : p.position, p.width * scale, p.color});
  BuildStrip(m.stripPoints, m.stripVertices);
  if (m.stripVertices.empty()) return;
  UseTexture(nullptr);
  int first = static_cast<int>(m.vertices.size());
  for (const StripVertex& v : m.stripVertices) PushVertex(v.position, v.color, {});
  // Each point gave kStripRow vertices across the strip; quads join one row to the next.
  int rows = static_cast<int>(m.stripVertices.size()) / kStripRow;
  for (int r = 0; r + 1 < rows; ++r)
    for (int k = 0; k + 1 < kStripRow; ++k) {
      int a = first + r * kStripRow + k, b = a + kStripRow;
      PushQuadIndices(a, b, b + 1, a + 1);
    }
}

void RenderDevice::DrawImage(TextureId texture, const Rect& rect, Color color, float fill, FillMethod method, Rect uv) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (fill <= 0 || rect.width <= 0 || rect.height <= 0) return;
  if (method == FillMethod::Horizontal || fill >= 1) {
    Quad q;
    q.size = {rect.width * fill, rect.height};
    q.center = {rect.x + q.size.x * 0.5f, rect.y + rect.height * 0.5f};
    q.color = color;
    q.texture = texture;
    q.uv = {uv.x, uv.y, uv.width * fill, uv.height};
    DrawQuad(q);
    return;
  }
  // Radial: a fan from the centre, clockwise from the top, through the
  // corners the sweep passes.
  auto& m = *impl_;
  UseTexture(NativeTexture(texture));
  float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
  Vec2 c{rect.x + hw, rect.y + hh};
  auto edge = [&](float angle) {
    Vec2 d{std::sin(angle), std::cos(angle)};
    float t = std::min(std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f, std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f);
    return c + d * t;
  };
  float end = fill * 2 * kPi;
  float cornerAngle = std::atan2(hw, hh);
  const float corners[4] = {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle};
  m.scratch.clear();
  m.scratch.push_back(edge(0));
  for (float a : corners)
    if (a < end) m.scratch.push_back(edge(a));
  m.scratch.push_back(edge(end));
  auto uvOf = [&](Vec2 p) {
    return Vec2{uv.x + uv.width * (p.x - rect.x) / rect.width, uv.y + uv.height * (p.y - rect.y) / rect.height};
  };
  int centre = PushVertex(c, color, uvOf(c));
  int prev = PushVertex(m.scratch[0], color, uvOf(m.scratch[0]));
  for (std::size_t i = 1; i < m.scratch.size(); ++i) {
    int next = PushVertex(m.scratch[i], color, uvOf(m.scratch[i]));
    m.indices.insert(m.indices.end(), {centre, prev, next});
    prev = next;
  }
}

// --- texts ---

TextHandle RenderDevice::PrepareText(std::string_view text, const TextStyle& style) {
  auto& m = *impl_;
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

  if (auto it = m.textByKey.find(f.h); it != m.textByKey.end()) {
    Impl::Text& t = m.texts[it->second];
    if (t.content == text && t.font == style.font && t.size == size && t.wrap == wrap && t.effect == style.effect &&
        t.effectPx == effectPx && t.align == align) {
      t.lastUsed = m.frame;
      return {it->second, t.generation, t.width, t.height};
    }
  }

  // Rasterise: white glyphs, tinted when drawn, so colour changes are free.
  int slot;
  if (!m.freeTexts.empty()) {
    slot = m.freeTexts.back();
    m.freeTexts.pop_back();
  } else {
    slot = static_cast<int>(m.texts.size());
    m.texts.emplace_back();
  }
  Impl::Text& t = m.texts[slot];
  t.key = f.h;
  t.content.assign(text);
  t.font.assign(style.font);
  t.size = size;
  t.wrap = wrap;
  t.effect = style.effect;
  t.effectPx = effectPx;
  t.align = align;
  t.lastUsed = m.frame;
  t.live = true;
  t.width = t.height = t.fillW = t.fillH = 0;
  ++textRasters_;

  auto render = [&](TTF_Font* font, int& w, int& h) -> SDL_Texture* {
    if (!font || text.empty()) return nullptr;
    TTF_SetFontWrappedAlign(font, align == HAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, t.content.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
  };
  t.fill = render(m.Font(style.font, size, 0), t.fillW, t.fillH);
  t.width = t.fillW;
  t.height = t.fillH;
  if (style.effect == TextEffect::Outline && effectPx > 0) {
    t.outline = render(m.Font(style.font, size, effectPx), t.width, t.height);
  } else if (style.effect == TextEffect::Shadow && t.fill) {
    t.width += effectPx;
    t.height += effectPx;
  }
  m.textByKey[f.h] = slot;
  return {slot, t.generation, t.width, t.height};
}

void RenderDevice::DrawText(const TextHandle& handle, const Rect& box, const TextStyle& style) {
  auto& m = *impl_;
  if (!handle.valid() || handle.slot >= static_cast<int>(m.texts.size())) return;
  Impl::Text& t = m.texts[handle.slot];
  if (!t.live || t.generation != handle.generation || !t.fill) return;
  t.lastUsed = m.frame;
  // The block's bottom-left corner, on whole pixels so glyphs stay crisp.
  float x = style.hAlign == HAlign::Left    ? box.x
            : style.hAlign == HAlign::Right ? box.x + box.width - t.width
                                            : box.x + (box.width - t.width) * 0.5f;
  float y = style.vAlign == VAlign::Bottom ? box.y
            : style.vAlign == VAlign::Top  ? box.y + box.height - t.height
                                           : box.y + (box.height - t.height) * 0.5f;
  x = std::round(x);
  y = std::round(y);
  auto blit = [&](SDL_Texture* tex, float bx, float by, int w, int h, Color color) {
    UseTexture(tex);
    int a = PushVertex({bx, by}, color, {0, 0});
    int b = PushVertex({bx + w, by}, color, {1, 0});
    int c = PushVertex({bx + w, by + h}, color, {1, 1});
    int d = PushVertex({bx, by + h}, color, {0, 1});
    PushQuadIndices(a, b, c, d);
  };
  float fillX = x, fillY = y;
  if (t.effect == TextEffect::Outline && t.outline) {
    blit(t.outline, x, y, t.width, t.height, style.effectColor);
    fillX = x + t.effectPx;
    fillY = y + t.effectPx;
  } else if (t.effect == TextEffect::Shadow) {
    // The shadow falls right and down; the text sits at the block's top-left.
    blit(t.fill, x + t.effectPx, y, t.fillW, t.fillH, style.effectColor);
    fillY = y + t.effectPx;
  }
  blit(t.fill, fillX, fillY, t.fillW, t.fillH, style.color);
}

TextHandle RenderDevice::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
  TextHandle h = PrepareText(text, style);
  DrawText(h, box, style);
  return h;
}

// --- clipping ---

void RenderDevice::SetClip(const Rect& rect) {
  Flush();
  int x0 = static_cast<int>(std::floor(rect.x)), x1 = static_cast<int>(std::ceil(rect.x + rect.width));
  int top = static_cast<int>(std::floor(height_ - (rect.y + rect.height)));
  int bottom = static_cast<int>(std::ceil(height_ - rect.y));
  SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void RenderDevice::ClearClip() {
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace sky
