// Moving through the long document: whole passes of PgDn and of PgUp, and one-line
// scrolls with Down, each with paced and with unpaced video writes. Beside the time,
// each reports the vertical retraces its video memory accesses took: on the
// substitute PC a retrace costs a few port polls, on a real colour adapter a frame.
#include <benchmark/benchmark.h>

#include "bench_library.h"
#include "platform/backend.h"
#include "window/movement.h"
#include "window/paging.h"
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

// Untimed and uncounted: `place` puts the view where the timed part starts.
void untimed(benchmark::State& state, long* retraces, void (*place)()) {
  state.PauseTiming();
  *retraces += pc::retrace_stats().vertical;
  place();
  pc::clear_retrace_stats();
  state.ResumeTiming();
}

void report_passes(benchmark::State& state, long presses, long retraces) {
  const double passes = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
  state.SetItemsProcessed(presses);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bench::long_text().bytes));
  state.counters["pages_per_pass"] = static_cast<double>(presses) / passes;
  state.counters["retraces_per_pass"] = static_cast<double>(retraces) / passes;
}

// Presses `key` until `done` holds; false when it never does.
bool press_until(void (*key)(), int (*done)(), long* presses) {
  long pass = 0;
  while (!done() && pass < kMaxPresses) {
    key();
    ++pass;
  }
  *presses += pass;
  return pass < kMaxPresses;
}

// From the first line to the last with PgDn: every page is drawn from the buffer
// that the previous page ended in or the one after it.
void BM_PageDownPass(benchmark::State& state) {
  if (!prepare(state)) return;
  long presses = 0, retraces = 0;
  for (auto _ : state) {
    untimed(state, &retraces, lumo::key_home);
    if (!press_until(lumo::key_pgdn, lumo::at_end, &presses)) {
      state.SkipWithError("PgDn does not reach the end of the document");
      break;
    }
  }
  retraces += pc::retrace_stats().vertical;
  report_passes(state, presses, retraces);
}

// From the last line back to the first with PgUp: each time the page crosses into a
// stretch that has left the four-buffer pool, the document is read again from its
// start up to that stretch.
void BM_PageUpPass(benchmark::State& state) {
  if (!prepare(state)) return;
  long presses = 0, retraces = 0;
  for (auto _ : state) {
    untimed(state, &retraces, lumo::key_end);
    if (!press_until(lumo::key_pgup, lumo::at_home, &presses)) {
      state.SkipWithError("PgUp does not reach the start of the document");
      break;
    }
  }
  retraces += pc::retrace_stats().vertical;
  report_passes(state, presses, retraces);
}

// One Down in a plain document: the window moves up one row in video memory and the
// new bottom line is written. At the end of the text the view goes home, untimed.
void BM_ScrollLineDown(benchmark::State& state) {
  if (!prepare(state)) return;
  long retraces = 0;
  pc::clear_retrace_stats();
  for (auto _ : state) {
    if (lumo::at_end()) untimed(state, &retraces, lumo::key_home);
    lumo::key_down();
  }
  retraces += pc::retrace_stats().vertical;
  state.SetItemsProcessed(state.iterations());
  state.counters["retraces_per_line"] =
      state.iterations() > 0 ? static_cast<double>(retraces) / state.iterations() : 0.0;
}

}  // namespace

BENCHMARK(BM_PageDownPass)->ArgName("fast_video")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageUpPass)->ArgName("fast_video")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollLineDown)->ArgName("fast_video")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
