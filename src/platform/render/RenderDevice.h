#pragma once
// The drawing device over SDL_Renderer: textures by name, quads, strips,
// cached texts, filled rectangles, partly filled images, and reading the
// frame back to a PNG.
//
// Screen space is pixels of the renderer's output from the bottom-left
// corner, y up, the same as every screen position of the game (Input).
// World space goes through the view set with SetView (the camera's).
// Rotations are degrees counter-clockwise, as in the world.
//
// A frame: BeginFrame(clear) ... draws ... EndFrame(), then SaveScreenshot
// (optional), then Present(). Draws are batched by texture and flushed in
// call order, so what is drawn later is always on top.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/CameraView.h"
#include "platform/render/Image.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace sky {

struct PixelFacts;
struct PackedPixels;
struct GradientStop;
struct GradientRow;
class PictureWorkers;

// A texture of the device's cache; an invalid one draws as a filled box.
struct TextureId {
  int index = -1;
  bool valid() const { return index >= 0; }
  friend constexpr bool operator==(TextureId, TextureId) = default;
};

// A rectangle in pixels (screen space) or world units, x/y its bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A screen rectangle by its edges (pixels from the bottom-left, y up), as
// exactly as a quad's corners land: what covers a picture and what is cut
// out of it must meet without a pixel between them.
struct ScreenBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return !(x1 > x0 && y1 > y0); }
  friend constexpr bool operator==(const ScreenBox&, const ScreenBox&) = default;
};

enum class Space { Screen, World };

struct Quad {
  Vec2 center;             // in the units of the space drawn in
  Vec2 size{1, 1};
  float rotation = 0;      // degrees counter-clockwise about the centre
  Color color;             // tint, multiplied with the texture
  TextureId texture;       // invalid: a filled box of `color`
  bool flipX = false, flipY = false;
  Rect uv{0, 0, 1, 1};     // part of the texture, fractions from its bottom-left
};

// One point of a strip: a line through the points, `width` wide there.
struct StripPoint {
  Vec2 position;
  float width = 0.1f;
  Color color;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
enum class TextEffect { None, Outline, Shadow };

struct TextStyle {
  std::string_view font;     // assets/fonts/<font>(.ttf); empty: DejaVuSans
  int sizePx = 32;           // the font's pixel size on screen
  Color color;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  int wrapWidthPx = 0;       // > 0 breaks lines at this width; '\n' always breaks
  TextEffect effect = TextEffect::None;
  Color effectColor{0, 0, 0, 1};
  int effectPx = 2;          // outline thickness, or shadow offset (right and down)
};

// A rasterised text in the device's cache. Stays valid while it is drawn or
// prepared at least once every few hundred frames (a number laid out from
// glyphs, see SetNumberGlyphs: every hundred); a stale handle draws nothing
// and the text is simply prepared again.
struct TextHandle {
  int slot = -1;
  std::uint32_t generation = 0;
  int width = 0, height = 0;  // pixels, effect included
  bool valid() const { return slot >= 0; }
};

enum class FillMethod { Horizontal, Radial };

class RenderDevice {
 public:
  // `assets` holds pictures/ and fonts/ (and scenes/, templates/ and anim/,
  // read for PrepareScenes). The renderer stays the caller's.
  // `pictureWorkers` threads rasterise vector pictures ahead of need; 0
  // makes every picture on the main loop when it is first drawn (a build
  // without threads).
  RenderDevice(SDL_Renderer* renderer, std::filesystem::path assets, int pictureWorkers = 0);
  // The same with workers started before the renderer was made (on the
  // first scene's pictures, say: PictureWorkers.h).
  RenderDevice(SDL_Renderer* renderer, std::filesystem::path assets, PictureWorkers workers);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Where pictures/ and fonts/ are; a change forgets the loaded pictures.
  void SetAssets(const std::filesystem::path& assets);
  const std::filesystem::path& assets() const { return assets_; }

  // --- the frame ---
  // Clears to `clear` and reads the output size (it follows window resizes).
  void BeginFrame(Color clear);
  // Flushes every batched draw.
  void EndFrame();
  // Reads back the frame drawn since BeginFrame (call before Present).
  // False and one log line on failure.
  bool Capture(Image& out);
  // Capture, saved as a PNG (folders made as needed).
  bool SaveScreenshot(const std::string& path);
  // Shows the frame; the first one shown lets held work start (PrepareScenes).
  void Present();
  // Waits until the renderer has really drawn what it was given (a GPU, or
  // Mesa's threads, work behind the calls); for benchmarks.
  void WaitIdle();
  int width() const { return width_; }    // output pixels
  int height() const { return height_; }

  // --- world space ---
  void SetView(const CameraView& view) { view_ = view; }
  const CameraView& view() const { return view_; }

  // --- textures ---
  // assets/pictures/<name>, ".svg" or ".png" optional (a vector picture is
  // preferred), loaded once. A vector picture is rasterised at its own size
  // (its width and height, pixels of a 1080-pixel-high screen) times the
  // output's height over 1080, in steps of 90 pixels, and again only when the
  // output changes step. A missing or broken picture logs one line naming it
  // (once) and gives the placeholder.
  TextureId Texture(std::string_view pictureName);
  // Starts making, on the workers, the vector pictures these scenes' files
  // (and the templates and controllers they name) show, in that order, at
  // the current screen step, so that their first frames find them made.
  // Only a hint: a picture not made yet when drawn is made (or waited for)
  // then, so it is never drawn missing. Nothing with no worker. Asked for
  // before the first SceneShown, the work waits until that frame is
  // presented (or the next one begins): the first frame of the game needs
  // every core it can get, its present included.
  void PrepareScenes(std::span<const std::string> scenes);
  // A scene was entered (a reload too), before its first frame is drawn:
  // vector pictures last drawn in neither this scene nor the one before it
  // (by name: a reload is the same scene) give their memory back (the
  // story's panels once home is reached; made again if ever drawn again).
  void SceneEntered(std::string_view scene);
  // Its first frame is drawn (the first time: the workers may start once
  // it is presented).
  // Pictures made ahead, still not drawn and asked
  // for more than three scenes ago (the other characters' poses, a panel
  // that never opened) are dropped; made again if ever drawn.
  void SceneShown();
  // Pixel bytes of pictures made ahead and not drawn yet; the worker count.
  std::size_t preparedBytes() const;
  int pictureWorkers() const;
  // Waits at most `seconds` for the pictures asked for to be made; true if
  // they are. For tests and benchmarks.
  bool WaitPrepared(double seconds);
  // What a host with threads passes: a few, leaving a core to the main loop.
  static int DefaultPictureWorkers();
  // The magenta and black checker drawn for missing pictures.
  TextureId Placeholder() const { return placeholder_; }
  bool IsPlaceholder(TextureId id) const { return id == placeholder_; }
  // A white disc with a soft rim: particles without a picture of their own.
  TextureId Dot() const { return dot_; }
  // Size in pixels (0 for an invalid id).
  Vec2 TextureSize(TextureId id) const;

  // --- drawing ---
  void DrawQuad(const Quad& quad, Space space = Space::Screen);
  // A picture by name centred at `center`, `size` wide and high.
  void DrawSprite(std::string_view picture, Vec2 center, Vec2 size, float rotation, Color tint,
                  bool flipX = false, bool flipY = false, Space space = Space::Screen);
  void FillRect(const Rect& rect, Color color, Space space = Space::Screen);
  // A smooth strip through the points; joins keep the width (no pinching),
  // edges get a one-pixel soft border. Fewer than two points draw nothing.
  void DrawStrip(std::span<const StripPoint> points, Space space = Space::Screen);
  // An image in `rect`, of which only `fill` (0 to 1) shows: from the left
  // (Horizontal) or clockwise from the top (Radial). `uv` picks the part of
  // the texture that fills the whole rectangle.
  void DrawImage(TextureId texture, const Rect& rect, Color color, float fill = 1,
                 FillMethod method = FillMethod::Horizontal, Rect uv = {0, 0, 1, 1});

  // --- leaving out what is covered ---
  // Screen rectangles a quad drawn now fills with opaque pixels, into
  // `out`; returns how many. An opaque picture drawn upright at full alpha
  // (a tower's column) gives exactly where its pixels go, a big
  // see-through one (a city layer) the biggest parts it is opaque in. None
  // with the software renderer (its copies gain nothing from it).
  int OpaqueCovers(const Quad& quad, Space space, std::span<ScreenBox> out) const;
  // Upright quads and gradients drawn from now on leave out these screen
  // rectangles, which the caller draws over later in the frame with opaque
  // pixels (OpaqueCovers of what comes next: the sky and the city layers
  // are not filled under the towers' columns). The rectangles stay the
  // caller's, unchanged, until SetCover({}) or the frame's end.
  void SetCover(std::span<const ScreenBox> covers);

  // --- texts (screen space) ---
  // Finds the text in the cache, rasterising it only when its content, font,
  // size, wrap width or effect changed. A missing font logs once and falls
  // back to DejaVuSans. Colour changes cost nothing.
  TextHandle PrepareText(std::string_view text, const TextStyle& style);
  // Draws a prepared text aligned in `box` by the style's alignment.
  void DrawText(const TextHandle& text, const Rect& box, const TextStyle& style);
  // Both at once.
  TextHandle DrawText(std::string_view text, const Rect& box, const TextStyle& style);
  // A number on one line (digits and "+-.,% ", plain or with a shadow) is
  // drawn from glyphs of its font and size made once, the same pixels as
  // through the font library, so a changing score costs no rasterising and
  // no allocation. Off (for comparing), every text is rasterised whole;
  // switching forgets the texts.
  void SetNumberGlyphs(bool on);

  // --- clipping (screen space) ---
  // Later draws show only inside `rect` until ClearClip.
  void SetClip(const Rect& rect);
  void ClearClip();

  // --- counters for tests and benchmarks ---
  long textRasterCount() const { return textRasters_; }
  long pictureLoadCount() const { return pictureLoads_; }  // pictures read into textures
  long batchFlushCount() const { return flushes_; }
  // Screen pixels covered by what was drawn (each draw's part on the
  // screen; what is drawn over twice counts twice): how much a frame fills.
  double filledPixelCount() const { return filled_; }
  // Atlas pages holding pictures (GPU renderers; 0 with the software one).
  int atlasPageCount() const;

  SDL_Renderer* renderer() const { return renderer_; }

  struct Impl;

 private:
  friend class PictureWorkers;
  void Flush();
  void ReleaseHeldWork();
  static int SvgStep(int outputHeight);
  // Puts the surface in the texture slot (replacing what it held); false if
  // there is none or the renderer refuses it. The surface stays the caller's.
  bool Fill(int index, SDL_Surface* surface);
  // The same with pixels analysed already (off the main loop), which it
  // takes: only the upload is left to do.
  bool Fill(int index, PixelFacts&& facts);
  // Software renderer: a texture holding the ARGB8888 picture's only copy,
  // `pixels` set to a surface over the texture's own pixels (null when it
  // cannot be had: then a plain texture, and the picture stays the caller's).
  // The picture is `argb` (kept by the caller) or, when that is null, `packed`.
  SDL_Texture* SharedPixelTexture(SDL_Surface* argb, const PackedPixels& packed, SDL_Surface*& pixels);
  void Rasterise(int index);
  // Frees a vector picture's pixels and textures; its slot and name stay,
  // and Texture makes it again when it is next asked for.
  void Forget(int index);
  void CopyUpright(const Quad& q, Vec2 center, Vec2 size);
  // A picture whose every row is one colour, from its colours (no texture
  // sampling); held back a moment, so that one drawn next on the same
  // rectangle folds into it.
  void DrawGradient(std::span<const GradientStop> stops, const Quad& q, Vec2 center, Vec2 size);
  // Hands the held gradient over to be drawn (before anything else is).
  void SettleGradient();
  // GPU renderers: the texture of an opaque gradient's rows (one texel a
  // screen row, from the first the rows fill), made again only when they
  // change; gives the first screen row it fills from the top, or -1 if it
  // cannot be had.
  int GradientTexture(std::span<const GradientRow> rows);
  // `pixels`: the texture's pixels where the software renderer keeps them.
  void UseTexture(SDL_Texture* texture, bool opaque = false, SDL_Surface* pixels = nullptr);
  // The surface the software renderer draws into, when our own raster may
  // draw there too; null otherwise (then SDL draws the triangles).
  SDL_Surface* SoftwareTarget() const;
  SDL_Texture* NativeTexture(TextureId id) const;
  // Whether the batch being built is of an atlas page, so that a plain
  // colour can join it through the page's white block.
  bool PlainOnPage() const;
  // Adds a vertex at a screen position; returns its index in the batch.
  int PushVertex(Vec2 screen, Color color, Vec2 uv);
  // a b c d counter-clockwise on screen.
  void PushQuadIndices(int a, int b, int c, int d);

  SDL_Renderer* renderer_;
  std::filesystem::path assets_;
  std::unique_ptr<Impl> impl_;
  CameraView view_;
  TextureId placeholder_;
  TextureId dot_;
  int width_ = 0, height_ = 0;
  bool software_ = false;
  long textRasters_ = 0;
  long pictureLoads_ = 0;
  long flushes_ = 0;
  double filled_ = 0;
};

}  // namespace sky
