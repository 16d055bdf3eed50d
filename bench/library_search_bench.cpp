// The library search (Shift-F7) over 100 MiB of volumes: each run types the phrase,
// scans every document and opens the results, which must hold the one hit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "authoring/volume_writer.h"
#include "platform/scripted/scripted_backend.h"
#include "search_session.h"
#include "support/temp_dir.h"

namespace {

constexpr int kVolumes = 4;
constexpr int kDocsPerVolume = 100;
constexpr int kLinesPerDoc = 4096;  // of 64 bytes: 256 KiB a document, 100 MiB in all
constexpr const char* kNeedle = "needle";

// Text lines of 63 bytes and a line feed; the needle only in the very last document.
bool write_big_library(std::uint64_t* bytes) {
  authoring::Library library;
  std::string config = "Config for the library search\nentry doc-1-0\ndomain bench\nentry doc-1-0\nvolumes\n";
  std::string line(63, ' ');
  for (int v = 1; v <= kVolumes; ++v) {
    const std::string file = "big" + std::to_string(v) + ".vol";
    authoring::Volume& volume = library.volume(file, static_cast<std::uint16_t>(v), 128);
    for (int d = 0; d < kDocsPerVolume; ++d) {
      authoring::Document& doc =
          volume.add("doc-" + std::to_string(v) + "-" + std::to_string(d), 'P');
      doc.line("[Document " + std::to_string(d) + " of volume " + std::to_string(v) + "]");
      for (int l = 0; l < kLinesPerDoc; ++l) {
        std::snprintf(line.data(), line.size() + 1, "line %06d of a long text that never says the word %-8d", l, d);
        doc.line(line);
      }
      if (v == kVolumes && d == kDocsPerVolume - 1) doc.line("and here at last the needle");
      *bytes += static_cast<std::uint64_t>(kLinesPerDoc) * 64;
    }
    config += std::to_string(v) + " " + file + "\n";
  }
  config += "endvolumes\nenddomain\nendconfig\n";
  std::string error;
  if (!library.write(&error)) return false;
  return bench_support::write_config(config);
}

void BM_LibrarySearch100MiB(benchmark::State& state) {
  testing_support::TempDir dir;
  std::uint64_t bytes = 0;
  const bool written = write_big_library(&bytes);
  bench_support::time_searches(state, written, kNeedle, bytes);
}

}  // namespace

BENCHMARK(BM_LibrarySearch100MiB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
