// The reader started on the library in the working directory, and one library search
// typed into it, for the library search's benchmark programs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/scripted/scripted_backend.h"

namespace bench_support {

// Writes the library's configuration, lumo.cfg, here; false when it cannot.
bool write_config(const std::string& text);

// The benchmark's runs: the reader started on the library written here (or the run
// skipped when `written` is false or the reader does not start), then one search for
// `phrase` per run, each of which must find its one hit in `bytes` of text.
void time_searches(benchmark::State& state, bool written, const char* phrase, std::uint64_t bytes);

}  // namespace bench_support
