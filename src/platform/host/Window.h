#pragma once
// The game's window and its renderer: landscape 1280 x 720 by default,
// resizable, high-DPI aware, F11 for fullscreen. A hardware renderer with
// vsync where there is one, the software renderer otherwise. Offscreen, the
// same window lives in SDL's offscreen (or dummy) video driver, for
// screenshots and benchmarks without a display.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Thread;

namespace sky {

enum class RendererKind { Auto, Software, OpenGL };

// The renderer an unhinted choice (`asked` Auto, no SDL_RENDER_DRIVER) gets:
// our own software one on X11 without a GPU device, where Mesa would
// rasterise OpenGL on the processor (llvmpipe) at a higher cost in every way:
// ~100 ms more to start (loading Mesa and LLVM), ~90 MB more memory, several
// cores busy a frame. Anything else keeps what was asked.
RendererKind ChooseRenderer(RendererKind asked, bool driverHinted, const char* videoDriver, bool gpuDevice);
// Whether the system shows a GPU device (Linux: /dev/dri/card* or renderD*).
bool HasGpuDevice();

struct WindowOptions {
  std::string title = "Skyswing";
  std::filesystem::path icon;  // a picture SDL_image reads (SVG or PNG); none when empty
  int width = 1280, height = 720;  // in window points; the renderer may have more pixels
  bool offscreen = false;
  RendererKind renderer = RendererKind::Auto;
  bool vsync = true;
};

class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Window {
 public:
  // Throws WindowError when no window or renderer can be made.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* native() const { return window_; }
  // The icon is drawn on a thread of its own while the window opens, and
  // shown from here on (waiting for it if it is not drawn yet); later calls
  // do nothing. The host calls it once its first frame is on screen.
  void ShowIcon();
  SDL_Renderer* renderer() const { return renderer_; }

  // Renderer output in pixels, and the window's size in points; they differ
  // on high-DPI screens.
  void OutputSize(int& width, int& height) const;
  void PointSize(int& width, int& height) const;
  // Output pixels per window point, along x and y.
  Vec2 PixelsPerPoint() const;

  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // The display's refresh rate in Hz (60 when unknown).
  int refreshRate() const;
  bool vsync() const { return vsync_; }
  bool software() const { return software_; }
  // SDL's name of the renderer in use ("opengl", "software", ...).
  const std::string& rendererName() const { return rendererName_; }

 private:
  void DropIcon();  // waits for the icon's thread and frees what it drew

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  struct IconJob;
  static int DrawIcon(void* job);  // the icon thread's body

  // The icon being drawn (on iconThread_) or drawn and not shown yet.
  std::unique_ptr<IconJob> icon_;
  SDL_Thread* iconThread_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool software_ = false;
  std::string rendererName_;
};

}  // namespace sky
