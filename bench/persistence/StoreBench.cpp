// Speed of the record store: a Get and a Set on a typical whole-number
// file (40 keys), and parsing and writing a 2000-record file, beside the
// reference serialiser parsing and writing the very same bytes.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "persistence/StoreCodec.h"
#include "platform/core/Log.h"
#include "platform/services/Platform.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Where the benchmarks keep their files: SKYSWING_BENCH_DIR, else TMPDIR.
const std::string& BenchFolder() {
  // Runs on the first call only; later calls return the same path. A variable that is set but
  // empty counts as unset.
  static const std::string folder = [] {
    const char* chosen = std::getenv("SKYSWING_BENCH_DIR");
    const char* tmp = std::getenv("TMPDIR");
    std::string base = chosen && *chosen ? chosen : tmp && *tmp ? tmp : "/tmp";
    std::string pattern = base + "/skyswing-bench-XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern holds the real path only after
    // this call.
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] { std::filesystem::remove_all(BenchFolder()); });
    return pattern;
  }();
  return folder;
}

std::string WriteFile(const std::string& name, const Bytes& bytes) {
  std::string path = BenchFolder() + "/" + name;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before its path is handed out.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The save after some play: the game's 40 whole-number keys.
void PrepareTypicalStore() {
  sky::SetLogSink(sky::LogSink::None);
  sky::SetDataFolder(BenchFolder() + "/files");
  sky::SaveLoad::DeleteAll();
  int v = 1;
  for (const sky::PersistedKey& key : sky::PersistedKeys::All()) {
    // Keys of other kinds are skipped; the whole-number ones get 37, 74, 111 and so on, so no two
    // hold the same value.
    if (key.store == sky::StoreKind::Int) sky::SaveLoad::SetInt(key.name, v++ * 37);
  }
}

// Files of the shape the fixtures have: 40 and 2000 records. The same
// bytes go to both serialisers.
const std::string& StoreFileOf(int records) {
  // Each size is written once and then shared. A std::map does not move its elements, so returned
  // references stay valid as other sizes are added.
  static std::map<int, std::string> paths;
  auto it = paths.find(records);
  if (it != paths.end()) return it->second;
  sky::SaveLoad::IntList list;
  for (int i = 0; i < records; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Key%04d", i);
    // Values climb from -5000000 in steps of 7919 and turn positive at record 632 (4808), so the
    // 40-record file holds negative numbers only, while the 2000-record one ends at 10830081.
    list.SaveInt.Add({name, i * 7919 - 5000000});
  }
  return paths[records] = WriteFile("int-" + std::to_string(records) + ".bin", sky::StoreCodec::Encode(list));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_GetInt(benchmark::State& state) {
  PrepareTypicalStore();
  for (auto _ : state) benchmark::DoNotOptimize(sky::SaveLoad::GetInt("LinkToEdge"));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

// Includes reading the file, the flush to disk and the rename over it.
void BM_SetInt(benchmark::State& state) {
  PrepareTypicalStore();
  std::int32_t v = 0;
  // The value changes each time, so no write repeats the one before it.
  for (auto _ : state) sky::SaveLoad::SetInt("Coins", ++v);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_Parse(benchmark::State& state) {
  Bytes bytes = ReadFile(StoreFileOf(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(sky::StoreCodec::Decode(bytes, nullptr));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Parse)->Arg(40)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_Serialise(benchmark::State& state) {
  Bytes bytes = ReadFile(StoreFileOf(static_cast<int>(state.range(0))));
  // Decoded once outside the loop; only Encode is timed, and its rate is counted against the size
  // of the file.
  sky::StoreDocument document = *sky::StoreCodec::Decode(bytes, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(sky::StoreCodec::Encode(document));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Serialise)->Arg(40)->Arg(2000)->Unit(benchmark::kMicrosecond);

#ifdef SKYSWING_REFERENCE_EXE
// The reference serialiser in a Mono process of its own, asked over pipes;
// it times its own runs, so the pipes cost nothing in the figures.
class Reference {
 public:
  static Reference& Get() {
    static Reference reference;
    return reference;
  }
  bool Running() const { return pid_ > 0; }
  // A request is one line: the task, the path and the count, separated by tabs. The reply is one
  // line holding seconds. Gives -1 when the request is not written whole or the reply is empty.
  double Seconds(const std::string& what, const std::string& file, int count) {
    std::string line = what + "\t" + file + "\t" + std::to_string(count) + "\n";
    if (::write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return -1;
    std::string answer;
    char c;
    while (::read(fromChild_, &c, 1) == 1 && c != '\n') answer += c;
    return answer.empty() ? -1 : std::stod(answer);
  }
  ~Reference() {
    // The request pipe is closed before the wait, so a child still reading sees the end of its
    // input; waiting first could block for ever.
    if (pid_ <= 0) return;
    ::close(toChild_);
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  Reference() {
    // in carries requests and out brings replies; the child takes them as its standard input and
    // output. Each side closes the ends it does not use, since a stray write end would keep the
    // reader from seeing end of file.
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      ::execlp(SKYSWING_MONO, SKYSWING_MONO, SKYSWING_REFERENCE_EXE, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
};

void RunReference(benchmark::State& state, const char* what) {
  const std::string& file = StoreFileOf(static_cast<int>(state.range(0)));
  Reference& reference = Reference::Get();
  // Running is asked first, so nothing is written to a descriptor of -1. The trial request also
  // puts the child's start-up and first run ahead of the timed loop.
  if (!reference.Running() || reference.Seconds(what, file, 1) < 0) {
    state.SkipWithError("the reference serialiser (Mono) did not start");
    return;
  }
  for (auto _ : state) state.SetIterationTime(reference.Seconds(what, file, 1));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(file)));
}

void BM_ReferenceParse(benchmark::State& state) { RunReference(state, "parse"); }
BENCHMARK(BM_ReferenceParse)->Arg(40)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReferenceSerialise(benchmark::State& state) { RunReference(state, "serialise"); }
BENCHMARK(BM_ReferenceSerialise)->Arg(40)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
