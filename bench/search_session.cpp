// The reader started for a library search benchmark, and one search typed into it.
#include "search_session.h"

#include <cstdio>

#include "commands/library_search.h"
#include "frame/startup.h"
#include "platform/pc.h"
#include "screen/keys.h"

namespace bench_support {

namespace {

char prog[] = "lumo";
char* reader_argv[] = {prog, nullptr};

// The reader on the scripted PC, or null (with the reason on standard error).
pc::ScriptedBackend* start_reader_here() {
  pc::ScriptedBackend* pc = &pc::ScriptedBackend::install();
  try {
    lumo::startup_sequence(1, reader_argv, "LUMO");
  } catch (...) {
    std::fprintf(stderr, "the reader did not start: %s\n", pc::stderr_transcript().c_str());
    return nullptr;
  }
  return pc;
}

// Shift-F7 with `phrase` typed and Enter: the search and its results shown.
void search_once(pc::ScriptedBackend& pc, const char* phrase) {
  for (const char* c = phrase; *c; ++c) pc.press(static_cast<unsigned char>(*c));
  pc.press(lumo::KEY_ENTER);
  lumo::library_search_cmd();
}

}  // namespace

bool write_config(const std::string& text) {
  std::FILE* f = std::fopen("lumo.cfg", "w");
  if (!f) return false;
  std::fputs(text.c_str(), f);
  return std::fclose(f) == 0;
}

void time_searches(benchmark::State& state, bool written, const char* phrase, std::uint64_t bytes) {
  pc::ScriptedBackend* pc = written ? start_reader_here() : nullptr;
  if (pc == nullptr) {
    state.SkipWithError("the library cannot be written or opened");
    return;
  }
  for (auto _ : state) {
    search_once(*pc, phrase);
    if (pc->row_trimmed(1) != " 1 hit in 1 document.") {
      state.SkipWithError("the search does not find its one hit");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

}  // namespace bench_support
