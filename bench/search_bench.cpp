// Word search from the top of the long document for the one word near its end.
#include <benchmark/benchmark.h>

#include "bench_library.h"
#include "commands/commands_state.h"
#include "commands/search.h"

namespace {

// Each search starts at the first line again (as after Home) and ends by drawing the
// page around the hit with paced writes; the bytes counted are the text read before the hit line.
void BM_SearchNearEnd(benchmark::State& state) {
  if (!bench::show_long_document(false)) {
    state.SkipWithError("the long document cannot be opened");
    return;
  }
  for (auto _ : state) {
    lumo::reset_search();
    lumo::search_doc(bench::kNeedle);
    if (lumo::search_pos == 0) {
      state.SkipWithError("the search does not find its word");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(bench::long_text().bytes_before_needle));
  state.SetItemsProcessed(state.iterations() * bench::kNeedleLine);
}

}  // namespace

BENCHMARK(BM_SearchNearEnd)->Unit(benchmark::kMillisecond);
