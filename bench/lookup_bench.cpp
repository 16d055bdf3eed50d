// Document lookup by name: the same 5,000 documents in a volume whose index spreads
// them over 128 chains, and in one whose single slot holds them all in one chain.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_library.h"
#include "platform/backend.h"
#include "store/volume_lookup.h"

namespace {

constexpr int kMaxMissingTries = 100000;
constexpr std::size_t kLookupStride = 2003;  // prime, so coprime with the count of documents

std::vector<std::string> lookup_names(int slots) {
  std::vector<std::string> names;
  for (int i = 0; i < bench::kLookupDocs; ++i) names.push_back(bench::lookup_name(slots, i));
  return names;
}

// The slot that a special name with a volume prefix falls into: the index hashes
// the name alone.
int slot_of(const std::string& special_name, int slots) {
  const std::string bare = special_name.substr(special_name.find(')') + 1);
  return lumo::name_hash(bare.c_str()) % slots;
}

std::vector<long> chain_lengths(const std::vector<std::string>& names, int slots) {
  std::vector<long> chain(static_cast<std::size_t>(slots), 0);
  for (const std::string& name : names) ++chain[static_cast<std::size_t>(slot_of(name, slots))];
  return chain;
}

// How many records a lookup of each document reads on average: a document k-th in
// its chain costs k records, whatever order the chain is in.
double records_per_lookup(const std::vector<long>& chains, std::size_t documents) {
  double records = 0;
  for (long length : chains) records += static_cast<double>(length) * (length + 1) / 2.0;
  return documents == 0 ? 0.0 : records / static_cast<double>(documents);
}

// The bytes the lookups read from the volume file, per lookup.
void report_reads(benchmark::State& state) {
  const double lookups = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
  state.counters["bytes_read_per_op"] = static_cast<double>(pc::file_read_stats().bytes) / lookups;
}

// The documents of the volume in a stride that visits all of them and spreads even a
// short run over the chains and the places within them, so the time is the average
// over every document whatever the count of iterations.
void BM_FindName(benchmark::State& state) {
  const int slots = static_cast<int>(state.range(0));
  const std::vector<std::string> names = lookup_names(slots);
  std::uint8_t docid[64];
  std::size_t next = 0;
  pc::clear_file_read_stats();
  for (auto _ : state) {
    if (!lumo::find_name(names[next].c_str(), docid)) {
      state.SkipWithError("a document of the lookup volume is not found");
      break;
    }
    benchmark::DoNotOptimize(docid);
    next = (next + kLookupStride) % names.size();
  }
  report_reads(state);
  state.SetItemsProcessed(state.iterations());
  state.counters["records_per_lookup"] =
      records_per_lookup(chain_lengths(names, slots), names.size());
}

// A name the volume does not hold, in the slot with the longest chain: the whole of
// that chain is read, the worst a lookup in that volume can do.
void BM_FindMissingName(benchmark::State& state) {
  const int slots = static_cast<int>(state.range(0));
  const std::vector<long> chains = chain_lengths(lookup_names(slots), slots);
  const auto longest = std::max_element(chains.begin(), chains.end());
  const int slot = static_cast<int>(longest - chains.begin());
  int n = 0;
  std::string name = bench::missing_name(slots, n);
  while (slot_of(name, slots) != slot && n < kMaxMissingTries)
    name = bench::missing_name(slots, ++n);
  if (slot_of(name, slots) != slot) {
    state.SkipWithError("no missing name falls into the slot of the longest chain");
    return;
  }
  std::uint8_t docid[64];
  pc::clear_file_read_stats();
  for (auto _ : state) {
    if (lumo::find_name(name.c_str(), docid)) {
      state.SkipWithError("a name that no volume holds is found");
      break;
    }
    benchmark::DoNotOptimize(docid);
  }
  report_reads(state);
  state.SetItemsProcessed(state.iterations());
  state.counters["records_per_lookup"] = static_cast<double>(*longest);
}

}  // namespace

BENCHMARK(BM_FindName)->ArgName("slots")->Arg(128)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindMissingName)->ArgName("slots")->Arg(128)->Arg(1)->Unit(benchmark::kMicrosecond);
