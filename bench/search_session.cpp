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

}  // namespace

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

void search_once(pc::ScriptedBackend& pc, const char* phrase) {
  for (const char* c = phrase; *c; ++c) pc.press(static_cast<unsigned char>(*c));
  pc.press(lumo::KEY_ENTER);
  lumo::library_search_cmd();
}

}  // namespace bench_support
