#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/render/Covers.h"
#include "platform/render/Image.h"
#include "platform/render/PicturePrep.h"
#include "platform/render/PictureWorkers.h"
#include "platform/render/PixelFacts.h"
#include "platform/render/ScenePictures.h"
#include "platform/render/SoftRaster.h"
#include "platform/render/Strip.h"
#include "platform/render/SvgPicture.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureAtlas.h"

namespace sky {
namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Color ToBytes(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

using render_detail::AssetPath;
using render_detail::NameMap;

struct RenderDevice::Impl {
  explicit Impl(const std::filesystem::path& assets) : pictures(assets / "pictures"), texts(assets / "fonts") {}

  // A copy of a picture already scaled (and flipped) to the size it is drawn
  // at: the software renderer then blits it 1:1, many times faster.
  struct Scaled {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0, flip = 0;
    long lastUsed = 0;
    Rows rows;
    // The opaque rows again, in a texture of their own that is never
    // blended; the picture's own texture always is (see CopyUpright).
    SDL_Texture* band = nullptr;
    // The texture's own pixels (a view of them), for our raster.
    SDL_Surface* pixels = nullptr;
  };
  struct Tex {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;            // no see-through pixel: may be copied without blending
    Rect visible{0, 0, 1, 1};       // outside it the picture is fully transparent
    SDL_Surface* pixels = nullptr;  // software renderer: the texture's own pixels, for our raster and scaled copies
    Rows rows;                      // of `pixels`, for copies at the picture's own size
    std::array<Scaled, 2> scaled{};
    int rescales = 0;
    // A vector picture: the file, and the screen scale it is rasterised at.
    std::filesystem::path svg;
    int svgStep = 0;
    // Packed into an atlas page (GPU renderers): `texture` is the page's,
    // `atlasUv` the picture's part of it.
    int page = -1;
    TextureAtlas::Place place;
    Rect atlasUv{0, 0, 1, 1};
    // The part of the picture on the page: its visible box (fractions from
    // its bottom-left); outside it every texel is clear anyway.
    Rect atlasPart{0, 0, 1, 1};
    bool tallPage = false;  // on a page of `tall`
    // Every row one colour: drawn from these instead of sampling the texture.
    std::vector<GradientStop> gradient;
    // Where a big picture shows anything (GPU renderers draw only these).
    std::vector<TexelBox> cells;
    // Where a big see-through picture is opaque all the same (GPU
    // renderers: what it covers there is not drawn).
    std::vector<TexelBox> opaqueBoxes;
  };
  std::filesystem::path pictures;
  std::vector<Tex> textures;
  NameMap<int> textureByName;
  TextCache texts;

  long frame = 0;
  // Scenes entered so far; the scene shown (by a number per name) and the
  // one shown before it that had another name; the scene each texture slot
  // was last asked for in (by index; grown as needed).
  long scene = 0;
  int shownScene = -1, sceneBefore = -1;
  NameMap<int> sceneNumbers;
  std::vector<int> askedInScene;
  int svgStep = PicturePrep::kStepsPerUnit;  // the screen scale in PicturePrep's steps (one unit: 1080 pixels high)

  // The batch being built: triangles of one texture (or none).
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_Texture* batchTexture = nullptr;
  SDL_Surface* batchPixels = nullptr;  // the texture's pixels, for our own raster
  bool batchOpaque = false;  // drawn without blending
  std::vector<Vec2> scratch;  // radial fill outline
  std::vector<StripPoint> stripPoints;
  std::vector<StripVertex> stripVertices;

  // A gradient picture drawn and not handed over yet: one drawn next over
  // exactly the same rectangle folds into it (a haze over the sky: one pass
  // instead of two). Its rows from the top down (SDL's pixels, y down) and
  // its sides.
  static constexpr int kMaxGradientRows = 256;
  std::array<GradientRow, kMaxGradientRows> gradient{};
  std::array<GradientRow, kMaxGradientRows> gradientScratch{};
  int gradientRows = 0;
  float gradientX0 = 0, gradientX1 = 0;
  // What covers the held gradient (the covers of the last picture that
  // went into it).
  std::span<const ScreenBox> gradientCovers;
  // GPU renderers: the last opaque gradient drawn, as a texture one texel
  // wide and a texel a screen row high, coloured as the software renderer
  // colours its rows; made again only when the rows change. One textured
  // quad instead of a strip of thin vertex-coloured ones (llvmpipe bins
  // each of those in every tile it crosses, and shades vertex colours
  // slower than it samples), and whatever covers the sky is simply cut out
  // of it.
  SDL_Texture* gradientTexture = nullptr;
  SDL_Surface* gradientPixels = nullptr;
  std::array<GradientRow, kMaxGradientRows> gradientShown{};
  int gradientShownRows = 0;

  // Screen rectangles (y up) that pictures drawn later in the frame cover
  // with opaque pixels: upright pictures and gradients drawn now leave
  // them out (SetCover). The caller's, for the frame.
  std::span<const ScreenBox> covers;

  // Pictures packed together for the GPU renderers; pictures over half a
  // page high (a tower's column, 962 texels at 1080 pixels, the visible
  // part of its windows) on pages of their own, so that a row of towers is
  // one batch, not one a tower. 2048 wide: the four towers' columns and
  // windows (1360 texels side by side) share one page (8.9 MB); on two
  // 1024-wide pages a row of towers took four calls.
  TextureAtlas atlas;
  TextureAtlas tall{2048, 1088};
  // The white block of the page `texture` belongs to.
  Vec2 WhiteUv(const SDL_Texture* texture) const { return tall.IsPage(texture) ? tall.WhiteUv() : atlas.WhiteUv(); }

  long framesShown = 0;  // first frames of scenes drawn (SceneShown)
  // An OpenGL renderer's glFinish (its library's, for this device's life).
  void (*glFinish)() = nullptr;
  std::vector<std::function<void()>> heldTasks;  // asked for before the first
  // Vector pictures made off the main loop; declared last, so its workers
  // stop before anything else goes.
  std::unique_ptr<PicturePrep> prep;

  ~Impl() {
    texts.Clear();  // its spots on the atlas's pages first: the atlas goes before it
    for (auto& t : textures) DestroyTex(t);
    if (gradientTexture) SDL_DestroyTexture(gradientTexture);
    if (gradientPixels) SDL_FreeSurface(gradientPixels);
  }

  void DestroyTex(Tex& t) {
    if (t.page >= 0) (t.tallPage ? tall : atlas).Release(t.place);
    else if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& sc : t.scaled) {
      if (sc.texture) SDL_DestroyTexture(sc.texture);
      if (sc.band) SDL_DestroyTexture(sc.band);
      if (sc.pixels) SDL_FreeSurface(sc.pixels);
    }
    if (t.pixels) SDL_FreeSurface(t.pixels);
    t = Tex{};
  }

};

namespace {

int OutputHeight(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  return SDL_GetRendererOutputSize(renderer, &w, &h) == 0 ? h : 1080;
}

}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, std::filesystem::path assets, int pictureWorkers)
    : RenderDevice(renderer, assets, PictureWorkers(assets, pictureWorkers, OutputHeight(renderer))) {}

RenderDevice::RenderDevice(SDL_Renderer* renderer, std::filesystem::path assets, PictureWorkers workers)
    : renderer_(renderer), assets_(assets), impl_(std::make_unique<Impl>(assets)) {
  IMG_Init(IMG_INIT_PNG);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (!software_ && SDL_GL_GetCurrentContext())
    impl_->glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  impl_->vertices.reserve(4096);
  impl_->indices.reserve(6144);
  impl_->svgStep = SvgStep(OutputHeight(renderer_));
  if (!software_) impl_->texts.SetAtlas(&impl_->atlas);
  impl_->prep = std::move(workers.prep_);
  if (!impl_->prep) impl_->prep = std::make_unique<PicturePrep>(0, LoadSvg, impl_->svgStep);
  // Workers started for another size than the renderer's: what they made goes.
  impl_->prep->SetStep(impl_->svgStep);

  // A square texture made pixel by pixel, for the built-in pictures below.
  auto makeTexture = [this](int side, SDL_ScaleMode scale, bool opaque, auto pixel) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (texture) {
      std::vector<Uint32> pixels(static_cast<std::size_t>(side) * side);
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pixels[y * side + x] = pixel(x, y, side);
      SDL_UpdateTexture(texture, nullptr, pixels.data(), side * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, scale);
    }
    TextureId id{static_cast<int>(impl_->textures.size())};
    Impl::Tex entry;
    entry.texture = texture;
    entry.width = entry.height = side;
    entry.opaque = opaque;
    if (software_ && texture) {
      entry.pixels = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
      if (entry.pixels)
        for (int y = 0; y < side; ++y)
          for (int x = 0; x < side; ++x)
            static_cast<Uint32*>(entry.pixels->pixels)[y * entry.pixels->pitch / 4 + x] = pixel(x, y, side);
    }
    impl_->textures.push_back(entry);
    return id;
  };
  // A 4 x 4 checker of magenta and black: impossible to miss on screen.
  constexpr int kCell = 8;
  placeholder_ = makeTexture(4 * kCell, SDL_ScaleModeNearest, true, [](int x, int y, int) -> Uint32 {
    return ((x / kCell + y / kCell) % 2) ? 0xFF000000u : 0xFFFF00FFu;
  });
  // A white dot, solid with a soft last quarter: the default particle.
  dot_ = makeTexture(32, SDL_ScaleModeLinear, false, [](int x, int y, int side) -> Uint32 {
    float dx = (x + 0.5f) / side * 2 - 1, dy = (y + 0.5f) / side * 2 - 1;
    float a = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 4, 0.0f, 1.0f);
    return (static_cast<Uint32>(a * 255 + 0.5f) << 24) | 0xFFFFFFu;
  });
}

RenderDevice::~RenderDevice() = default;

void RenderDevice::SetAssets(const std::filesystem::path& assets) {
  if (assets == assets_) return;
  Flush();
  auto& m = *impl_;
  assets_ = assets;
  m.pictures = assets / "pictures";
  // Keep the placeholder and the dot; pictures and fonts load again from the new place.
  for (std::size_t i = 2; i < m.textures.size(); ++i) m.DestroyTex(m.textures[i]);
  m.textures.resize(2);
  m.textureByName.clear();
  m.askedInScene.clear();
  m.prep->Drop();
  m.texts.SetFonts(assets / "fonts");
}

// --- the frame ---

void RenderDevice::BeginFrame(Color clear) {
  auto& m = *impl_;
  ++m.frame;
  ReleaseHeldWork();
  if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) width_ = height_ = 0;
  if (int step = SvgStep(height_); step != m.svgStep) {
    // A new screen size: the vector pictures are rasterised again, once,
    // at the size this screen shows them, all at once on the workers and
    // waited for before this frame draws (nothing made at the old size is
    // kept).
    m.svgStep = step;
    m.prep->SetStep(step);
    for (const Impl::Tex& t : m.textures)
      if (!t.svg.empty() && t.texture) m.prep->Request(t.svg);
    for (int i = 0; i < static_cast<int>(m.textures.size()); ++i)
      if (!m.textures[i].svg.empty() && m.textures[i].texture) Rasterise(i);
  }
  m.gradientRows = 0;  // held from a frame never ended
  m.covers = {};
  m.gradientCovers = {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color c = ToBytes(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
  // Now and then, free the texts nobody drew for a while.
  if (m.frame % 60 == 0) m.texts.FreeIdle(m.frame);
}

void RenderDevice::EndFrame() {
  Flush();
  impl_->covers = {};
  impl_->gradientCovers = {};
}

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

void RenderDevice::WaitIdle() {
  Flush();
  // With OpenGL, glFinish on SDL's own context (current on this thread):
  // reading a pixel back waits as well but allocates three times a call
  // (SDL's and Mesa's buffers), which a frame of the game never does.
  if (impl_->glFinish) {
    SDL_RenderFlush(renderer_);
    impl_->glFinish();
    return;
  }
  // Reading a pixel back cannot return before every draw before it is done.
  // In the target's own format (0): any other makes SDL convert it through
  // two temporary surfaces, three allocations per call.
  Uint32 pixel[2] = {};
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &one, 0, pixel, sizeof pixel);
}

void RenderDevice::Present() {
  Flush();
  SDL_RenderPresent(renderer_);
  ReleaseHeldWork();
}

void RenderDevice::ReleaseHeldWork() {
  auto& m = *impl_;
  // Work asked for before the first frame waits until that frame is on
  // screen (or, with nothing presented, until the next one begins): made
  // meanwhile, the next scenes' big pictures slowed the first present
  // threefold (llvmpipe's threads and the workers on the same cores).
  if (m.framesShown == 0 || m.heldTasks.empty()) return;
  for (auto& task : m.heldTasks) m.prep->Post(std::move(task));
  m.heldTasks.clear();
}

// --- textures ---

namespace {

bool IsSvg(const std::filesystem::path& p) { return p.extension() == ".svg"; }

}  // namespace

int RenderDevice::SvgStep(int outputHeight) {
  // Steps of 90 pixels of height, from a quarter to four times the
  // 1080-pixel size: a small change of the window's height keeps the
  // pictures it has, and the common heights (720, 900, 1080, 1440, 2160)
  // get pictures at exactly the size they are drawn at. Quarter steps made
  // a 720-pixel window's pictures an eighth too wide and high (a quarter
  // more memory), and then a second copy of each at the size drawn.
  constexpr int kSteps = PicturePrep::kStepsPerUnit;
  int step = static_cast<int>(std::lround(outputHeight / 1080.0 * kSteps));
  return std::clamp(step, kSteps / 4, kSteps * 4);
}

bool RenderDevice::Fill(int index, SDL_Surface* surface) {
  if (!surface) return false;
  // Analyse takes what it is given; the caller keeps its own.
  SDL_Surface* copy = SDL_DuplicateSurface(surface);
  return copy && Fill(index, Analyse(copy));
}

bool RenderDevice::Fill(int index, PixelFacts&& facts) {
  auto& m = *impl_;
  SDL_Surface* surface = std::exchange(facts.argb, nullptr);
  const PackedPixels packed = std::move(facts.packed);
  // Still packed (made ahead): the software renderer unpacks it straight
  // into its texture; a GPU one needs the pixels to upload.
  if (!surface && !packed.empty() && !software_) surface = Unpack(packed);
  if (!surface && (packed.empty() || !software_)) return false;
  // With a GPU renderer a picture that fits goes into an atlas page, so
  // that runs of sprites draw in one call; the software renderer copies
  // each picture on its own and keeps its own textures.
  TextureAtlas::Place place;
  bool tallPage = false;
  Rect part{0, 0, 1, 1};
  if (!software_) {
    // Only the visible box goes on a page (a tower's windows are clear
    // above them: 957 of 1627 rows are packed).
    const Rect& v = facts.coverage.visible;
    const int w = surface->w, h = surface->h;
    const int x0 = static_cast<int>(std::lround(v.x * w)), x1 = static_cast<int>(std::lround((v.x + v.width) * w));
    const int top = static_cast<int>(std::lround((1 - v.y - v.height) * h)), bottom = static_cast<int>(std::lround((1 - v.y) * h));
    SDL_Surface* box = surface;
    if (x1 > x0 && bottom > top && (x1 - x0 < w || bottom - top < h)) {
      box = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(surface->pixels) + top * surface->pitch + x0 * 4, x1 - x0,
                                               bottom - top, 32, surface->pitch, SDL_PIXELFORMAT_ARGB8888);
      if (box) part = {static_cast<float>(x0) / w, 1 - static_cast<float>(bottom) / h, static_cast<float>(x1 - x0) / w,
                       static_cast<float>(bottom - top) / h};
      else box = surface;
    }
    // Columns (towers' columns and windows: over half a page high, at
    // least four times as high as wide) go to the tall pages whether or not
    // they would fit an ordinary one: there they are drawn together, 1:1
    // and by the nearest texel, apart from the sprites drawn turned or
    // scaled. Other tall pictures (a panel) stay on the ordinary pages: a
    // tall page for one of them would cost its 9 MB.
    if (box->h > m.tall.height() / 2 && box->h >= 4 * box->w && box->w + 2 <= 512) {
      place = m.tall.Add(renderer_, box);
      tallPage = place.valid();
    }
    if (!place.valid()) place = m.atlas.Add(renderer_, box);
    if (box != surface) SDL_FreeSurface(box);
  }
  SDL_Surface* pixels = nullptr;  // what the software renderer keeps for our own raster
  SDL_Texture* tex = place.valid() ? place.texture : nullptr;
  if (software_) {
    tex = SharedPixelTexture(surface, packed, pixels);
    if (surface && surface != pixels) SDL_FreeSurface(surface);
    surface = nullptr;
  } else if (!tex) {
    tex = SDL_CreateTextureFromSurface(renderer_, surface);
  }
  if (!tex) {
    if (pixels) SDL_FreeSurface(pixels);
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  Impl::Tex& entry = m.textures[index];
  std::filesystem::path svg = std::move(entry.svg);
  m.DestroyTex(entry);
  entry.svg = std::move(svg);
  if (place.valid()) {
    entry.page = place.page;
    entry.place = place;
    entry.atlasUv = place.uv;
    entry.atlasPart = part;
    entry.tallPage = tallPage;
  } else {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  entry.texture = tex;
  entry.width = pixels ? pixels->w : surface->w;
  entry.height = pixels ? pixels->h : surface->h;
  entry.opaque = facts.coverage.opaque;
  entry.visible = facts.coverage.visible;
  entry.gradient = std::move(facts.gradient);
  if (!software_) {
    entry.cells = std::move(facts.cells);
    entry.opaqueBoxes = std::move(facts.opaqueBoxes);
  }
  if (software_) {
    entry.pixels = pixels;  // ARGB8888
    entry.rows = facts.rows;
  } else {
    SDL_FreeSurface(surface);
  }
  return true;
}

SDL_Texture* RenderDevice::SharedPixelTexture(SDL_Surface* argb, const PackedPixels& packed, SDL_Surface*& pixels) {
  // The software renderer's textures are surfaces, and a streaming one
  // hands out its own pixels when locked, for as long as it lives: the
  // picture is kept once, and `pixels` only points at it. A picture kept
  // beside its texture would cost its size twice (the three run layers
  // alone are 12 MB at 720 pixels high).
  // A packed picture is unpacked straight into it: no surface of its
  // size is made, filled and copied on the first frame that draws it.
  pixels = nullptr;
  const int w = argb ? argb->w : packed.width, h = argb ? argb->h : packed.height;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* at = nullptr;
  int pitch = 0;
  if (tex && SDL_LockTexture(tex, nullptr, &at, &pitch) == 0) {
    if (argb) {
      const auto* from = static_cast<const Uint8*>(argb->pixels);
      for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<Uint8*>(at) + static_cast<std::ptrdiff_t>(y) * pitch, from + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                    static_cast<std::size_t>(w) * 4);
    } else {
      UnpackInto(packed, at, pitch);
    }
    SDL_UnlockTexture(tex);
    pixels = SDL_CreateRGBSurfaceWithFormatFrom(at, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  }
  if (pixels) return tex;
  // No such texture: a static one, the picture kept beside it.
  if (tex) SDL_DestroyTexture(tex);
  pixels = argb ? argb : Unpack(packed);
  return pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
}

void RenderDevice::Rasterise(int index) {
  auto& m = *impl_;
  Impl::Tex& entry = m.textures[index];
  // A picture that no longer reads keeps the size it had.
  ++pictureLoads_;
  if (Fill(index, m.prep->Take(entry.svg, /*unpack=*/!software_))) entry.svgStep = m.svgStep;
}

TextureId RenderDevice::Texture(std::string_view name) {
  auto& m = *impl_;
  if (name.empty()) return {};
  if (auto it = m.textureByName.find(name); it != m.textureByName.end()) {
    const int index = it->second;
    if (static_cast<std::size_t>(index) >= m.askedInScene.size()) m.askedInScene.resize(index + 1, -1);
    m.askedInScene[index] = m.shownScene;
    Impl::Tex& t = m.textures[index];
    // Given back after scenes that did not draw it: made again now.
    if (!t.texture && !t.svg.empty()) {
      Rasterise(index);
      if (!t.texture) return placeholder_;
    }
    return {index};
  }
  int index = placeholder_.index;
  // A name that would leave the pictures folder is never opened: it shows as missing.
  if (IsAssetName(name)) {
    // The name as given, else a vector picture, else a PNG.
    std::filesystem::path path = m.pictures / std::string(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) path = AssetPath(m.pictures, name, ".svg");
    if (!std::filesystem::is_regular_file(path, ec)) path = AssetPath(m.pictures, name, ".png");
    int slot = static_cast<int>(m.textures.size());
    m.textures.emplace_back();
    bool loaded = false;
    if (IsSvg(path)) {
      m.textures[slot].svg = path;
      Rasterise(slot);
      loaded = m.textures[slot].texture != nullptr;
    } else {
      SDL_Surface* surface = IMG_Load(path.string().c_str());
      loaded = Fill(slot, surface);
      if (surface) SDL_FreeSurface(surface);
    }
    if (loaded) index = slot;
    else m.textures.pop_back();
  }
  if (index == placeholder_.index) Log("Missing picture: ", name);
  m.textureByName.emplace(std::string(name), index);
  if (static_cast<std::size_t>(index) >= m.askedInScene.size()) m.askedInScene.resize(index + 1, -1);
  m.askedInScene[index] = m.shownScene;
  return {index};
}

void RenderDevice::PrepareScenes(std::span<const std::string> scenes) {
  auto& m = *impl_;
  if (m.prep->workers() == 0 || scenes.empty()) return;
  // Reading the scene files is itself work for a worker; their pictures are
  // queued scene by scene, so the first scene's are made first.
  auto task = [prep = m.prep.get(), assets = assets_, scenes = std::vector<std::string>(scenes.begin(), scenes.end()),
               asked = m.scene] {
    for (const std::string& scene : scenes)
      for (const std::filesystem::path& picture : ScenePictures(assets, scene)) prep->Request(picture, asked);
  };
  // Until a first frame is on screen the workers would only compete with
  // it (the game's cold start): what is asked meanwhile waits for it.
  if (m.framesShown == 0 || !m.heldTasks.empty()) m.heldTasks.push_back(std::move(task));
  else m.prep->Post(std::move(task));
}

void RenderDevice::SceneEntered(std::string_view scene) {
  auto& m = *impl_;
  ++m.scene;
  auto [it, added] = m.sceneNumbers.try_emplace(std::string(scene), static_cast<int>(m.sceneNumbers.size()));
  if (it->second != m.shownScene) {
    m.sceneBefore = m.shownScene;
    m.shownScene = it->second;
  }
  // Kept: what this scene and the one before it (by name; a reload is the
  // same scene) drew, so a run and the home screen take turns, retries
  // between, without making anything again. The rest (the story's panels
  // once home is reached) goes.
  for (int i = 0; i < static_cast<int>(m.textures.size()); ++i) {
    const int asked = static_cast<std::size_t>(i) < m.askedInScene.size() ? m.askedInScene[i] : -1;
    if (!m.textures[i].svg.empty() && m.textures[i].texture && asked != m.shownScene && asked != m.sceneBefore) Forget(i);
  }
}

void RenderDevice::SceneShown() {
  auto& m = *impl_;
  ++m.framesShown;
  // Asked for (by a scene's start, before the scene counts as entered here)
  // within the last three scenes: kept, so the pictures the splash asks for
  // last until home, and the run's the home screen asks for last a retry.
  impl_->prep->DropAskedBefore(impl_->scene - 3);
}

void RenderDevice::Forget(int index) {
  auto& m = *impl_;
  Flush();  // a batch may still point at its texture
  Impl::Tex& t = m.textures[index];
  std::filesystem::path svg = std::move(t.svg);
  m.DestroyTex(t);
  t.svg = std::move(svg);
  m.prep->Forget(t.svg);
}

std::size_t RenderDevice::preparedBytes() const { return impl_->prep->readyBytes(); }

int RenderDevice::pictureWorkers() const { return impl_->prep->workers(); }

bool RenderDevice::WaitPrepared(double seconds) { return impl_->prep->WaitIdle(seconds); }

int RenderDevice::DefaultPictureWorkers() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
}

Vec2 RenderDevice::TextureSize(TextureId id) const {
  if (!id.valid() || id.index >= static_cast<int>(impl_->textures.size())) return {};
  const auto& t = impl_->textures[id.index];
  return {static_cast<float>(t.width), static_cast<float>(t.height)};
}

// --- batching ---

SDL_Surface* RenderDevice::SoftwareTarget() const {
  // Our raster writes into the window's own surface, which is what SDL's
  // software renderer draws into unless something changed where it draws.
  if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  if (sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0) return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!CanRasterInto(surface) || surface->w != width_ || surface->h != height_) return nullptr;
  return surface;
}

namespace {

// The area of a triangle's part inside the rectangle [0, w] x [0, h].
double ClippedArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, float w, float h) {
  std::array<SDL_FPoint, 9> poly{a, b, c}, next{};
  int n = 3;
  auto clip = [&](auto inside, auto cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const SDL_FPoint p = poly[i], q = poly[(i + 1) % n];
      const bool pin = inside(p), qin = inside(q);
      if (pin) next[m++] = p;
      if (pin != qin) next[m++] = cross(p, q);
    }
    poly = next;
    n = m;
  };
  auto atX = [](float x) {
    return [x](SDL_FPoint p, SDL_FPoint q) { return SDL_FPoint{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
  };
  auto atY = [](float y) {
    return [y](SDL_FPoint p, SDL_FPoint q) { return SDL_FPoint{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
  };
  clip([](SDL_FPoint p) { return p.x >= 0; }, atX(0));
  clip([w](SDL_FPoint p) { return p.x <= w; }, atX(w));
  clip([](SDL_FPoint p) { return p.y >= 0; }, atY(0));
  clip([h](SDL_FPoint p) { return p.y <= h; }, atY(h));
  double area = 0;
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint p = poly[i], q = poly[(i + 1) % n];
    area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return std::abs(area) * 0.5;
}

double ClippedArea(const SDL_FRect& r, float w, float h) {
  const float x0 = std::max(r.x, 0.0f), x1 = std::min(r.x + r.w, w);
  const float y0 = std::max(r.y, 0.0f), y1 = std::min(r.y + r.h, h);
  return x1 > x0 && y1 > y0 ? static_cast<double>(x1 - x0) * (y1 - y0) : 0.0;
}

}  // namespace

void RenderDevice::Flush() {
  auto& m = *impl_;
  if (m.gradientRows > 0) SettleGradient();
  if (m.indices.empty()) return;
  SDL_Surface* target = m.batchTexture && !m.batchPixels ? nullptr : SoftwareTarget();
  if (target) {
    // SDL's software geometry allocates for every blended triangle: draw
    // what SDL has queued so far, then our triangles on top.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{0, 0, width_, height_};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    RasterTriangles(target, clip, m.vertices, m.indices, m.batchPixels, !m.batchOpaque);
  } else {
    if (m.batchTexture) SDL_SetTextureBlendMode(m.batchTexture, m.batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Plain colour covering what is under it (a sky) writes without blending.
    const bool plainOpaque = !m.batchTexture && m.batchOpaque;
    if (plainOpaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, m.batchTexture, m.vertices.data(), static_cast<int>(m.vertices.size()),
                       m.indices.data(), static_cast<int>(m.indices.size()));
    if (plainOpaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
    filled_ += ClippedArea(m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
                           m.vertices[m.indices[i + 2]].position, static_cast<float>(width_), static_cast<float>(height_));
  m.vertices.clear();
  m.indices.clear();
  ++flushes_;
}

void RenderDevice::UseTexture(SDL_Texture* texture, bool opaque, SDL_Surface* pixels) {
  if (impl_->gradientRows > 0) SettleGradient();
  if (texture != impl_->batchTexture || opaque != impl_->batchOpaque || pixels != impl_->batchPixels) {
    Flush();
    impl_->batchTexture = texture;
    impl_->batchOpaque = opaque;
    impl_->batchPixels = pixels;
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

int RenderDevice::atlasPageCount() const { return impl_->atlas.pageCount() + impl_->tall.pageCount(); }

bool RenderDevice::PlainOnPage() const {
  return !software_ && impl_->batchTexture && !impl_->batchOpaque &&
         (impl_->atlas.IsPage(impl_->batchTexture) || impl_->tall.IsPage(impl_->batchTexture));
}

// Where the edge at fraction f of an upright quad lands (centre c, half
// size h, flipped or not): the same sums its corner vertices take, so that
// a cover and what is cut out around it meet exactly.
static float UprightEdge(float c, float h, bool flip, float f) { return c + (flip ? h - 2 * h * f : -h + 2 * h * f); }

// A picture's uv in the texture it is drawn from (its atlas page, if any).
static Vec2 PageUv(const RenderDevice::Impl::Tex* tex, Vec2 uv) {
  if (!tex || tex->page < 0) return uv;
  // Outside the packed box the picture is clear: its clear edge is sampled.
  const Rect& p = tex->atlasPart;
  uv = {(std::clamp(uv.x, p.x, p.x + p.width) - p.x) / p.width, (std::clamp(uv.y, p.y, p.y + p.height) - p.y) / p.height};
  const Rect& a = tex->atlasUv;
  return {a.x + uv.x * a.width, a.y + uv.y * a.height};
}

// --- drawing ---

void RenderDevice::DrawQuad(const Quad& q, Space space) {
  Vec2 center = q.center, size = q.size;
  if (space == Space::World) {
    center = view_.WorldToScreen(q.center);
    size = q.size * view_.PixelsPerUnit();
  }
  const bool upright = std::fmod(q.rotation, 360.0f) == 0;
  // Wholly off the screen (particles blown away, towers behind the camera):
  // nothing to draw, whichever way it is turned.
  {
    const float rx = upright ? std::abs(size.x) * 0.5f : size.Length() * 0.5f;
    const float ry = upright ? std::abs(size.y) * 0.5f : rx;
    if (center.x + rx < 0 || center.x - rx > width_ || center.y + ry < 0 || center.y - ry > height_) return;
  }
  const Impl::Tex* tex = q.texture.valid() && q.texture.index < static_cast<int>(impl_->textures.size())
                             ? &impl_->textures[q.texture.index]
                             : nullptr;
  // A gradient packed on an atlas page stays with its page's batch.
  if (tex && !tex->gradient.empty() && tex->page < 0 && upright) {
    DrawGradient(tex->gradient, q, center, size);
    return;
  }
  if (impl_->gradientRows > 0) SettleGradient();
  if (software_ && upright) {
    // The software renderer copies or fills an upright rectangle many times
    // faster than it fills the same two triangles.
    if (q.texture.valid()) {
      CopyUpright(q, center, size);
    } else {
      Flush();
      SDL_Color c = ToBytes(q.color);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_FRect r{center.x - size.x * 0.5f, height_ - (center.y + size.y * 0.5f), size.x, size.y};
      SDL_RenderFillRectF(renderer_, &r);
      filled_ += ClippedArea(r, static_cast<float>(width_), static_cast<float>(height_));
    }
    return;
  }
  if (tex && !tex->texture) tex = nullptr;
  if (tex && (tex->page < 0 || tex->tallPage) && !software_) {
    // A picture of its own drawn upright at its own size (a city layer,
    // rasterised for this screen) goes to whole pixels and is sampled by
    // the nearest texel: the same pixels as filtered, and Mesa's llvmpipe
    // fills them about a third faster. So do the towers' columns and
    // windows on their tall pages: the run's towers are rasterised at the
    // size the run's camera draws them, and nothing else on those pages is
    // drawn scaled in the run.
    const bool oneToOne = upright && q.uv == Rect{0, 0, 1, 1} &&
                          std::abs(size.x - static_cast<float>(tex->width)) < 0.5f &&
                          std::abs(size.y - static_cast<float>(tex->height)) < 0.5f;
    if (oneToOne) {
      size = {static_cast<float>(tex->width), static_cast<float>(tex->height)};
      center = {std::round(center.x - size.x * 0.5f) + size.x * 0.5f, std::round(center.y - size.y * 0.5f) + size.y * 0.5f};
    }
    // The mode is the texture's (a page's: all its pictures'), and the
    // texture says which it has: a page freed and made again starts linear.
    const SDL_ScaleMode want = oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(tex->texture, &now);
    if (now != want) {
      // What is batched from it goes first, with the mode it was batched for.
      if (impl_->batchTexture == tex->texture) Flush();
      SDL_RenderFlush(renderer_);
      SDL_SetTextureScaleMode(tex->texture, want);
    }
  }
  // A plain box right after pictures of an atlas page samples the page's
  // white block and joins their batch.
  const bool white = !tex && PlainOnPage();
  // An opaque picture at full alpha covers what is under it: no blending
  // needed, except on a page, whose batch always blends (the same picture,
  // and one call with its neighbours).
  if (!white)
    UseTexture(tex ? tex->texture : nullptr, tex && tex->page < 0 && tex->opaque && q.color.a >= 1,
               tex ? tex->pixels : nullptr);
  // Only the part of a whole picture that has visible pixels is filled: the
  // transparent sky above a skyline costs nothing.
  // (Whatever part of the picture is drawn: a page holds only the box.)
  Rect part{0, 0, 1, 1};
  if (tex && q.uv == Rect{0, 0, 1, 1}) {
    part = tex->visible;
  } else if (tex && q.uv.width > 0 && q.uv.height > 0) {
    const Rect& v = tex->visible;
    const float x0 = std::max(q.uv.x, v.x), x1 = std::min(q.uv.x + q.uv.width, v.x + v.width);
    const float y0 = std::max(q.uv.y, v.y), y1 = std::min(q.uv.y + q.uv.height, v.y + v.height);
    part = {(x0 - q.uv.x) / q.uv.width, (y0 - q.uv.y) / q.uv.height, (x1 - x0) / q.uv.width, (y1 - y0) / q.uv.height};
  }
  if (part.width <= 0 || part.height <= 0) return;
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  float rad = q.rotation * kPi / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  // SDL's software renderer turns axis-aligned quads into plain copies and
  // mirrors those turned by a quarter; a hair off axis takes its exact path.
  if (std::abs(cs) < 1e-4f) cs = std::copysign(1e-4f, cs == 0 ? 1.0f : cs);
  auto uvAt = [&](float fx, float fy) {
    return white ? impl_->WhiteUv(impl_->batchTexture) : PageUv(tex, {q.uv.x + fx * q.uv.width, q.uv.y + fy * q.uv.height});
  };
  // A vertex at fractions (fx, fy) of the quad, flips applied to where it lands.
  auto vertex = [&](float fx, float fy) {
    float x = q.flipX ? hx - 2 * hx * fx : -hx + 2 * hx * fx;
    float y = q.flipY ? hy - 2 * hy * fy : -hy + 2 * hy * fy;
    Vec2 p{center.x + x * cs - y * sn, center.y + x * sn + y * cs};
    return PushVertex(p, q.color, uvAt(fx, fy));
  };
  // A part of the quad (fractions); upright under covers, only what they
  // leave: the same edges as the quad's own corners (UprightEdge), the
  // texture mapped through the fractions.
  const bool cut = upright && !impl_->covers.empty() && hx != 0 && hy != 0;
  auto emit = [&](float fx0, float fy0, float fx1, float fy1) {
    if (!cut) {
      int a = vertex(fx0, fy0), b = vertex(fx1, fy0), c = vertex(fx1, fy1), d = vertex(fx0, fy1);
      PushQuadIndices(a, b, c, d);
      return;
    }
    const float xa = UprightEdge(center.x, hx, q.flipX, fx0), xb = UprightEdge(center.x, hx, q.flipX, fx1);
    const float ya = UprightEdge(center.y, hy, q.flipY, fy0), yb = UprightEdge(center.y, hy, q.flipY, fy1);
    std::array<ScreenBox, kMaxCutParts> parts;
    const int n = CutOut({std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)}, impl_->covers, parts);
    // Back from a screen position to the fraction of the quad there.
    auto fracX = [&](float x) { return fx0 + (x - xa) / (xb - xa) * (fx1 - fx0); };
    auto fracY = [&](float y) { return fy0 + (y - ya) / (yb - ya) * (fy1 - fy0); };
    for (int i = 0; i < n; ++i) {
      const ScreenBox& p = parts[i];
      int a = PushVertex({p.x0, p.y0}, q.color, uvAt(fracX(p.x0), fracY(p.y0)));
      int b = PushVertex({p.x1, p.y0}, q.color, uvAt(fracX(p.x1), fracY(p.y0)));
      int c = PushVertex({p.x1, p.y1}, q.color, uvAt(fracX(p.x1), fracY(p.y1)));
      int d = PushVertex({p.x0, p.y1}, q.color, uvAt(fracX(p.x0), fracY(p.y1)));
      PushQuadIndices(a, b, c, d);
    }
  };
  if (tex && !tex->cells.empty() && q.uv == Rect{0, 0, 1, 1} && upright) {
    // Only the parts with something to show, those on the screen.
    const float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
    for (const TexelBox& box : tex->cells) {
      // Cells are whole; the picture shows nothing past its visible box
      // (and a page holds nothing past it).
      const float fx0 = std::max(box.x0 / w, part.x), fx1 = std::min(box.x1 / w, part.x + part.width);
      const float fy0 = std::max(1 - box.y1 / h, part.y), fy1 = std::min(1 - box.y0 / h, part.y + part.height);
      if (fx1 <= fx0 || fy1 <= fy0) continue;
      const float left = q.flipX ? center.x + hx - 2 * hx * fx1 : center.x - hx + 2 * hx * fx0;
      const float bottom = q.flipY ? center.y + hy - 2 * hy * fy1 : center.y - hy + 2 * hy * fy0;
      if (left > width_ || left + 2 * hx * (fx1 - fx0) < 0 || bottom > height_ || bottom + 2 * hy * (fy1 - fy0) < 0) continue;
      emit(fx0, fy0, fx1, fy1);
    }
    return;
  }
  emit(part.x, part.y, part.x + part.width, part.y + part.height);
}

int RenderDevice::OpaqueCovers(const Quad& q, Space space, std::span<ScreenBox> out) const {
  if (software_ || out.empty() || q.rotation != 0 || q.color.a < 1 || !(q.uv == Rect{0, 0, 1, 1})) return 0;
  const Impl::Tex* tex = q.texture.valid() && q.texture.index < static_cast<int>(impl_->textures.size())
                             ? &impl_->textures[q.texture.index]
                             : nullptr;
  // A gradient drawn from its colours is held and may be folded into.
  if (!tex || !tex->texture || (!tex->gradient.empty() && tex->page < 0)) return 0;
  if (!tex->opaque && tex->opaqueBoxes.empty()) return 0;
  Vec2 center = q.center, size = q.size;
  if (space == Space::World) {
    center = view_.WorldToScreen(q.center);
    size = q.size * view_.PixelsPerUnit();
  }
  // Where DrawQuad puts it: whole pixels when drawn at its own size.
  if ((tex->page < 0 || tex->tallPage) && std::abs(size.x - static_cast<float>(tex->width)) < 0.5f &&
      std::abs(size.y - static_cast<float>(tex->height)) < 0.5f) {
    size = {static_cast<float>(tex->width), static_cast<float>(tex->height)};
    center = {std::round(center.x - size.x * 0.5f) + size.x * 0.5f, std::round(center.y - size.y * 0.5f) + size.y * 0.5f};
  }
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  // Fractions of the picture (from its bottom-left) to the screen.
  auto box = [&](float fx0, float fy0, float fx1, float fy1) {
    const float xa = UprightEdge(center.x, hx, q.flipX, fx0), xb = UprightEdge(center.x, hx, q.flipX, fx1);
    const float ya = UprightEdge(center.y, hy, q.flipY, fy0), yb = UprightEdge(center.y, hy, q.flipY, fy1);
    return ScreenBox{std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
  };
  if (tex->opaque) {
    out[0] = box(0, 0, 1, 1);
    return 1;
  }
  const float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
  int n = 0;
  for (const TexelBox& b : tex->opaqueBoxes) {
    if (n == static_cast<int>(out.size())) break;
    out[n++] = box(b.x0 / w, 1 - b.y1 / h, b.x1 / w, 1 - b.y0 / h);
  }
  return n;
}

void RenderDevice::SetCover(std::span<const ScreenBox> covers) { impl_->covers = software_ ? std::span<const ScreenBox>{} : covers; }

// A scaled and flipped copy of `t` at w x h, made once and reused; null when
// the picture changes size too often to be worth it.
static const RenderDevice::Impl::Scaled* ScaledCopy(SDL_Renderer* renderer, RenderDevice::Impl& m, int index, int w,
                                                    int h, int flip);

void RenderDevice::CopyUpright(const Quad& q, Vec2 center, Vec2 size) {
  auto& m = *impl_;
  if (q.texture.index >= static_cast<int>(m.textures.size())) return;
  Impl::Tex& t = m.textures[q.texture.index];
  if (!t.texture || size.x <= 0 || size.y <= 0) return;
  Flush();
  SDL_Color c = ToBytes(q.color);
  int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_FRect dst{center.x - size.x * 0.5f, height_ - (center.y + size.y * 0.5f), size.x, size.y};
  SDL_Texture* tex = t.texture;
  SDL_Rect src{static_cast<int>(std::lround(q.uv.x * t.width)),
               static_cast<int>(std::lround((1 - q.uv.y - q.uv.height) * t.height)),
               static_cast<int>(std::lround(q.uv.width * t.width)), static_cast<int>(std::lround(q.uv.height * t.height))};
  bool whole = q.uv == Rect{0, 0, 1, 1};
  int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
  // Copied 1:1, the picture's transparent margins can be left out (a
  // skyline: clear sky above the buildings).
  const Rows* rows = nullptr;
  SDL_Texture* band = nullptr;
  SDL_Surface* pixels = nullptr;  // `tex`'s pixels, where our raster can read them
  if (whole && (w != t.width || h != t.height) && std::abs(w - t.width) <= 1 && std::abs(h - t.height) <= 1) {
    // Made for the size it is drawn at and a pixel off (each side rounds on
    // its own): drawn at its own size, centred, not from a second copy
    // stretched by a pixel (a city layer is 3 to 8 MB).
    dst.x += (dst.w - static_cast<float>(t.width)) * 0.5f;
    dst.y += (dst.h - static_cast<float>(t.height)) * 0.5f;
    dst.w = static_cast<float>(t.width);
    dst.h = static_cast<float>(t.height);
    w = t.width;
    h = t.height;
  }
  if (whole && (w != t.width || h != t.height || flip)) {
    if (const Impl::Scaled* scaled = ScaledCopy(renderer_, m, q.texture.index, w, h, flip)) {
      tex = scaled->texture;
      rows = &scaled->rows;
      band = scaled->band;
      pixels = scaled->pixels;
      src = {0, 0, w, h};
      dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(w), static_cast<float>(h)};
      flip = 0;
    }
  } else if (whole && t.pixels && w == t.width && h == t.height && !flip) {
    // At its own size give or take a fraction of a pixel (a picture
    // rasterised for the size it is drawn at): copied 1:1 on whole pixels.
    dst.w = static_cast<float>(w);
    dst.h = static_cast<float>(h);
    rows = &t.rows;
    pixels = t.pixels;
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
  }
  if (src.w <= 0 || src.h <= 0) return;
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  // An opaque picture at full alpha covers what is under it: no blending needed.
  bool plain = t.opaque && c.a == 255;
  SDL_SetTextureBlendMode(tex, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (rows && !plain) {
    // Only the box with visible pixels is drawn, and its opaque rows, at
    // full alpha, are copied without blending from a texture of their own:
    // switching one texture's blend mode back and forth would have SDL
    // rebuild its blitter, allocating, at every switch.
    // See-through rows go by our own raster where it can: SDL's blitter
    // blends every texel, clear or opaque (two skylines' sky with gaps
    // between the buildings were a third of a 720p frame).
    SDL_Surface* target = pixels ? SoftwareTarget() : nullptr;
    SDL_Rect clip{0, 0, width_, height_};
    if (target) {
      SDL_RenderFlush(renderer_);
      if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    }
    auto copy = [&](SDL_Texture* from, int top, int bottom, int bandTop) {
      if (bottom <= top || rows->right <= rows->left) return;
      SDL_Rect part{rows->left, top - bandTop, rows->right - rows->left, bottom - top};
      SDL_FRect at{dst.x + rows->left, dst.y + top, static_cast<float>(part.w), static_cast<float>(part.h)};
      if (target && from == tex) RasterCopy(target, clip, pixels, part, static_cast<int>(at.x), static_cast<int>(at.y), c);
      else SDL_RenderCopyF(renderer_, from, &part, &at);
      filled_ += ClippedArea(at, static_cast<float>(width_), static_cast<float>(height_));
    };
    if (band && c.a == 255) {
      SDL_SetTextureColorMod(band, c.r, c.g, c.b);
      copy(tex, rows->top, rows->opaqueTop, 0);
      copy(band, rows->opaqueTop, rows->opaqueBottom, rows->opaqueTop);
      copy(tex, rows->opaqueBottom, rows->bottom, 0);
    } else {
      copy(tex, rows->top, rows->bottom, 0);
    }
    return;
  }
  if (SDL_Surface* target = tex == t.texture && t.pixels && (src.w != dst.w || src.h != dst.h || flip) ? SoftwareTarget() : nullptr) {
    // Stretched or mirrored: drawn straight into the screen, only where it
    // shows. SDL would make a temporary surface of the whole copy's size
    // (a sky several screens wide), or for every mirrored one.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{0, 0, width_, height_};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    const SDL_FRect from{q.uv.x * t.width, (1 - q.uv.y - q.uv.height) * t.height, q.uv.width * t.width,
                         q.uv.height * t.height};
    filled_ += ClippedArea(dst, static_cast<float>(width_), static_cast<float>(height_));
    RasterScaledCopy(target, clip, t.pixels, from, dst, (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0,
                     c, !plain);
    ++flushes_;
    return;
  }
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  filled_ += ClippedArea(dst, static_cast<float>(width_), static_cast<float>(height_));
}

static const RenderDevice::Impl::Scaled* ScaledCopy(SDL_Renderer* renderer, RenderDevice::Impl& m, int index, int w,
                                                    int h, int flip) {
  // Pictures whose drawn size keeps changing (a scale animation) are drawn
  // straight from the original instead.
  constexpr int kMaxRescales = 16;
  constexpr int kMaxSide = 4096;
  RenderDevice::Impl::Tex& t = m.textures[index];
  if (!t.pixels || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  // Nor a copy blown up far beyond the picture (a sky a dozen pixels wide
  // across the screen): it would hold megabytes of stretched pixels, and
  // RasterScaledCopy draws such a stretch straight into the screen.
  constexpr long kSmallCopy = 512L * 512;
  if (static_cast<long>(w) * h > std::max(2L * t.width * t.height, kSmallCopy)) return nullptr;
  for (auto& sc : t.scaled)
    if (sc.texture && sc.width == w && sc.height == h && sc.flip == flip) {
      sc.lastUsed = m.frame;
      return &sc;
    }
  if (t.rescales >= kMaxRescales) return nullptr;
  ++t.rescales;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  if (w == t.width && h == t.height) {
    SDL_SetSurfaceBlendMode(t.pixels, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(t.pixels, nullptr, out, nullptr);
  } else {
    SDL_SoftStretchLinear(t.pixels, nullptr, out, nullptr);
  }
  auto* px = static_cast<Uint32*>(out->pixels);
  int stride = out->pitch / 4;
  if (flip & SDL_FLIP_HORIZONTAL)
    for (int y = 0; y < h; ++y) std::reverse(px + y * stride, px + y * stride + w);
  if (flip & SDL_FLIP_VERTICAL)
    for (int y = 0; y < h / 2; ++y) std::swap_ranges(px + y * stride, px + y * stride + w, px + (h - 1 - y) * stride);
  // A streaming texture keeps its pixels where our raster can read them
  // (see SharedPixelTexture); a static one where it cannot.
  SDL_Surface* pixels = nullptr;
  SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* at = nullptr;
  int pitch = 0;
  if (tex && SDL_LockTexture(tex, nullptr, &at, &pitch) == 0) {
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<Uint8*>(at) + static_cast<std::ptrdiff_t>(y) * pitch,
                  static_cast<const Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch,
                  static_cast<std::size_t>(w) * 4);
    SDL_UnlockTexture(tex);
    pixels = SDL_CreateRGBSurfaceWithFormatFrom(at, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  }
  if (!pixels) {
    if (tex) SDL_DestroyTexture(tex);
    tex = SDL_CreateTextureFromSurface(renderer, out);
  }
  Rows rows = MeasureRows(out);
  // A band of opaque rows worth a copy without blending (a skyline's
  // buildings); the rows are copied into a texture of their own.
  constexpr int kMinBandRows = 8;
  SDL_Texture* band = nullptr;
  if (tex && rows.opaqueBottom - rows.opaqueTop >= kMinBandRows) {
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(out->pixels) + rows.opaqueTop * out->pitch,
                                                           w, rows.opaqueBottom - rows.opaqueTop, 32, out->pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (part) {
      band = SDL_CreateTextureFromSurface(renderer, part);
      SDL_FreeSurface(part);
    }
    if (band) SDL_SetTextureBlendMode(band, SDL_BLENDMODE_NONE);
  }
  SDL_FreeSurface(out);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  auto& slot = t.scaled[0].lastUsed <= t.scaled[1].lastUsed ? t.scaled[0] : t.scaled[1];
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  if (slot.band) SDL_DestroyTexture(slot.band);
  if (slot.pixels) SDL_FreeSurface(slot.pixels);
  slot = {tex, w, h, flip, m.frame, rows, band, pixels};
  return &slot;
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
  if (m.gradientRows > 0) SettleGradient();
  m.stripPoints.clear();
  float scale = space == Space::World ? view_.PixelsPerUnit() : 1.0f;
  for (const StripPoint& p : points)
    m.stripPoints.push_back({space == Space::World ? view_.WorldToScreen(p.position) : p.position, p.width * scale, p.color});
  BuildStrip(m.stripPoints, m.stripVertices);
  if (m.stripVertices.empty()) return;
  const bool white = PlainOnPage();
  if (!white) UseTexture(nullptr);
  const Vec2 uv = white ? m.WhiteUv(m.batchTexture) : Vec2{};
  int first = static_cast<int>(m.vertices.size());
  for (const StripVertex& v : m.stripVertices) PushVertex(v.position, v.color, uv);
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
  if (m.gradientRows > 0) SettleGradient();
  const Impl::Tex* tex =
      texture.valid() && texture.index < static_cast<int>(m.textures.size()) ? &m.textures[texture.index] : nullptr;
  const bool white = !(tex && tex->texture) && PlainOnPage();
  if (!white) UseTexture(tex ? tex->texture : nullptr, false, tex ? tex->pixels : nullptr);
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
    if (white) return m.WhiteUv(m.batchTexture);
    return PageUv(tex, {uv.x + uv.width * (p.x - rect.x) / rect.width, uv.y + uv.height * (p.y - rect.y) / rect.height});
  };
  if (tex && tex->page >= 0 && tex->atlasPart != Rect{0, 0, 1, 1}) {
    // Packed by its visible box: each slice of the fan is cut to where the
    // box falls in `rect` (outside it the picture is clear), so that no
    // corner samples past the box.
    const Rect& v = tex->visible;
    const float bx0 = rect.x + (v.x - uv.x) / uv.width * rect.width, bx1 = rect.x + (v.x + v.width - uv.x) / uv.width * rect.width;
    const float by0 = rect.y + (v.y - uv.y) / uv.height * rect.height, by1 = rect.y + (v.y + v.height - uv.y) / uv.height * rect.height;
    for (std::size_t i = 1; i < m.scratch.size(); ++i) {
      std::array<Vec2, 10> poly{c, m.scratch[i - 1], m.scratch[i]}, next{};
      int n = 3;
      auto clip = [&](auto inside, auto cross) {
        int k = 0;
        for (int j = 0; j < n; ++j) {
          const Vec2 p = poly[j], q = poly[(j + 1) % n];
          if (inside(p)) next[k++] = p;
          if (inside(p) != inside(q)) next[k++] = cross(p, q);
        }
        poly = next;
        n = k;
      };
      auto atX = [](float x) { return [x](Vec2 p, Vec2 q) { return Vec2{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; }; };
      auto atY = [](float y) { return [y](Vec2 p, Vec2 q) { return Vec2{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; }; };
      clip([&](Vec2 p) { return p.x >= bx0; }, atX(bx0));
      clip([&](Vec2 p) { return p.x <= bx1; }, atX(bx1));
      clip([&](Vec2 p) { return p.y >= by0; }, atY(by0));
      clip([&](Vec2 p) { return p.y <= by1; }, atY(by1));
      if (n < 3) continue;
      const int first = PushVertex(poly[0], color, uvOf(poly[0]));
      int prev = PushVertex(poly[1], color, uvOf(poly[1]));
      for (int j = 2; j < n; ++j) {
        const int at = PushVertex(poly[j], color, uvOf(poly[j]));
        m.indices.insert(m.indices.end(), {first, prev, at});
        prev = at;
      }
    }
    return;
  }
  int centre = PushVertex(c, color, uvOf(c));
  int prev = PushVertex(m.scratch[0], color, uvOf(m.scratch[0]));
  for (std::size_t i = 1; i < m.scratch.size(); ++i) {
    int next = PushVertex(m.scratch[i], color, uvOf(m.scratch[i]));
    m.indices.insert(m.indices.end(), {centre, prev, next});
    prev = next;
  }
}

// --- gradients ---

namespace {

// The colour of a gradient picture at height t (0 its top, 1 its bottom).
Color GradientAt(std::span<const GradientStop> stops, float t) {
  if (t <= stops.front().t) return stops.front().color;
  for (std::size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].t) {
      const GradientStop& a = stops[i - 1];
      const GradientStop& b = stops[i];
      const float f = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0f;
      return {Lerp(a.color.r, b.color.r, f), Lerp(a.color.g, b.color.g, f), Lerp(a.color.b, b.color.b, f),
              Lerp(a.color.a, b.color.a, f)};
    }
  return stops.back().color;
}

// A row list's colour at height y, between its rows.
GradientRow RowAt(std::span<const GradientRow> rows, float y) {
  if (y <= rows.front().y) return {y, rows.front().r, rows.front().g, rows.front().b, rows.front().a};
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (y <= rows[i].y) {
      const GradientRow& a = rows[i - 1];
      const GradientRow& b = rows[i];
      const float f = b.y > a.y ? (y - a.y) / (b.y - a.y) : 1.0f;
      return {y, Lerp(a.r, b.r, f), Lerp(a.g, b.g, f), Lerp(a.b, b.b, f), Lerp(a.a, b.a, f)};
    }
  const GradientRow& last = rows.back();
  return {y, last.r, last.g, last.b, last.a};
}

}  // namespace

void RenderDevice::DrawGradient(std::span<const GradientStop> stops, const Quad& q, Vec2 center, Vec2 size) {
  auto& m = *impl_;
  // The part of the picture's height the quad shows, from its top on screen.
  float tTop = 1 - (q.uv.y + q.uv.height), tBottom = 1 - q.uv.y;
  if (q.flipY) std::swap(tTop, tBottom);
  // On screen, y down; the sides kept near the screen (a sky is several
  // screens wide).
  const float top = height_ - (center.y + size.y * 0.5f), bottom = height_ - (center.y - size.y * 0.5f);
  const float x0 = std::max(center.x - size.x * 0.5f, -1.0f);
  const float x1 = std::min(center.x + size.x * 0.5f, static_cast<float>(width_) + 1);
  if (x1 <= x0 || bottom <= top || tTop == tBottom) return;
  std::array<GradientRow, kMaxGradientStops + 2> rows{};
  int n = 0;
  auto add = [&](float t) {
    const Color c = GradientAt(stops, t);
    const float y = top + (t - tTop) / (tBottom - tTop) * (bottom - top);
    rows[n++] = {y, c.r * q.color.r, c.g * q.color.g, c.b * q.color.b, c.a * q.color.a};
  };
  add(tTop);
  if (tTop < tBottom) {
    for (const GradientStop& s : stops)
      if (s.t > tTop && s.t < tBottom) add(s.t);
  } else {
    for (auto it = stops.rbegin(); it != stops.rend(); ++it)
      if (it->t < tTop && it->t > tBottom) add(it->t);
  }
  add(tBottom);
  const std::span<const GradientRow> fresh(rows.data(), n);
  const std::span<const GradientRow> held(m.gradient.data(), m.gradientRows);
  // Over an opaque gradient on the same rectangle: the two become one
  // opaque gradient, the new one's colours laid over the held one's.
  auto same = [](float a, float b) { return std::abs(a - b) < 0.5f; };
  bool fold = m.gradientRows > 0 && same(x0, m.gradientX0) && same(x1, m.gradientX1) && same(top, held.front().y) &&
              same(bottom, held.back().y);
  for (const GradientRow& r : held) fold = fold && r.a >= 1;
  // Between two heights where either changes its slope, the laid-over
  // colour is no longer straight (a product of two slopes): cut in four.
  constexpr int kCuts = 4;
  if (fold && (n + m.gradientRows) * kCuts + 1 > Impl::kMaxGradientRows) fold = false;
  if (!fold) {
    if (m.gradientRows > 0) SettleGradient();
    std::copy(fresh.begin(), fresh.end(), m.gradient.begin());
    m.gradientRows = n;
    m.gradientX0 = x0;
    m.gradientX1 = x1;
    m.gradientCovers = m.covers;
    return;
  }
  int out = 0;
  auto over = [&](float y) {
    const GradientRow a = RowAt(fresh, y), b = RowAt(held, y);
    const float keep = 1 - a.a;
    m.gradientScratch[out++] = {y, a.r * a.a + b.r * keep, a.g * a.a + b.g * keep, a.b * a.a + b.b * keep, 1};
  };
  std::size_t i = 0, j = 0;
  float last = top;
  over(top);
  while (i < fresh.size() || j < held.size()) {
    const float y = j >= held.size() || (i < fresh.size() && fresh[i].y <= held[j].y) ? fresh[i++].y : held[j++].y;
    if (y <= last + 1e-3f) continue;
    for (int k = 1; k <= kCuts; ++k) over(last + (y - last) * static_cast<float>(k) / kCuts);
    last = y;
  }
  std::copy(m.gradientScratch.begin(), m.gradientScratch.begin() + out, m.gradient.begin());
  m.gradientRows = out;
  // What covers the later picture covers the fold.
  m.gradientCovers = m.covers;
}

void RenderDevice::SettleGradient() {
  auto& m = *impl_;
  const int n = m.gradientRows;
  if (n < 2) {
    m.gradientRows = 0;
    return;
  }
  m.gradientRows = 0;
  const std::span<const GradientRow> rows(m.gradient.data(), n);
  bool opaque = true;
  for (const GradientRow& r : rows) opaque = opaque && r.a >= 1;
  if (SDL_Surface* target = SoftwareTarget()) {
    // One colour a row, straight into the screen.
    Flush();
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{0, 0, width_, height_};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    RasterGradient(target, clip, m.gradientX0, m.gradientX1, rows, !opaque);
    filled_ += ClippedArea(SDL_FRect{m.gradientX0, rows.front().y, m.gradientX1 - m.gradientX0, rows.back().y - rows.front().y},
                           static_cast<float>(width_), static_cast<float>(height_));
    ++flushes_;
    return;
  }
  if (opaque) {
    // A texel a row, drawn without blending, less what covers it.
    const int top = GradientTexture(rows);
    if (top < 0) return;
    const int h = m.gradientPixels->h;
    UseTexture(m.gradientTexture, true);
    const float yTop = static_cast<float>(height_ - top), yBottom = static_cast<float>(height_ - top - h);
    const ScreenBox whole{m.gradientX0, yBottom, m.gradientX1, yTop};
    std::array<ScreenBox, kMaxCutParts> parts;
    const int n = m.gradientCovers.empty() ? (parts[0] = whole, 1) : CutOut(whole, m.gradientCovers, parts);
    const Color white{1, 1, 1, 1};
    for (int i = 0; i < n; ++i) {
      const ScreenBox& p = parts[i];
      const float v0 = (p.y0 - yBottom) / static_cast<float>(h), v1 = (p.y1 - yBottom) / static_cast<float>(h);
      const int a = PushVertex({p.x0, p.y0}, white, {0.5f, v0}), b = PushVertex({p.x1, p.y0}, white, {0.5f, v0});
      const int c = PushVertex({p.x1, p.y1}, white, {0.5f, v1}), d = PushVertex({p.x0, p.y1}, white, {0.5f, v1});
      PushQuadIndices(a, b, c, d);
    }
    return;
  }
  // Vertex colours, two a row; a see-through gradient joins an atlas page's
  // batch through its white block.
  const bool white = !opaque && PlainOnPage();
  if (!white) UseTexture(nullptr, opaque);
  const Vec2 uv = white ? m.WhiteUv(m.batchTexture) : Vec2{};
  const int first = static_cast<int>(m.vertices.size());
  for (const GradientRow& r : rows) {
    const Color c{r.r, r.g, r.b, r.a};
    PushVertex({m.gradientX0, height_ - r.y}, c, uv);
    PushVertex({m.gradientX1, height_ - r.y}, c, uv);
  }
  for (int r = 0; r + 1 < n; ++r) {
    const int a = first + 2 * r;
    PushQuadIndices(a + 2, a + 3, a + 1, a);
  }
}

int RenderDevice::GradientTexture(std::span<const GradientRow> rows) {
  auto& m = *impl_;
  // The screen rows the gradient fills, each one texel.
  const int top = std::max(0, static_cast<int>(std::ceil(rows.front().y - 0.5f)));
  const int bottom = std::min(height_, static_cast<int>(std::ceil(rows.back().y - 0.5f)));
  if (bottom <= top) return -1;
  const int h = bottom - top;
  const int n = static_cast<int>(rows.size());
  if (m.gradientPixels && m.gradientPixels->h == h && m.gradientShownRows == n &&
      std::equal(rows.begin(), rows.end(), m.gradientShown.begin(), [](const GradientRow& a, const GradientRow& b) {
        return a.y == b.y && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
      }))
    return top;
  if (!m.gradientPixels || m.gradientPixels->h != h) {
    if (m.gradientTexture) SDL_DestroyTexture(m.gradientTexture);
    if (m.gradientPixels) SDL_FreeSurface(m.gradientPixels);
    m.gradientPixels = SDL_CreateRGBSurfaceWithFormat(0, 1, h, 32, SDL_PIXELFORMAT_ARGB8888);
    m.gradientTexture = m.gradientPixels ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, h) : nullptr;
    if (m.gradientTexture) SDL_SetTextureScaleMode(m.gradientTexture, SDL_ScaleModeNearest);
  }
  m.gradientShownRows = 0;
  if (!m.gradientPixels || !m.gradientTexture) return -1;
  // The rows as the software renderer fills them (RasterGradient), from
  // the first screen row the gradient fills.
  std::array<GradientRow, Impl::kMaxGradientRows> shifted{};
  for (int i = 0; i < n; ++i) {
    shifted[i] = rows[i];
    shifted[i].y -= static_cast<float>(top);
  }
  RasterGradient(m.gradientPixels, SDL_Rect{0, 0, 1, h}, 0, 1, std::span<const GradientRow>(shifted.data(), n), false);
  if (SDL_UpdateTexture(m.gradientTexture, nullptr, m.gradientPixels->pixels, m.gradientPixels->pitch) != 0) return -1;
  std::copy(rows.begin(), rows.end(), m.gradientShown.begin());
  m.gradientShownRows = n;
  return top;
}

// --- texts ---

void RenderDevice::SetNumberGlyphs(bool on) {
  Flush();  // a batch may hold a text's spot
  impl_->texts.SetNumberGlyphs(on);
}

TextHandle RenderDevice::PrepareText(std::string_view text, const TextStyle& style) {
  auto& m = *impl_;
  m.texts.SetNearPage(!software_ && m.atlas.IsPage(m.batchTexture) ? m.batchTexture : nullptr);
  return impl_->texts.Prepare(renderer_, text, style, impl_->frame, textRasters_);
}

void RenderDevice::DrawText(const TextHandle& handle, const Rect& box, const TextStyle& style) {
  const TextCache::Entry* found = impl_->texts.Find(handle, impl_->frame);
  if (!found) return;
  const TextCache::Entry& t = *found;
  // The block's bottom-left corner, on whole pixels so glyphs stay crisp.
  float x = style.hAlign == HAlign::Left    ? box.x
            : style.hAlign == HAlign::Right ? box.x + box.width - t.width
                                            : box.x + (box.width - t.width) * 0.5f;
  float y = style.vAlign == VAlign::Bottom ? box.y
            : style.vAlign == VAlign::Top  ? box.y + box.height - t.height
                                           : box.y + (box.height - t.height) * 0.5f;
  x = std::round(x);
  y = std::round(y);
  if (impl_->gradientRows > 0) SettleGradient();
  // `uv`: the text's part of the texture (an atlas page's, for GPU renderers).
  auto blit = [&](SDL_Texture* tex, float bx, float by, int w, int h, Color color, const Rect& uv, const SDL_Rect* src) {
    if (software_) {
      Flush();
      SDL_Color c = ToBytes(color);
      SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(tex, c.a);
      SDL_Rect dst{static_cast<int>(bx), static_cast<int>(height_ - by - h), w, h};
      SDL_RenderCopy(renderer_, tex, src, &dst);
      filled_ += static_cast<double>(w) * h;
      return;
    }
    UseTexture(tex);
    int a = PushVertex({bx, by}, color, {uv.x, uv.y});
    int b = PushVertex({bx + w, by}, color, {uv.x + uv.width, uv.y});
    int c = PushVertex({bx + w, by + h}, color, {uv.x + uv.width, uv.y + uv.height});
    int d = PushVertex({bx, by + h}, color, {uv.x, uv.y + uv.height});
    PushQuadIndices(a, b, c, d);
  };
  if (t.glyphs >= 0) {
    // A number: its glyphs' cells side by side, each drawn as a text of
    // its own would be; the software renderer's from a row of them.
    const TextCache::Glyphs& g = impl_->texts.glyphSet(t.glyphs);
    auto glyphs = [&](float gx, float gy, Color color) {
      SDL_Texture* strip = nullptr;
      if (software_) {
        const SDL_Color c = ToBytes(color);
        strip = impl_->texts.GlyphTexture(renderer_, t.glyphs, c.r, c.g, c.b, c.a);
        if (!strip) return;
      }
      float pen = gx;
      for (char ch : t.content) {
        const TextCache::Glyphs::Cell& cell = g.cells[static_cast<std::size_t>(TextCache::GlyphIndex(ch))];
        if (cell.ink) {
          const SDL_Rect src{cell.x, 0, cell.advance, g.inkHeight};
          blit(software_ ? strip : g.texture, pen, gy + static_cast<float>(g.height - g.inkTop - g.inkHeight), cell.advance,
               g.inkHeight, color, cell.uv, &src);
        }
        pen += static_cast<float>(cell.advance);
      }
    };
    if (t.effect == TextEffect::Shadow) {
      glyphs(x + t.effectPx, y, style.effectColor);
      glyphs(x, y + t.effectPx, style.color);
    } else {
      glyphs(x, y, style.color);
    }
    return;
  }
  float fillX = x, fillY = y;
  if (t.effect == TextEffect::Outline && t.outline) {
    blit(t.outline, x, y, t.width, t.height, style.effectColor, t.outlineUv, nullptr);
    fillX = x + t.effectPx;
    fillY = y + t.effectPx;
  } else if (t.effect == TextEffect::Shadow) {
    // The shadow falls right and down; the text sits at the block's top-left.
    blit(t.shadow ? t.shadow : t.fill, x + t.effectPx, y, t.fillW, t.fillH, style.effectColor, t.fillUv, nullptr);
    fillY = y + t.effectPx;
  }
  blit(t.fill, fillX, fillY, t.fillW, t.fillH, style.color, t.fillUv, nullptr);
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
