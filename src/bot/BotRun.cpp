#include "bot/BotRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

#include "bot/FieldStandIn.h"
#include "platform/core/TypeRegistry.h"
#include "platform/host/HeadlessRunner.h"

namespace sky {
namespace {

// A temporary data folder for one run, removed when it ends.
class RunFolder {
 public:
  explicit RunFolder(const std::optional<std::filesystem::path>& given, std::uint64_t seed) {
    if (given) {
      path_ = *given;
    } else {
      path_ = std::filesystem::temp_directory_path() /
              ("skyswing-bot-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" +
               std::to_string(counter_++));
      owned_ = true;
    }
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
  }
  ~RunFolder() {
    std::error_code ec;
    if (owned_) {
      std::filesystem::remove_all(path_, ec);
      // The store keeps its files beside the folder, named after it.
      for (const char* kind : {"IntData", "BoolData", "StringData", "FloatData"})
        std::filesystem::remove(path_.string() + kind, ec);
    }
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool owned_ = false;
  // The same seed is played many times in one process, once for each timing tried, so the process
  // id and seed alone would name the same folder again.
  static inline int counter_ = 0;
};

RunOptions RunnerOptions(const BotRunOptions& o, std::uint64_t seed, const std::filesystem::path& data) {
  RunOptions h;
  h.scene = o.scene;
  h.assets = o.assets;
  h.width = o.width;
  h.height = o.height;
  h.frameTime = o.frameTime;
  h.seed = seed;
  h.dataDir = data.string();
  return h;
}

// One bot run's world: its data folder, the started runner (replaying
// `script` when given) and the stand-in field when the options ask for one.
class BotSession {
 public:
  BotSession(TypeRegistry& registry, std::uint64_t seed, const BotRunOptions& o, const InputScript* script = nullptr)
      : folder_(o.dataDir, seed), runner_(registry, WithScript(RunnerOptions(o, seed, folder_.path()), script)) {
    runner_.Start();
    if (o.layField) {
      // The field gets a seed of its own derived from the run's, 2654435778 for seed 1, so that a
      // replay with the same seed starts its field from the same number.
      field_.emplace(seed * 2654435761u + 17, o.fieldStep);
      field_->Begin(runner_.engine());
    }
  }
  HeadlessRunner& runner() { return runner_; }
  // Lays the field ahead of the camera; call once before each frame.
  void Lay() {
    if (field_) field_->Update(runner_.engine());
  }

 private:
  static RunOptions WithScript(RunOptions h, const InputScript* script) {
    if (script) h.script = *script;
    return h;
  }
  // The order of these members matters: the folder exists before the runner that is pointed at it,
  // and is removed only after the runner is gone.
  RunFolder folder_;
  HeadlessRunner runner_;
  std::optional<FieldStandIn> field_;
};

}  // namespace

BotRunResult PlayOneSeed(TypeRegistry& registry, std::uint64_t seed, const BotRunOptions& options) {
  BotSession session(registry, seed, options);
  HeadlessRunner& runner = session.runner();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, &std::fclose);
  SwingView traced;
  if (options.traceFile) {
    trace.reset(std::fopen(options.traceFile->c_str(), "w"));
    if (!trace) throw std::runtime_error("cannot write the trace " + options.traceFile->string());
    WriteTraceHeader(trace.get());
    // The callback refers to trace and traced, which are destroyed before the session is, so no
    // frame may run once this function returns.
    runner.SetAfterFrame([&](long frame, Engine& engine) {
      traced.Look(engine);
      WriteTraceLine(trace.get(), frame, traced);
    });
  }
  HumanBot bot(runner, seed * 40503u + 1, options.timing, options.frameTime);
  bot.touchAt = {options.width * 0.5f, options.height * 0.42f};
  // Ends on a death, at the frame limit or after enough links; in the last two cases the result's
  // end stays Alive.
  for (long i = 0; i < options.maxFrames && bot.end() == RunEnd::Alive; ++i) {
    session.Lay();
    bot.Step();
    if (options.stopAfterLinks > 0 && bot.links() >= options.stopAfterLinks) break;
  }
  BotRunResult r;
  r.seed = seed;
  r.links = bot.links();
  r.end = bot.end();
  r.frames = runner.frame();
  r.script = bot.script();
  r.touches = bot.touches();
  const LedgeView* last = nullptr;
  // Finds the last linked ledge by its x, then takes the first later entry further right as the
  // next one, which needs the list in left-to-right order. With edges at 10 and 14.5 the gap is
  // 4.5, and rise is negative when the next ledge has the smaller y. Without a match both keep
  // their initial values.
  for (const LedgeView& l : bot.view().ledges) {
    if (std::abs(l.tower->transform().position().x - bot.lastLinkedX()) < 0.01f) last = &l;
    else if (last && l.x > last->x) {
      r.gap = l.left() - last->right();
      r.rise = l.y - last->y;
      break;
    }
  }
  return r;
}

BotRunResult Replay(TypeRegistry& registry, std::uint64_t seed, const InputScript& script, long frames,
                    const BotRunOptions& options) {
  BotSession session(registry, seed, options, &script);
  HeadlessRunner& runner = session.runner();
  SwingView view;
  BotRunResult r;
  r.seed = seed;
  const GameObject* last = nullptr;
  // A link counts only when it leads further than all before it: towers at x 10, 20, 10 and 30
  // give 3. Comparing with last keeps a tower held over many frames from being counted again.
  float lastX = -1e9f;
  for (long i = 0; i < frames; ++i) {
    session.Lay();
    runner.RunFrame();
    view.Look(runner.engine());
    if (view.linked && view.linkedTower && view.linkedTower != last) {
      last = view.linkedTower;
      float x = last->transform().position().x;
      if (x > lastX) lastX = x, ++r.links;
    }
    if (view.dead) {
      r.end = view.AgainstLedge() ? RunEnd::Struck : RunEnd::Fell;
      break;
    }
  }
  r.frames = runner.frame();
  return r;
}

LinkDistribution Summarise(const std::vector<BotRunResult>& runs) {
  LinkDistribution d;
  for (const BotRunResult& r : runs) d.links.push_back(r.links);
  std::sort(d.links.begin(), d.links.end());
  if (d.links.empty()) return d;
  std::size_t n = d.links.size();
  d.min = d.links.front();
  d.max = d.links.back();
  // For 2, 3, 5, 8 the median is (3 + 5) / 2.0 = 4, q1 is the value at index 1, so 3, and q3 the
  // one at index 3, so 8.
  d.median = n % 2 ? d.links[n / 2] : (d.links[n / 2 - 1] + d.links[n / 2]) / 2.0;
  d.q1 = d.links[n / 4];
  d.q3 = d.links[(3 * n) / 4];
  return d;
}

}  // namespace sky

namespace sky {
namespace {

InputScript::Event TouchEvent(long frame, bool down, Vec2 at) {
  InputScript::Event e;
  e.frame = frame;
  e.kind = down ? InputScript::Kind::TouchBegan : InputScript::Kind::TouchEnded;
  e.position = at;
  return e;
}

// Replays `script`, then lets a steady player take over after `takeover`;
// whether the run reaches `goal` forward links alive.
bool Carries(TypeRegistry& registry, std::uint64_t seed, const BotRunOptions& options, const InputScript& script,
             long takeover, int goal) {
  BotSession session(registry, seed, options, &script);
  HeadlessRunner& runner = session.runner();
  // The timing and the bot's seed are fixed, so two probes of one run differ only by their script
  // and takeover.
  HumanTiming steady{0.2f, 0.2f, 0.55f, 0.55f, 0.0f};
  HumanBot bot(runner, 1, steady, options.frameTime);
  bot.touchAt = {options.width * 0.5f, options.height * 0.42f};
  long limit = takeover + static_cast<long>(8 / options.frameTime);
  for (long f = 0; f < limit && bot.end() == RunEnd::Alive && bot.links() < goal; ++f) {
    session.Lay();
    // Up to the script's last release the bot only watches, which lets the scripted links count
    // toward goal. Deciding earlier would mix its own touches with the scripted ones.
    if (f > takeover) bot.Decide();
    bot.Watch();
  }
  return bot.links() >= goal && bot.end() == RunEnd::Alive;
}

// The widest run of successes, as [from, to] in seconds of `offsets`.
void Widest(const std::vector<bool>& ok, long first, float frameTime, float& from, float& to) {
  long bestStart = -1, bestLen = 0, start = -1;
  // One step past the end counts as a failure, which closes a run of successes that reaches the
  // end. The values 0 1 1 0 1 with first 6 and frameTime 0.02 give start 1 and length 2, so from
  // is 0.14 and to is 0.16.
  for (long i = 0; i <= static_cast<long>(ok.size()); ++i) {
    bool good = i < static_cast<long>(ok.size()) && ok[i];
    if (good && start < 0) start = i;
    if (!good && start >= 0) {
      if (i - start > bestLen) bestLen = i - start, bestStart = start;
      start = -1;
    }
  }
  if (bestStart < 0) {
    from = to = 0;
    return;
  }
  from = (first + bestStart) * frameTime;
  to = (first + bestStart + bestLen - 1) * frameTime;
}

}  // namespace

std::vector<TimingWindow> MeasureWindows(TypeRegistry& registry, std::uint64_t seed, const BotRunOptions& options,
                                         int links) {
  BotRunOptions o = options;
  // Plays one link more than it measures, because the touch that makes the final link may still be
  // down when the run stops, and the loop below ends at a touch that was not lifted.
  o.stopAfterLinks = links + 1;
  BotRunResult run = PlayOneSeed(registry, seed, o);
  Vec2 at{options.width * 0.5f, options.height * 0.42f};
  std::vector<TimingWindow> out;
  InputScript before;  // every touch before the one probed
  int linksSoFar = 0;
  const long hold = static_cast<long>(0.55f / options.frameTime + 0.5f);
  for (const TouchRecord& t : run.touches) {
    if (t.upFrame <= t.downFrame) break;  // not lifted when the run stopped
    if (t.linked && linksSoFar < links) {
      TimingWindow w;
      w.link = linksSoFar + 1;
      // Holds from 0.1 s to 1.2 s.
      long firstHold = static_cast<long>(0.1f / options.frameTime), lastHold = static_cast<long>(1.2f / options.frameTime);
      std::vector<bool> ok;
      for (long f = firstHold; f <= lastHold; ++f) {
        InputScript s = before;
        s.Add(TouchEvent(t.downFrame, true, at));
        s.Add(TouchEvent(t.downFrame + f, false, at));
        // The goal is two links beyond the one this touch makes: with none so far it is 3. A hold
        // that links but leaves the character no way on is thus a failure.
        ok.push_back(Carries(registry, seed, options, s, t.downFrame + f, linksSoFar + 3));
      }
      Widest(ok, firstHold, options.frameTime, w.holdFrom, w.holdTo);
      // The next touch from 0 to 1.5 s after the release, held 0.55 s.
      ok.clear();
      long lastTouch = static_cast<long>(1.5f / options.frameTime);
      for (long f = 1; f <= lastTouch; ++f) {
        InputScript s = before;
        s.Add(TouchEvent(t.downFrame, true, at));
        s.Add(TouchEvent(t.upFrame, false, at));
        s.Add(TouchEvent(t.upFrame + f, true, at));
        s.Add(TouchEvent(t.upFrame + f + hold, false, at));
        ok.push_back(Carries(registry, seed, options, s, t.upFrame + f + hold, linksSoFar + 3));
      }
      Widest(ok, 1, options.frameTime, w.touchFrom, w.touchTo);
      out.push_back(w);
    }
    // Counted only after the probes, which need the number of links before this touch. The
    // recorded timing goes into before, not a probed one, so that later probes start from the run
    // as it was played.
    if (t.linked) ++linksSoFar;
    before.Add(TouchEvent(t.downFrame, true, at));
    before.Add(TouchEvent(t.upFrame, false, at));
  }
  return out;
}

}  // namespace sky

namespace sky {

// Returns true at the first timing that gets further than the run did, with tries the number of
// plays it took. It first varies the last linking touch and the one after it, then the linking
// touch before that.
bool AnyTimingCrosses(TypeRegistry& registry, const BotRunResult& run, const BotRunOptions& options, int& tries) {
  tries = 0;
  Vec2 at{options.width * 0.5f, options.height * 0.42f};
  // The last touch that linked, and every touch before it.
  const TouchRecord* last = nullptr;
  InputScript before;
  for (const TouchRecord& t : run.touches)
    if (t.linked) last = &t;
  if (!last) return true;  // died before any link: the start, not a gap
  for (const TouchRecord& t : run.touches) {
    if (&t == last) break;
    before.Add(TouchEvent(t.downFrame, true, at));
    before.Add(TouchEvent(t.upFrame, false, at));
  }
  const float dt = options.frameTime;
  const long hold = static_cast<long>(0.55f / dt + 0.5f);
  // About 19 holds times 37 delays, so a gap that no timing crosses costs some 700 replays, each
  // from the first frame.
  for (float h = 0.1f; h <= 1.2f; h += 0.06f) {
    for (float d = 0.02f; d <= 1.5f; d += 0.04f) {
      long up = last->downFrame + static_cast<long>(h / dt + 0.5f);
      long next = up + static_cast<long>(d / dt + 0.5f);
      InputScript s = before;
      s.Add(TouchEvent(last->downFrame, true, at));
      s.Add(TouchEvent(up, false, at));
      s.Add(TouchEvent(next, true, at));
      s.Add(TouchEvent(next + hold, false, at));
      ++tries;
      // Stops two frames after the last release, so only a link made by these touches counts.
      BotRunResult r = Replay(registry, run.seed, s, next + hold + 2, options);
      if (r.links > run.links) return true;
    }
  }
  // None does: the swings before may have brought the character to that one
  // too high or too low for any of its timings (a glide into the face of a
  // lower ledge). From one link earlier, then: each hold of that swing, and
  // a steady player (reaction 0.2 s, hold 0.55 s) carries on from there.
  const TouchRecord* earlier = nullptr;
  for (const TouchRecord& t : run.touches) {
    if (&t == last) break;
    if (t.linked) earlier = &t;
  }
  if (!earlier) return false;
  InputScript upTo;
  for (const TouchRecord& t : run.touches) {
    if (&t == earlier) break;
    upTo.Add(TouchEvent(t.downFrame, true, at));
    upTo.Add(TouchEvent(t.upFrame, false, at));
  }
  // Touches recorded after the earlier one are dropped, since another hold changes the swing they
  // were timed for. The steady player takes their place and must get one link beyond the run.
  for (float h = 0.1f; h <= 1.2f; h += 0.06f) {
    long up = earlier->downFrame + static_cast<long>(h / dt + 0.5f);
    InputScript s = upTo;
    s.Add(TouchEvent(earlier->downFrame, true, at));
    s.Add(TouchEvent(up, false, at));
    ++tries;
    if (Carries(registry, run.seed, options, s, up, run.links + 1)) return true;
  }
  return false;
}

}  // namespace sky
