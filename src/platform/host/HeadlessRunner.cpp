#include "platform/host/HeadlessRunner.h"

#include <charconv>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/services/Platform.h"

namespace sky {
namespace {

HeadlessRunner::RendererFactory& Factory() {
  static HeadlessRunner::RendererFactory factory;
  return factory;
}

template <typename T>
T Number(std::string_view flag, std::string_view s) {
  T v{};
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size())
    throw std::invalid_argument(std::string(flag) + ": not a number: " + std::string(s));
  return v;
}

}  // namespace

void HeadlessRunner::SetRendererFactory(RendererFactory factory) { Factory() = std::move(factory); }

HeadlessRunner::HeadlessRunner(TypeRegistry& registry, HeadlessOptions options) : options_(std::move(options)) {
  if (options_.dataDir) SetDataFolder(*options_.dataDir);
  engine_ = std::make_unique<Engine>(registry, options_.assets);
  engine_->random().Seed(options_.seed);
  engine_->input().SetScreenSize(options_.width, options_.height);
  engine_->input().SetMode(options_.inputMode);
  bool wantsPictures = false;
  for (const auto& e : options_.script.events())
    if (e.kind == InputScript::Kind::Screenshot) wantsPictures = true;
  if (wantsPictures && Factory()) {
    renderer_ = Factory()(options_.width, options_.height);
    engine_->SetRenderer(renderer_.get());
  }
}

HeadlessRunner::~HeadlessRunner() {
  engine_.reset();  // objects go before the renderer they draw with
}

void HeadlessRunner::Start() { engine_->LoadSceneNow(options_.scene); }

void HeadlessRunner::RunFrame() {
  screenshots_.clear();
  options_.script.Feed(frame_, engine_->input(), screenshots_);
  engine_->Frame(options_.frameTime);
  for (const std::string& file : screenshots_) {
    if (!renderer_) Log("No renderer for the screenshot ", file);
    else renderer_->SaveScreenshot(file);
  }
  if (afterFrame_) afterFrame_(frame_, *engine_);
  ++frame_;
}

void HeadlessRunner::RunFrames(long count) {
  for (long i = 0; i < count && !engine_->quitRequested(); ++i) RunFrame();
}

void HeadlessRunner::Run() {
  Start();
  RunFrames(options_.frames);
}

const char* CommandLineHelp() {
  return "usage: skyswing [--data-dir D] [--assets DIR] [--scene NAME]\n"
         "       skyswing --headless --scene NAME --frames N [--frame-time S] [--seed N]\n"
         "                [--data-dir D] [--screen WxH] [--input-mode touch|mouse]\n"
         "                [--assets DIR] [--input FILE] [--trace FILE]\n"
         "The headless runner plays the input script and prints the debug log;\n"
         "--trace writes the character and the ledges in view, one line per frame.\n";
}

CommandLine ParseCommandLine(int argc, const char* const* argv, const std::filesystem::path& defaultAssets) {
  CommandLine cl;
  cl.options.assets = defaultAssets;
  bool framesGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) throw std::invalid_argument(std::string(a) + " needs a value");
      return argv[++i];
    };
    if (a == "--headless") cl.headless = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else if (a == "--scene") cl.options.scene = value();
    else if (a == "--frames") {
      cl.options.frames = Number<long>(a, value());
      if (cl.options.frames < 0) throw std::invalid_argument("--frames must not be negative");
      framesGiven = true;
    } else if (a == "--frame-time") {
      std::string s(value());
      try {
        std::size_t used = 0;
        cl.options.frameTime = std::stof(s, &used);
        if (used != s.size()) throw std::invalid_argument("");
      } catch (const std::exception&) {
        throw std::invalid_argument("--frame-time: not a number: " + s);
      }
      if (!(cl.options.frameTime > 0)) throw std::invalid_argument("--frame-time must be positive");
    } else if (a == "--seed") cl.options.seed = Number<std::uint64_t>(a, value());
    else if (a == "--data-dir") cl.options.dataDir = std::string(value());
    else if (a == "--assets") cl.options.assets = std::string(value());
    else if (a == "--input") cl.inputFile = std::string(value());
    else if (a == "--trace") cl.traceFile = std::string(value());
    else if (a == "--screen") {
      std::string_view s = value();
      std::size_t x = s.find('x');
      if (x == std::string_view::npos) throw std::invalid_argument("--screen expects WxH, e.g. 1280x720");
      cl.options.width = Number<int>(a, s.substr(0, x));
      cl.options.height = Number<int>(a, s.substr(x + 1));
      if (cl.options.width <= 0 || cl.options.height <= 0) throw std::invalid_argument("--screen must be positive");
    } else if (a == "--input-mode") {
      std::string_view m = value();
      if (m == "touch") cl.options.inputMode = InputMode::Touch;
      else if (m == "mouse") cl.options.inputMode = InputMode::Mouse;
      else throw std::invalid_argument("--input-mode is touch or mouse");
      cl.inputModeGiven = true;
    } else {
      throw std::invalid_argument("unknown option " + std::string(a));
    }
  }
  if (cl.headless && !cl.help) {
    if (cl.options.scene.empty()) throw std::invalid_argument("--headless needs --scene NAME");
    if (!framesGiven) throw std::invalid_argument("--headless needs --frames N");
  }
  if (cl.traceFile && !cl.headless && !cl.help) throw std::invalid_argument("--trace needs --headless");
  if (cl.inputFile) cl.options.script = InputScript::Load(*cl.inputFile);
  return cl;
}

}  // namespace sky
