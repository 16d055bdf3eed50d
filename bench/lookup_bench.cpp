// Document lookup by name: the same 5,000 documents in a volume whose index spreads
// them over 128 chains, and in one whose single slot holds them all in one chain.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_library.h"
#include "store/volume_lookup.h"

namespace {

// Every document of the volume in turn, so the time is the average over the chains
// and over the places within them.
void BM_FindName(benchmark::State& state) {
  const int slots = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  for (int i = 0; i < bench::kLookupDocs; ++i) names.push_back(bench::lookup_name(slots, i));
  std::uint8_t docid[64];
  std::size_t next = 0;
  for (auto _ : state) {
    if (!lumo::find_name(names[next].c_str(), docid)) {
      state.SkipWithError("a document of the lookup volume is not found");
      break;
    }
    benchmark::DoNotOptimize(docid);
    next = (next + 1) % names.size();
  }
  state.SetItemsProcessed(state.iterations());
}

// A name the volume does not hold: the whole chain of its slot is read.
void BM_FindMissingName(benchmark::State& state) {
  const std::string name = bench::missing_name(static_cast<int>(state.range(0)));
  std::uint8_t docid[64];
  for (auto _ : state) {
    if (lumo::find_name(name.c_str(), docid)) {
      state.SkipWithError("a name that no volume holds is found");
      break;
    }
    benchmark::DoNotOptimize(docid);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_FindName)->ArgName("slots")->Arg(128)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindMissingName)->ArgName("slots")->Arg(128)->Arg(1)->Unit(benchmark::kMicrosecond);
