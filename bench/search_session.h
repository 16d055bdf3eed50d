// The reader started on the library in the working directory, and one library search
// typed into it, for the library search's benchmark programs.
#pragma once

#include "platform/scripted/scripted_backend.h"

namespace bench_support {

// The reader on the scripted PC, or null (with the reason on standard error).
pc::ScriptedBackend* start_reader_here();

// Shift-F7 with `phrase` typed and Enter: the search and its results shown.
void search_once(pc::ScriptedBackend& pc, const char* phrase);

}  // namespace bench_support
