// Moving through the long document: whole passes of PgDn and of PgUp, and one-line
// scrolls with Down, each with paced and with unpaced video writes.
#include <benchmark/benchmark.h>

#include "bench_library.h"
#include "window/movement.h"
#include "window/window_geometry.h"

namespace {

// More presses than any pass over the long document needs: a pass that has not
// reached its end by then is not moving at all.
constexpr long kMaxPresses = 2L * bench::kLongLines;

bool prepare(benchmark::State& state) {
  if (bench::show_long_document(state.range(0) != 0)) return true;
  state.SkipWithError("the long document cannot be opened");
  return false;
}

void report_passes(benchmark::State& state, long presses) {
  state.SetItemsProcessed(presses);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bench::long_text().bytes));
  state.counters["pages_per_pass"] =
      state.iterations() > 0 ? static_cast<double>(presses) / state.iterations() : 0.0;
}

// From the first line to the last with PgDn: every page is drawn from the buffer
// that the previous page ended in or the one after it.
void BM_PageDownPass(benchmark::State& state) {
  if (!prepare(state)) return;
  long presses = 0;
  for (auto _ : state) {
    state.PauseTiming();
    lumo::key_home();
    state.ResumeTiming();
    long pass = 0;
    while (!lumo::at_end() && pass < kMaxPresses) {
      lumo::key_pgdn();
      ++pass;
    }
    presses += pass;
    if (pass == kMaxPresses) {
      state.SkipWithError("PgDn does not reach the end of the document");
      break;
    }
  }
  report_passes(state, presses);
}

// From the last line back to the first with PgUp: each time the page crosses into a
// stretch that has left the four-buffer pool, the document is read again from its
// start up to that stretch.
void BM_PageUpPass(benchmark::State& state) {
  if (!prepare(state)) return;
  long presses = 0;
  for (auto _ : state) {
    state.PauseTiming();
    lumo::key_end();
    state.ResumeTiming();
    long pass = 0;
    while (!lumo::at_home() && pass < kMaxPresses) {
      lumo::key_pgup();
      ++pass;
    }
    presses += pass;
    if (pass == kMaxPresses) {
      state.SkipWithError("PgUp does not reach the start of the document");
      break;
    }
  }
  report_passes(state, presses);
}

// One Down in a plain document: the window moves up one row in video memory and the
// new bottom line is written. At the end of the text the view goes home, untimed.
void BM_ScrollLineDown(benchmark::State& state) {
  if (!prepare(state)) return;
  for (auto _ : state) {
    if (lumo::at_end()) {
      state.PauseTiming();
      lumo::key_home();
      state.ResumeTiming();
    }
    lumo::key_down();
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_PageDownPass)->ArgName("fast_video")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageUpPass)->ArgName("fast_video")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollLineDown)->ArgName("fast_video")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
