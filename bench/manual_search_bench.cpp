// The library search (Shift-F7) over a library shaped like a converted Info manual: a
// volume of 250 nodes of about 4 KiB and a small volume of menus, the phrase in the
// last node only. Each run types the phrase, scans every document and opens the
// results, which must hold the one hit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "authoring/volume_writer.h"
#include "platform/scripted/scripted_backend.h"
#include "search_session.h"
#include "support/temp_dir.h"

namespace {

constexpr int kNodes = 250;
constexpr int kLinesPerNode = 64;  // of about 64 bytes: 4 KiB a node, 1 MiB in all
constexpr int kMenus = 30;
constexpr const char* kPhrase = "Numerical";

void add_node_text(authoring::Document& doc, int node) {
  std::string line(63, ' ');
  for (int l = 0; l < kLinesPerNode; ++l) {
    std::snprintf(line.data(), line.size() + 1, "   node %04d line %02d: a sentence of a manual about its tools", node, l);
    doc.line(line);
  }
}

bool write_manual_library(std::uint64_t* bytes) {
  authoring::Library library;
  authoring::Volume& manual = library.volume("manual.vol", 1, 128);
  for (int n = 0; n < kNodes; ++n) {
    authoring::Document& doc = manual.add("node-" + std::to_string(n), 'P');
    doc.line("[Node " + std::to_string(n) + "]");
    add_node_text(doc, n);
    if (n == kNodes - 1) doc.line("   Numerical sort keys come last.");
    *bytes += static_cast<std::uint64_t>(kLinesPerNode) * 64;
  }
  authoring::Volume& menus = library.volume("menus.vol", 2, 128);
  for (int m = 0; m < kMenus; ++m) {
    authoring::Document& doc = menus.add("menu-" + std::to_string(m), 'M');
    doc.line("[Menu " + std::to_string(m) + "]");
    for (int e = 0; e < 10; ++e) {
      const std::string label(1, static_cast<char>('A' + e));
      doc.label(label, "node-" + std::to_string(m * 8 + e)).line("<" + label + "> an entry of the menu");
    }
  }
  std::string error;
  if (!library.write(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return bench_support::write_config(
      "Config for the manual search\nentry node-0\ndomain bench\nentry node-0\nvolumes\n"
      "1 manual.vol\n2 menus.vol\nendvolumes\nenddomain\nendconfig\n");
}

void BM_LibrarySearchManual(benchmark::State& state) {
  testing_support::TempDir dir;
  std::uint64_t bytes = 0;
  const bool written = write_manual_library(&bytes);
  bench_support::time_searches(state, written, kPhrase, bytes);
}

}  // namespace

// A fixed count of runs: the reader starts once in the program, on the first run's library.
BENCHMARK(BM_LibrarySearchManual)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK_MAIN();
