#include "platform/host/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace sky {
namespace {

int FindDriver(const char* name) {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

// Video drivers that draw a window's own pixels themselves.
bool HasOwnFramebuffer() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  for (const char* name : {"x11", "offscreen", "dummy", "windows"})
    if (std::strcmp(driver, name) == 0) return true;
  return false;
}

}  // namespace

RendererKind ChooseRenderer(RendererKind asked, bool driverHinted, const char* videoDriver, bool gpuDevice) {
  if (asked != RendererKind::Auto || driverHinted || gpuDevice) return asked;
  if (!videoDriver || std::strcmp(videoDriver, "x11") != 0) return asked;
  return RendererKind::Software;
}

bool HasGpuDevice() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
#else
  return true;  // elsewhere the platform's own renderer is trusted
#endif
}

// The icon is drawn once at 256 pixels; the desktop scales it down itself.
// A failure is kept as text: the main thread logs it.
struct Window::IconJob {
  std::filesystem::path path;
  SDL_Surface* surface = nullptr;
  std::string error;
};

int Window::DrawIcon(void* data) {
  auto& job = *static_cast<IconJob*>(data);
  if (SDL_RWops* rw = SDL_RWFromFile(job.path.string().c_str(), "rb")) {
    job.surface = IMG_LoadSizedSVG_RW(rw, 256, 256);
    SDL_RWclose(rw);
    if (!job.surface) job.error = IMG_GetError();
  } else {
    job.error = SDL_GetError();
  }
  return 0;
}

Window::Window(const WindowOptions& options) {
  // An explicit SDL_VIDEODRIVER (dummy under sanitizers) wins over ours.
  if (options.offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Nobody reads SDL's quit event without a window on screen: SIGINT and
  // SIGTERM stay with the process (the headless runner catches them).
  if (options.offscreen) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!options.icon.empty()) {
    // Drawn while SDL opens the display, the window and its renderer.
    icon_ = std::make_unique<IconJob>();
    icon_->path = options.icon;
    iconThread_ = SDL_CreateThread(DrawIcon, "icon", icon_.get());
    if (!iconThread_) DrawIcon(icon_.get());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::string error = SDL_GetError();
    DropIcon();
    throw WindowError("no video: " + error);
  }

  const RendererKind kind = ChooseRenderer(options.renderer, SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr,
                                           SDL_GetCurrentVideoDriver(), HasGpuDevice());
  if (kind != options.renderer) {
    Log("Window: no GPU found, drawing with the software renderer (SDL_RENDER_DRIVER=opengl to change)");
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
  if (kind == RendererKind::OpenGL) flags |= SDL_WINDOW_OPENGL;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    DropIcon();
    throw WindowError("no window: " + error);
  }
  Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // A software frame goes straight to the window system where it takes one
  // (X11, offscreen): otherwise SDL shows it through a second, OpenGL,
  // renderer, which loads Mesa and LLVM only to copy a picture (an empty
  // window's peak memory went from 107 MB to 12 MB). Drivers without a
  // framebuffer of their own (Wayland, KMSDRM) still need that renderer.
  if (kind == RendererKind::Software || HasOwnFramebuffer())
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  switch (kind) {
    case RendererKind::Software:
      renderer_ = SDL_CreateRenderer(window_, FindDriver("software"), SDL_RENDERER_SOFTWARE);
      break;
    case RendererKind::OpenGL:
      if (int gl = FindDriver("opengl"); gl >= 0)
        renderer_ = SDL_CreateRenderer(window_, gl, SDL_RENDERER_ACCELERATED | vsync);
      break;
    case RendererKind::Auto:
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
      if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      break;
  }
  if (!renderer_) {
    std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    DropIcon();
    throw WindowError("no renderer: " + error);
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    rendererName_ = info.name;
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || rendererName_ == "software";
    // SDL's software renderer says it waits for the display but does not (a
    // window drew ~150 frames a second and kept a core busy): the host paces
    // it itself.
    vsync_ = !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
}

Window::~Window() {
  DropIcon();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::ShowIcon() {
  if (!icon_) return;
  if (iconThread_) SDL_WaitThread(std::exchange(iconThread_, nullptr), nullptr);
  if (icon_->surface) SDL_SetWindowIcon(window_, icon_->surface);
  else Log("Cannot read the window icon ", icon_->path.string(), ": ", icon_->error);
  DropIcon();
}

void Window::DropIcon() {
  if (!icon_) return;
  if (iconThread_) SDL_WaitThread(std::exchange(iconThread_, nullptr), nullptr);
  if (icon_->surface) SDL_FreeSurface(icon_->surface);
  icon_.reset();
}

void Window::OutputSize(int& width, int& height) const {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) PointSize(width, height);
}

void Window::PointSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

Vec2 Window::PixelsPerPoint() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  OutputSize(pw, ph);
  PointSize(ww, wh);
  if (ww <= 0 || wh <= 0) return {1, 1};
  return {static_cast<float>(pw) / ww, static_cast<float>(ph) / wh};
}

void Window::ToggleFullscreen() {
  bool next = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, next ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = next;
  else
    Log("Fullscreen failed: ", SDL_GetError());
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

}  // namespace sky
