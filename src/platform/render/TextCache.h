#pragma once
// Private to the drawing layer: the render device's texts and fonts. A text
// is rasterised once, in white (colour is applied when it is drawn), and
// kept while it is drawn; fonts open once per name, size and outline, and a
// missing one falls back to the bundled DejaVu Sans with one log line.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/AssetLookup.h"
#include "platform/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sky {

class TextCache {
 public:
  struct Entry {
    std::uint64_t key = 0;
    std::string content, font;
    int size = 0, wrap = 0, effectPx = 0;
    TextEffect effect = TextEffect::None;
    HAlign align = HAlign::Center;
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    // The software renderer's shadow: the letters again, in a texture of
    // their own. Drawing one texture in two colours a frame would have SDL
    // rebuild its blitter, allocating, twice a frame.
    SDL_Texture* shadow = nullptr;
    int fillW = 0, fillH = 0;
    int width = 0, height = 0;  // effect included
    std::uint32_t generation = 0;
    long lastUsed = 0;
    bool live = false;
  };

  // Starts SDL_ttf when nobody has yet; logs once when it cannot.
  explicit TextCache(std::filesystem::path fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Forgets every text and font; fonts open again from `fonts`.
  void SetFonts(std::filesystem::path fonts);

  // The text in the style, rasterised with `renderer` unless cached;
  // `rasters` counts the rasterisations. `frame` marks it used.
  TextHandle Prepare(SDL_Renderer* renderer, std::string_view text, const TextStyle& style, long frame, long& rasters);
  // The live entry of a handle, marked used; null for a stale one.
  Entry* Find(const TextHandle& handle, long frame);
  // Frees the textures of texts not used for a while (a few hundred frames).
  void FreeIdle(long frame);

 private:
  // A font at a size, with an outline of `outline` pixels (0: plain);
  // null when not even the default font can be opened.
  TTF_Font* Font(std::string_view name, int size, int outline);
  void Free(Entry& e);
  void Clear();

  std::filesystem::path fonts_;
  render_detail::NameMap<TTF_Font*> fontCache_;  // "name|size|outline"; fallbacks share a font
  std::vector<TTF_Font*> openFonts_;
  render_detail::NameSet missingFonts_;
  std::vector<Entry> texts_;
  std::vector<int> freeTexts_;
  std::unordered_map<std::uint64_t, int> textByKey_;
};

}  // namespace sky
