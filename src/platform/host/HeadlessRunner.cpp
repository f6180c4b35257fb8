/*
 * Plays the game at a fixed time step without a display, and turns a command line into the options
 * for such a run. Parsing fills a CommandLine and throws at the first bad option; the constructor
 * builds the engine from the options, plus a renderer if the script asks for pictures. Run loads
 * the scene and then repeats frames, each going from script to engine to screenshots to hook. A
 * signal handler and the frame loop share one flag, which the loop reads between frames.
 */
#include "platform/host/HeadlessRunner.h"

#include <csignal>
#include <limits>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/host/OffscreenRenderer.h"
#include "platform/host/OptionWalk.h"
#include "platform/services/HouseAds.h"

namespace sky {
namespace {

// Shared by all runners in the process and not reset here: once a signal has arrived, later
// RunFrames calls run no frame. The type is one a signal handler may write.
volatile std::sig_atomic_t stopSignal_ = 0;

// Just stores the number, since logging or allocating is not allowed inside a signal handler; the
// loop does the stopping.
extern "C" void OnStopSignal(int signal) { stopSignal_ = signal; }

template <typename T>
std::string Text(T v) {
  // std::to_string would print a bound of 0.1 as 0.100000.
  if constexpr (std::is_floating_point_v<T>) return FormatNumber(static_cast<float>(v));
  else return std::to_string(v);
}

// A number within [lo, hi]; the message says which range when it is not.
template <typename T>
T Number(std::string_view flag, std::string_view s, T lo, T hi, const char* unit = "") {
  T v{};
  auto res = FromChars(s.data(), s.data() + s.size(), v);
  // Called on failure alone, so a good value builds no message.
  auto range = [&] {
    return std::string(flag) + " must be from " + Text(lo) + " to " + Text(hi) + unit + ", not " +
           std::string(s);
  };
  // Digits that were read to the end but do not fit T get the range message: 99999999999 for an
  // int. Trailing text, as in 12abc, falls through to "not a number".
  if (res.ec == std::errc::result_out_of_range && res.ptr == s.data() + s.size()) throw std::invalid_argument(range());
  if (res.ec != std::errc() || res.ptr != s.data() + s.size())
    throw std::invalid_argument(std::string(flag) + ": not a number: " + std::string(s));
  if (!(v >= lo && v <= hi)) throw std::invalid_argument(range());  // NaN too
  return v;
}

}  // namespace

void HeadlessRunner::CatchStopSignals() {
  // Zeroed flags keep the handler installed after the first signal, so a second Ctrl-C also just
  // sets the flag.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int HeadlessRunner::stopSignal() { return stopSignal_; }

// MakeEngine reads options_, not the moved-from parameter, which relies on options_ being declared
// before engine_.
HeadlessRunner::HeadlessRunner(TypeRegistry& registry, RunOptions options)
    : options_(std::move(options)), engine_(MakeEngine(registry, options_)) {
  // Headless, full-screen ads close by themselves so no run sticks behind one.
  HouseAdsOptions ads = options_.ads;
  // Written as a negation so that zero, negative values and NaN all get the default.
  if (!(ads.autoClose > 0)) ads.autoClose = kHeadlessAdClose;
  // Replaces the ads MakeEngine installed from the unchanged options.
  engine_->SetAds(std::make_unique<HouseAds>(*engine_, ads));
  // Decided once, here: a screenshot event added later through script() creates no renderer, and
  // RunFrame then logs its file name instead.
  bool wantsPictures = false;
  for (const auto& e : options_.script.events())
    if (e.kind == InputScript::Kind::Screenshot) wantsPictures = true;
  if (wantsPictures) {
    try {
      renderer_ = std::make_unique<OffscreenRenderer>(options_.width, options_.height, options_.assets,
                                                      RendererKind::Software,
                                                      options_.pictureWorkers.value_or(RenderDevice::DefaultPictureWorkers()));
      // The engine gets a plain pointer; renderer_ keeps the ownership.
      engine_->SetRenderer(renderer_.get());
    } catch (const WindowError& e) {
      // Other exceptions pass through; this one leaves the run going undrawn.
      Log("No offscreen drawing: ", e.what());
    }
  }
}

HeadlessRunner::~HeadlessRunner() {
  // Members are destroyed in reverse order of declaration, which would otherwise take renderer_
  // first.
  engine_.reset();  // objects go before the renderer they draw with
}

void HeadlessRunner::Start() { engine_->LoadSceneNow(options_.scene); }

void HeadlessRunner::RunFrame() {
  // Emptied so that names from the frame before are not saved again.
  screenshots_.clear();
  // Fed before the engine runs, so the game sees the input in the same frame.
  options_.script.Feed(frame_, engine_->input(), screenshots_);
  engine_->Frame(options_.frameTime);
  for (const std::string& file : screenshots_) {
    if (!renderer_) Log("No renderer for the screenshot ", file);
    else renderer_->SaveScreenshot(file);
  }
  // Comes before the increment, so the hook gets the number the script was fed with.
  if (afterFrame_) afterFrame_(frame_, *engine_);
  ++frame_;
}

void HeadlessRunner::RunFrames(long count) {
  // frame_ carries on between calls: RunFrames(10) and then RunFrames(5) play frames 0 to 9 and 10
  // to 14. A stop request lets the current frame finish.
  for (long i = 0; i < count && !engine_->quitRequested() && !stopSignal_; ++i) RunFrame();
}

void HeadlessRunner::Run() {
  Start();
  RunFrames(options_.frames);
}

const char* CommandLineHelp() {
  // Kept in step with ParseCommandLine by hand, including the 0 to 16 range.
  return "usage: skyswing [--data-dir D] [--assets DIR] [--scene NAME] [--now YYYY-MM-DDTHH:MM:SS]\n"
         "                [--quit-after N]\n"
         "       skyswing --headless --scene NAME --frames N [--frame-time S] [--seed N]\n"
         "                [--data-dir D] [--screen WxH] [--input-mode touch|mouse]\n"
         "                [--assets DIR] [--input FILE] [--trace FILE] [--now YYYY-MM-DDTHH:MM:SS]\n"
         "Both take [--ads fill|nofill] [--ads-load-delay S] for the house ads, and\n"
         "[--picture-workers N] (0 to 16) for the threads that make pictures ahead.\n"
         "The headless runner plays the input script and prints the debug log;\n"
         "--trace writes the character and the ledges in view, one line per frame.\n"
         "--now starts the game's local clock at that moment.\n"
         "--quit-after N ends the window after N presented frames.\n";
}

CommandLine ParseCommandLine(int argc, const char* const* argv, const std::filesystem::path& defaultAssets) {
  CommandLine cl;
  cl.options.assets = defaultAssets;
  // RunOptions::frames defaults to 1, so its value cannot show whether the option was given.
  bool framesGiven = false;
  for (OptionWalk walk(argc, argv); walk.Next();) {
    // A view into the walk's own string: Value() leaves that string alone, but Next() overwrites
    // it.
    std::string_view a = walk.Option();
    if (a == "--headless") cl.headless = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else if (a == "--scene") cl.options.scene = walk.Value();
    else if (a == "--quit-after") cl.options.quitAfter = Number<long>(a, walk.Value(), 1, std::numeric_limits<long>::max());
    else if (a == "--frames") {
      cl.options.frames = Number<long>(a, walk.Value(), 0, std::numeric_limits<long>::max());
      framesGiven = true;
    } else if (a == "--frame-time") {
      // From a 1000 Hz display to one frame a second; the engine simulates
      // at most 0.1 s of a frame anyway.
      cl.options.frameTime = static_cast<float>(Number<double>(a, walk.Value(), 0.001, 1.0, " seconds"));
    } else if (a == "--ads") {
      const std::string m = walk.Value();
      if (m == "fill") cl.options.ads.fill = true;
      else if (m == "nofill") cl.options.ads.fill = false;
      else throw std::invalid_argument("--ads is fill or nofill");
    } else if (a == "--ads-load-delay") {
      cl.options.ads.loadDelay = static_cast<float>(Number<double>(a, walk.Value(), 0.0, 3600.0, " seconds"));
    } else if (a == "--picture-workers") {
      cl.options.pictureWorkers = Number<int>(a, walk.Value(), 0, 16);
    } else if (a == "--seed") cl.options.seed = Number<std::uint64_t>(a, walk.Value(), 0, std::numeric_limits<std::uint64_t>::max());
    else if (a == "--data-dir") cl.options.dataDir = walk.Value();
    else if (a == "--assets") cl.options.assets = walk.Value();
    else if (a == "--input") cl.inputFile = walk.Value();
    else if (a == "--trace") cl.traceFile = walk.Value();
    else if (a == "--now") {
      const std::string s = walk.Value();
      cl.now = ParseLocalIso(s);
      if (!cl.now) throw std::invalid_argument("--now expects YYYY-MM-DDTHH:MM:SS, not " + std::string(s));
    }
    else if (a == "--screen") {
      const std::string s = walk.Value();
      std::size_t x = s.find('x');
      if (x == std::string_view::npos) throw std::invalid_argument("--screen expects WxH, e.g. 1280x720");
      // An 8K display, beyond any screen the game meets; a larger one would
      // ask gigabytes of the offscreen renderer.
      constexpr int kMaxSide = 8192;
      // For 1280x720 the x is at index 4, giving "1280" and "720"; a second x would land in the
      // height and be refused as not a number.
      cl.options.width = Number<int>("--screen width", s.substr(0, x), 1, kMaxSide);
      cl.options.height = Number<int>("--screen height", s.substr(x + 1), 1, kMaxSide);
    } else if (a == "--input-mode") {
      const std::string m = walk.Value();
      if (m == "touch") cl.options.inputMode = InputMode::Touch;
      else if (m == "mouse") cl.options.inputMode = InputMode::Mouse;
      else throw std::invalid_argument("--input-mode is touch or mouse");
      cl.inputModeGiven = true;
    } else {
      throw std::invalid_argument("unknown option " + std::string(a));
    }
  }
  // Checked after the loop so the options may come in any order; --help lifts these demands.
  if (cl.headless && !cl.help) {
    if (cl.options.scene.empty()) throw std::invalid_argument("--headless needs --scene NAME");
    if (!framesGiven) throw std::invalid_argument("--headless needs --frames N");
  }
  if (cl.traceFile && !cl.headless && !cl.help) throw std::invalid_argument("--trace needs --headless");
  // Read last, so a bad option is reported before the file is opened, and a repeated --input loads
  // just the final one.
  if (cl.inputFile) cl.options.script = InputScript::Load(*cl.inputFile);
  return cl;
}

}  // namespace sky
