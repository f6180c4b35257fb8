#include "platform/host/WindowHost.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/audio/BackgroundAudio.h"
#include "platform/audio/MixerAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/FramePacer.h"
#include "platform/host/Window.h"
#include "platform/host/WindowEvent.h"
#include "platform/render/PictureWorkers.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/InterfaceRenderer.h"
#include "platform/services/SdlServices.h"

namespace sky {
namespace {

WindowEvent Translate(const SDL_Event& e) {
  WindowEvent w;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      w.kind = e.type == SDL_FINGERDOWN ? WindowEvent::FingerDown
               : e.type == SDL_FINGERUP ? WindowEvent::FingerUp
                                        : WindowEvent::FingerMove;
      w.finger = static_cast<long>(e.tfinger.fingerId);
      w.x = e.tfinger.x;
      w.y = e.tfinger.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // a finger already counted as a touch
      w.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::MouseDown : WindowEvent::MouseUp;
      w.button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 3;
      w.x = static_cast<float>(e.button.x);
      w.y = static_cast<float>(e.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      w.kind = WindowEvent::MouseMove;
      w.x = static_cast<float>(e.motion.x);
      w.y = static_cast<float>(e.motion.y);
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) w.kind = WindowEvent::BackKey;
      if (e.key.keysym.sym == SDLK_F11) w.kind = WindowEvent::FullscreenKey;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) w.kind = WindowEvent::Resized;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        w.kind = WindowEvent::AppLeft;
      break;
    case SDL_APP_WILLENTERBACKGROUND: w.kind = WindowEvent::AppLeft; break;
    case SDL_QUIT: w.kind = WindowEvent::Quit; break;
    default: break;
  }
  return w;
}

ScreenMetrics Metrics(const Window& window) {
  ScreenMetrics m;
  window.OutputSize(m.width, m.height);
  m.pixelsPerPoint = window.PixelsPerPoint();
  return m;
}

}  // namespace

struct WindowSession::State {
  HostStyle style;
  RunOptions options;
  std::unique_ptr<Window> window;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<Engine> engine;
  BackgroundAudio* sound = nullptr;
  ScreenMetrics metrics;
  FramePacer pacer;
  PointerBridge bridge;
  double tick = 0;
  Uint64 last = 0;
  long presented = 0;
  bool running = true;
  bool gestured = false;
};

WindowSession::WindowSession(TypeRegistry& registry, const RunOptions& options, HostStyle style)
    : s_(std::make_unique<State>()) {
  State& s = *s_;
  s.style = style;
  s.options = options;
  // A finger is a touch and the mouse is the mouse: no events made up from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#ifdef __GLIBC__
  // Pictures come and go by the megabyte (made on workers, uploaded, freed
  // at scene changes). glibc would raise its mmap threshold after the first
  // such free and serve the next ones from the heaps of the threads that
  // made them, which keep what is freed: a fixed threshold hands every
  // picture's memory back as it goes (the opening's peak fell by 30 MB).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif

  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.icon = options.assets / "pictures" / "UiWindowIcon.svg";
  // The first scene's pictures are made on the picture workers while SDL
  // opens the display and the window (at the size asked for, in pixels on
  // most systems; another is made again at the renderer's), mostly before
  // the renderer is made, and the first frame finds them made.
  const int workers = style.threads ? options.pictureWorkers.value_or(RenderDevice::DefaultPictureWorkers()) : 0;
  PictureWorkers pictures(options.assets, workers, options.height);
  pictures.PrepareScene(options.scene);
  s.window = std::make_unique<Window>(wo);
  s.device = std::make_unique<RenderDevice>(s.window->renderer(), options.assets, std::move(pictures));
  s.scene = std::make_unique<SceneRenderer>(*s.device, InterfaceOverlay());
  RunOptions run = options;
  if (!run.seed) run.seed = SDL_GetPerformanceCounter();
  s.metrics = Metrics(*s.window);
  run.width = s.metrics.width;
  run.height = s.metrics.height;
  s.engine = MakeEngine(registry, run);
  Engine& engine = *s.engine;
  engine.SetRenderer(s.scene.get());
  // Real sound (silent when there is no device), opened on its own thread
  // once the first frame is on screen (or in place after the first gesture),
  // and the platform's services.
  auto audioFolder = options.assets / "audio";
  auto audio = std::make_unique<BackgroundAudio>(
      [audioFolder] { return std::make_unique<MixerAudio>(audioFolder); },
      style.audioAfterGesture ? BackgroundAudio::Opening::InPlace : BackgroundAudio::Opening::OwnThread);
  s.sound = audio.get();
  engine.SetAudio(std::move(audio));
  engine.SetServices(std::make_unique<SdlServices>(engine));
  engine.LoadSceneNow(options.scene);

  s.pacer.SetRefreshRate(s.window->refreshRate());
  s.tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  s.last = SDL_GetPerformanceCounter();
}

WindowSession::~WindowSession() = default;

Engine& WindowSession::engine() { return *s_->engine; }

bool WindowSession::Frame() {
  State& s = *s_;
  Engine& engine = *s.engine;
  if (!s.running || engine.quitRequested()) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN) s.gestured = true;
    WindowEvent w = Translate(e);
    if (s.style.eitherPointer) w = s.bridge.ForMode(w, engine.input().mode(), s.metrics);
    if (w.kind == WindowEvent::Resized) s.metrics = Metrics(*s.window);
    switch (ApplyWindowEvent(w, s.metrics, engine.input())) {
      case HostRequest::Quit: s.running = false; break;
      case HostRequest::ToggleFullscreen:
        s.window->ToggleFullscreen();
        s.metrics = Metrics(*s.window);
        engine.input().SetScreenSize(s.metrics.width, s.metrics.height);
        s.pacer.SetRefreshRate(s.window->refreshRate());
        break;
      case HostRequest::Resized:
      case HostRequest::None: break;
    }
  }
  if (!s.window->vsync() && !s.style.pacedByCaller) {
    // No vsync (the software renderer): wait out the display's period ourselves.
    double period = s.pacer.period();
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - s.last) * s.tick;
    if (elapsed + 0.002 < period) SDL_Delay(static_cast<Uint32>((period - elapsed - 0.001) * 1000));
    while (static_cast<double>(SDL_GetPerformanceCounter() - s.last) * s.tick < period) {
    }
  }
  Uint64 now = SDL_GetPerformanceCounter();
  double measured = static_cast<double>(now - s.last) * s.tick;
  s.last = now;
  engine.Frame(static_cast<float>(s.pacer.FrameTime(measured)));
  s.scene->Present();  // waits for the display's refresh under vsync
  // --quit-after: timed starts (scripts/measure-cold-start.sh) say when the
  // first frame is on screen and end themselves; the page's loading screen
  // waits for the same line (and times the start by it).
  if (++s.presented == 1 && (s.options.quitAfter || s.style.pacedByCaller)) Log("First frame presented");
  if (s.presented == 1) s.window->ShowIcon();
  if (s.options.quitAfter && s.presented >= s.options.quitAfter) s.running = false;
  if (!s.style.audioAfterGesture || s.gestured) s.sound->Start();
  s.sound->Update();
  return s.running && !engine.quitRequested();
}

void RunWindow(TypeRegistry& registry, const RunOptions& options) {
  WindowSession session(registry, options);
  while (session.Frame()) {
  }
}

}  // namespace sky
