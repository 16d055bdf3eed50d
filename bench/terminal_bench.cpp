// The real program on its terminal backend, through a pseudo-terminal: the time and
// processor time of start-up, PgDn and Down, and the bytes each key sends the terminal,
// on a generated page of plain grey-on-black text. Needs lumo and lumovol, nothing else.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "pty_session.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::milliseconds;

constexpr int kLines = 20000;               // enough for every PgDn and Down of a run
constexpr milliseconds kQuiet{20};          // an update is over after this much silence
constexpr const char* kDataFile = "DATA.TXT";
constexpr const char* kMenuTitle = "pty bench menu";

std::string g_directory;

// The reader under test: the build's own, or another build's named in LUMO_BENCH_PROGRAM
// (to compare two builds on the same machine).
const char* reader_program() {
  const char* other = std::getenv("LUMO_BENCH_PROGRAM");
  return other != nullptr && *other != '\0' ? other : LUMO_PROGRAM;
}

// Lines of 0-79 characters of words and numbers, the same on every run.
void write_text_file() {
  static const char* const words[] = {"lumo", "reader", "page", "line", "text", "of",
                                      "the", "and", "screen", "key", "volume", "index"};
  std::mt19937 random(1);
  std::ofstream out(kDataFile, std::ios::binary);
  for (int i = 0; i < kLines; ++i) {
    const std::size_t width = random() % 80;
    std::string line;
    while (line.size() < width) {
      if (!line.empty()) line += ' ';
      line += random() % 5 == 0 ? std::to_string(random() % 100000) : words[random() % 12];
    }
    line.resize(width);
    out << line << "\r\n";
  }
}

// A configuration whose entry is a one-document menu, with F2 opening the text file.
bool write_library(std::string* error) {
  std::ofstream("lumo.cfg") << "Config: pty bench\nentry start\nkeydefs\n316 @" << kDataFile
                            << "\nendkeydefs\ndomain bench\nentry start\nvolumes\n1000 bench.vol\n"
                               "endvolumes\nenddomain\nendconfig\n";
  std::ofstream("bench.lsrc") << "@volume bench.vol 1000\n@doc start menu\n@link Q :exit\n[ "
                              << kMenuTitle << " ]\n  F2 opens the text file.\n  <Q> Leave\n";
  const std::string command = std::string("'") + LUMOVOL_PROGRAM +
                              "' build -c lumo.cfg bench.lsrc > /dev/null";
  if (std::system(command.c_str()) != 0) {
    *error = "lumovol could not build the bench volume";
    return false;
  }
  return true;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Starts the reader (-r: no waiting for the emulated retrace) and waits for its menu.
bool start_reader(bench::PtySession& session, benchmark::State& state) {
  std::string error;
  if (!session.start({reader_program(), "-r"}, g_directory, &error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  bool menu = false;
  session.read_until_quiet(kQuiet, kMenuTitle, &menu);
  if (!menu) state.SkipWithError("the reader did not show its menu");
  return menu;
}

std::string cursor_key(const bench::PtySession& session, char final) {
  return std::string(session.application_cursor_keys() ? "\x1bO" : "\x1b[") + final;
}

void BM_PtyStartup(benchmark::State& state) {
  std::uint64_t bytes = 0, cpu = 0;
  for (auto _ : state) {
    bench::PtySession session;
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!session.start({reader_program(), "-r"}, g_directory, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    bool menu = false;
    bytes += session.read_until_quiet(kQuiet, kMenuTitle, &menu);
    state.SetIterationTime(seconds_since(start) - std::chrono::duration<double>(kQuiet).count());
    cpu += session.cpu_ns();
    if (!menu) {
      state.SkipWithError("the reader did not show its menu");
      return;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(bytes) / n;
  state.counters["cpu_ms"] = static_cast<double>(cpu) / n / 1e6;
}

// One key per iteration on the text file: the time to its last output byte, and per key
// the bytes written and the processor time used.
void run_keys(benchmark::State& state, bool page) {
  bench::PtySession session;
  if (!start_reader(session, state)) return;
  session.send("\x1bOQ");  // F2
  session.read_until_quiet(kQuiet);
  const std::uint64_t cpu_before = session.cpu_ns();
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    const std::string key = page ? std::string("\x1b[6~") : cursor_key(session, 'B');
    const auto start = std::chrono::steady_clock::now();
    session.send(key);
    bytes += session.read_until_quiet(kQuiet);
    state.SetIterationTime(seconds_since(start) - std::chrono::duration<double>(kQuiet).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bytes_per_key"] = static_cast<double>(bytes) / n;
  state.counters["cpu_us_per_key"] = static_cast<double>(session.cpu_ns() - cpu_before) / n / 1e3;
  session.send("\x1bx");  // Alt-X, then Y
  session.read_until_quiet(kQuiet);
  session.send("y");
  session.read_until_quiet(kQuiet);
}

void BM_PtyPageDown(benchmark::State& state) { run_keys(state, true); }
void BM_PtyLineDown(benchmark::State& state) { run_keys(state, false); }

BENCHMARK(BM_PtyStartup)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PtyPageDown)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PtyLineDown)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  testing_support::TempDir dir;
  g_directory = dir.path();
  write_text_file();
  std::string error;
  if (!write_library(&error)) {
    std::fprintf(stderr, "bench_terminal: %s\n", error.c_str());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
