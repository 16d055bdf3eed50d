// The reader on large plain files (5 MiB and 200 MiB, argument `mib`): opening to the
// first screen, PgDn, Down, End (first and again), PgUp after End, Home after End, a
// search for a word at 99.9 % and its repetition. Each reports the bytes the operation
// read from the document and the private memory of the process afterwards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "bench_library.h"
#include "commands/commands_state.h"
#include "commands/search.h"
#include "large_files.h"
#include "memory_use.h"
#include "platform/backend.h"
#include "window/movement.h"
#include "window/paging.h"
#include "window/window_geometry.h"

namespace {

constexpr int kPgUpsAfterEnd = 100;

// Bytes and reads of the timed parts only: the counts are cleared when timing resumes
// and added up when it pauses.
struct ReadMeter {
  long long bytes = 0;
  long reads = 0;
  ReadMeter() { start(); }
  void start() { pc::clear_file_read_stats(); }
  void stop() {
    const pc::FileReadStats s = pc::file_read_stats();
    bytes += s.bytes;
    reads += s.reads;
  }
};

// Runs `place` outside the timing and outside the read counts.
template <typename Place>
void untimed(benchmark::State& state, ReadMeter& meter, Place place) {
  state.PauseTiming();
  meter.stop();
  place();
  meter.start();
  state.ResumeTiming();
}

void report(benchmark::State& state, ReadMeter& meter, long operations) {
  meter.stop();
  const double ops = operations > 0 ? static_cast<double>(operations) : 1.0;
  state.counters["bytes_read_per_op"] = static_cast<double>(meter.bytes) / ops;
  state.counters["reads_per_op"] = static_cast<double>(meter.reads) / ops;
  const long kib = bench::private_kib();
  state.counters["private_kib"] = static_cast<double>(kib);
  state.counters["private_above_start_kib"] = static_cast<double>(kib - bench::private_kib_at_start());
}

// Processor time of this thread so far, in microseconds.
double thread_cpu_us() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

int mib(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// The large file made current afresh: another document in between drops what the
// reader remembers about it.
bool reopen(benchmark::State& state) {
  if (bench::show_long_document(true) && bench::show_large_file(mib(state))) return true;
  state.SkipWithError("the large file cannot be opened");
  return false;
}

void BM_LargeOpen(benchmark::State& state) {
  ReadMeter meter;
  bool opened = true;
  for (auto _ : state) {
    untimed(state, meter, [] { bench::show_long_document(true); });
    opened = bench::show_large_file(mib(state));
    if (!opened) break;
  }
  if (!opened) state.SkipWithError("the large file cannot be opened");
  report(state, meter, static_cast<long>(state.iterations()));
}

// One key at a time; at the end of the file the view goes home, untimed.
void one_key(benchmark::State& state, void (*key)()) {
  if (!reopen(state)) return;
  ReadMeter meter;
  meter.start();
  for (auto _ : state) {
    if (lumo::at_end()) untimed(state, meter, lumo::key_home);
    key();
  }
  report(state, meter, static_cast<long>(state.iterations()));
}

void BM_LargePgDn(benchmark::State& state) { one_key(state, lumo::key_pgdn); }
void BM_LargeDown(benchmark::State& state) { one_key(state, lumo::key_down); }

// The first End after the file became current: the whole text is looked through.
void BM_LargeEnd(benchmark::State& state) {
  ReadMeter meter;
  for (auto _ : state) {
    bool opened = true;
    untimed(state, meter, [&] { opened = reopen(state); });
    if (!opened) break;
    lumo::key_end();
  }
  report(state, meter, static_cast<long>(state.iterations()));
}

// End again, from the first page, once the end has been found.
void BM_LargeEndAgain(benchmark::State& state) {
  if (!reopen(state)) return;
  lumo::key_end();
  ReadMeter meter;
  meter.start();
  for (auto _ : state) {
    untimed(state, meter, lumo::key_home);
    lumo::key_end();
  }
  report(state, meter, static_cast<long>(state.iterations()));
}

// The slowest of `times` timings, in processor time, of a fixed piece of arithmetic as
// long as `each_us`: what the machine itself (its interrupts, the host's scheduling of
// a virtual machine) adds to the slowest of that many presses of the same length.
double slowest_fixed_work_us(long times, double each_us) {
  std::uint32_t x = 1;
  auto work = [&x](long steps) {
    for (long i = 0; i < steps; ++i) x = x * 1664525u + 1013904223u;
    benchmark::DoNotOptimize(x);
  };
  constexpr long kProbe = 100000;
  double probe_us = 1e9;
  for (int i = 0; i < 5; ++i) {
    const double before = thread_cpu_us();
    work(kProbe);
    probe_us = std::min(probe_us, thread_cpu_us() - before);
  }
  const auto steps = static_cast<long>(static_cast<double>(kProbe) * each_us / std::max(probe_us, 1e-3));
  double slowest = 0;
  for (long i = 0; i < times; ++i) {
    const double before = thread_cpu_us();
    work(steps);
    slowest = std::max(slowest, thread_cpu_us() - before);
  }
  return slowest;
}

// Each iteration is one PgUp; every hundred presses (or at the top) End again, untimed.
// max_pgup_us is the slowest single press in wall time, max_pgup_cpu_us in the reader's
// own processor time (which another process on the machine does not add to), and
// max_fixed_work_cpu_us the slowest of as many timings of fixed work as long as the
// mean press: the part of the slowest press that the machine adds.
void BM_LargePgUpAfterEnd(benchmark::State& state) {
  if (!reopen(state)) return;
  lumo::key_end();
  ReadMeter meter;
  meter.start();
  long since_end = 0;
  double slowest = 0;
  double slowest_cpu = 0;
  double total_cpu = 0;
  for (auto _ : state) {
    if (since_end == kPgUpsAfterEnd || lumo::at_home()) {
      untimed(state, meter, lumo::key_end);
      since_end = 0;
    }
    const auto before = std::chrono::steady_clock::now();
    const double cpu_before = thread_cpu_us();
    lumo::key_pgup();
    const double cpu_took = thread_cpu_us() - cpu_before;
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - before;
    slowest = std::max(slowest, took.count());
    slowest_cpu = std::max(slowest_cpu, cpu_took);
    total_cpu += cpu_took;
    ++since_end;
  }
  state.counters["max_pgup_us"] = slowest;
  state.counters["max_pgup_cpu_us"] = slowest_cpu;
  const long presses = static_cast<long>(state.iterations());
  if (presses > 0)
    state.counters["max_fixed_work_cpu_us"] =
        slowest_fixed_work_us(presses, total_cpu / static_cast<double>(presses));
  report(state, meter, static_cast<long>(state.iterations()));
}

void BM_LargeHomeAfterEnd(benchmark::State& state) {
  if (!reopen(state)) return;
  ReadMeter meter;
  meter.start();
  for (auto _ : state) {
    untimed(state, meter, lumo::key_end);
    lumo::key_home();
  }
  report(state, meter, static_cast<long>(state.iterations()));
}

// From the first line to the word at 99.9 %.
void BM_LargeSearch(benchmark::State& state) {
  if (!reopen(state)) return;
  ReadMeter meter;
  meter.start();
  for (auto _ : state) {
    untimed(state, meter, lumo::key_home);
    lumo::search_doc(bench::kLargeWord);
    if (lumo::search_pos == 0) {
      state.SkipWithError("the search does not find its word");
      break;
    }
  }
  report(state, meter, static_cast<long>(state.iterations()));
}

// Enter after a hit: on from the line after it to the second one, at 99.95 %.
void BM_LargeSearchAgain(benchmark::State& state) {
  if (!reopen(state)) return;
  ReadMeter meter;
  meter.start();
  for (auto _ : state) {
    untimed(state, meter, [] {
      lumo::key_home();
      lumo::search_doc(bench::kLargeWord);
    });
    const lumo::textpos first = lumo::search_pos;
    lumo::search_doc(bench::kLargeWord);
    if (lumo::search_pos == first || lumo::search_pos == 0) {
      state.SkipWithError("the repeated search does not find the second word");
      break;
    }
  }
  report(state, meter, static_cast<long>(state.iterations()));
}

void sizes(benchmark::internal::Benchmark* b) { b->ArgName("mib")->Arg(5)->Arg(200); }

}  // namespace

// A fixed count: the untimed opening of another document first takes far longer than
// the timed opening, and a time-bound run would repeat it tens of thousands of times.
BENCHMARK(BM_LargeOpen)->Apply(sizes)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargePgDn)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargeDown)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargeEnd)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeEndAgain)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargePgUpAfterEnd)->Apply(sizes)->Unit(benchmark::kMicrosecond);
// A fixed count: the untimed End before each Home may take far longer than the Home.
BENCHMARK(BM_LargeHomeAfterEnd)->Apply(sizes)->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargeSearch)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeSearchAgain)->Apply(sizes)->Iterations(20)->Unit(benchmark::kMillisecond);
