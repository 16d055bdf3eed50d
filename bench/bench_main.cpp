// The benchmarks' entry: the library is written into a temporary directory and the
// reader started over it once, then every benchmark runs in this one process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <string>

#include "bench_library.h"
#include "large_files.h"
#include "memory_use.h"
#include "platform/backend.h"
#include "platform/scripted/scripted_backend.h"
#include "support/temp_dir.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  try {
    testing_support::TempDir dir;
    std::string error;
    if (!bench::set_up_reader(&error)) {
      std::fprintf(stderr, "bench_reader: %s\n", error.c_str());
      return 1;
    }
    for (int mebibytes : {5, 200}) {
      if (!bench::write_large_file(mebibytes, &error)) {
        std::fprintf(stderr, "bench_reader: %s\n", error.c_str());
        return 1;
      }
    }
    bench::note_private_kib_at_start();
    benchmark::RunSpecifiedBenchmarks();
  } catch (const pc::ProcessExit& e) {
    std::fprintf(stderr, "bench_reader: the reader ended with status %d: %s\n", e.status,
                 pc::stderr_transcript().c_str());
    return 1;
  } catch (const pc::ScriptEnd&) {  // a fatal message waits for a key
    std::fprintf(stderr, "bench_reader: the reader failed: %s\n", pc::stderr_transcript().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_reader: %s\n", e.what());
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
