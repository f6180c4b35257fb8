#pragma once
// Private to the drawing layer: the render device's texts and fonts. A text
// is rasterised once, in white (colour is applied when it is drawn), and
// kept while it is drawn; fonts open once per name, size and outline, and a
// missing one falls back to the bundled DejaVu Sans with one log line.
//
// With a GPU renderer the letters go on the atlas's pages (a text wider
// than a page keeps a texture of its own), so that the display's texts and
// pictures are drawn in one call instead of one a text.
//
// A number (digits and a few signs: a score, a count) is laid out from the
// glyphs of its font and size, rasterised once for all numbers; so a score
// that changes at every link costs no font library call and no allocation.
// A font whose glyphs would not lay out side by side exactly as the font
// library draws them (kerning, a glyph reaching past its advance) keeps
// drawing those through the library.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AssetLookup.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sky {

class TextCache {
 public:
  // The signs a number is laid out from.
  static constexpr std::string_view kGlyphChars = "0123456789+-.,% ";
  static constexpr int kDigits = 10;  // the first of them

  // A font at a size as single glyphs, each in a cell as wide as its
  // advance and as high as the font's line: a number is its glyphs' cells
  // side by side.
  struct Glyphs {
    struct Cell {
      int x = 0;         // in the strip
      int advance = 0;   // 0: not laid out from here
      bool ink = false;  // has pixels to draw
      Rect uv;           // GPU renderers: its part of `texture`
    };
    std::string font;
    int size = 0;
    bool built = false, usable = false;
    bool signs = false;  // has the signs after the digits too
    int height = 0;
    std::array<Cell, kGlyphChars.size()> cells{};
    // GPU renderers: the cells with ink, packed in rows (a picture on an
    // atlas page, all of them, so a number is one batch; or a texture of
    // their own when no page there is has room).
    SDL_Texture* texture = nullptr;
    TextureAtlas::Place place;
    // The rows of the line with ink in any glyph: cells are drawn that
    // high, `inkTop` rows below the line's top.
    int inkTop = 0, inkHeight = 0;
    // The software renderer: the glyphs in a row, a texture by the kind of
    // colour drawn (white or not, opaque or not; the first white and
    // opaque); changing between kinds would have SDL rebuild the
    // texture's blitter, allocating, every time.
    std::array<SDL_Texture*, 4> textures{};
    long lastUsed = 0;
  };

  struct Entry {
    std::uint64_t key = 0;
    std::string content, font;
    int size = 0, wrap = 0, effectPx = 0;
    TextEffect effect = TextEffect::None;
    HAlign align = HAlign::Center;
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    // Their parts of their textures (an atlas page's, or all of their own).
    TextureAtlas::Place fillPlace, outlinePlace;
    Rect fillUv{0, 0, 1, 1}, outlineUv{0, 0, 1, 1};
    // The software renderer's shadow: the letters again, in a texture of
    // their own. Drawing one texture in two colours a frame would have SDL
    // rebuild its blitter, allocating, twice a frame.
    SDL_Texture* shadow = nullptr;
    // A number laid out from these glyphs (an index of glyphSets), or -1.
    int glyphs = -1;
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
  // The pages texts go on (GPU renderers); null keeps a texture a text.
  // Set before the first text.
  void SetAtlas(TextureAtlas* atlas) { atlas_ = atlas; }
  // The page drawn from just before the next text is prepared: a new text
  // (or glyph set) goes there if it has room, so that it joins that batch.
  void SetNearPage(const SDL_Texture* page) { nearPage_ = page; }
  // Numbers from glyphs (the default) or through the font library like
  // every other text; a change forgets the texts.
  void SetNumberGlyphs(bool on);
  // Frees every text and font (and their spots on the atlas's pages).
  void Clear();

  // The text in the style, rasterised with `renderer` unless cached;
  // `rasters` counts the rasterisations. `frame` marks it used.
  TextHandle Prepare(SDL_Renderer* renderer, std::string_view text, const TextStyle& style, long frame, long& rasters);
  // The live entry of a handle, marked used; null for a stale one.
  Entry* Find(const TextHandle& handle, long frame);
  // Frees the textures of texts not used for a while (a few hundred frames).
  void FreeIdle(long frame);

  const Glyphs& glyphSet(int index) const { return glyphSets_[static_cast<std::size_t>(index)]; }
  // The cell of a sign of kGlyphChars (the index into Glyphs::cells), -1
  // for any other.
  static int GlyphIndex(char c);
  // The software renderer's texture of a glyph set for drawing in `r g b a`
  // (0-255); null if it cannot be had.
  SDL_Texture* GlyphTexture(SDL_Renderer* renderer, int set, int r, int g, int b, int a);

 private:
  // Text keys to slots, by open addressing: a new text takes no node of
  // its own (a changing number must not allocate).
  class SlotTable {
   public:
    int Find(std::uint64_t key) const;
    void Set(std::uint64_t key, int slot);
    // Only while the key still leads to `slot`.
    void Erase(std::uint64_t key, int slot);
    void Clear();

   private:
    struct Cell {
      std::uint64_t key = 0;
      int slot = -1;
    };
    std::size_t Home(std::uint64_t key) const { return static_cast<std::size_t>(key) & (cells_.size() - 1); }
    std::vector<Cell> cells_;
    std::size_t used_ = 0;
  };

  // A font at a size, with an outline of `outline` pixels (0: plain);
  // null when not even the default font can be opened.
  TTF_Font* Font(std::string_view name, int size, int outline);
  // The glyph set of a font and size (made when first asked for); -1 when
  // numbers in it go through the font library.
  int GlyphSet(SDL_Renderer* renderer, std::string_view font, int size, bool signs, long& rasters);
  void Build(SDL_Renderer* renderer, Glyphs& g, long& rasters);
  // A blended streaming texture of ARGB8888 pixels; null if refused.
  static SDL_Texture* RowTexture(SDL_Renderer* renderer, const void* pixels, int pitch, int w, int h);
  void FreeGlyphs(Glyphs& g);
  void Free(Entry& e);

  std::filesystem::path fonts_;
  TextureAtlas* atlas_ = nullptr;
  const SDL_Texture* nearPage_ = nullptr;
  bool numberGlyphs_ = true;
  render_detail::NameMap<TTF_Font*> fontCache_;  // "name|size|outline"; fallbacks share a font
  std::string fontKey_;                           // kept, so that looking a font up allocates nothing
  std::vector<TTF_Font*> openFonts_;
  render_detail::NameSet missingFonts_;
  std::vector<Entry> texts_;
  std::vector<int> freeTexts_;
  SlotTable textByKey_;
  std::vector<Glyphs> glyphSets_;
};

}  // namespace sky
