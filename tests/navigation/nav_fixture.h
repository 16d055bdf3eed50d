// Fixtures for the navigation tests: titled documents and readings of the screen.
// Libraries are written and the reader started with support/library_fixture.h.
#pragma once

#include <string>

#include "authoring/volume_writer.h"
#include "platform/scripted/scripted_backend.h"
#include "support/fatal_expectation.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace nav_test {

// A document whose first line is the title "[<title>]"; on the screen row 0 then reads
// " <title>".
inline authoring::Document& titled(authoring::Volume& volume, const std::string& name,
                                   char kind, const std::string& title) {
  return volume.add(name, kind).line("[" + title + "]");
}

inline std::string shown_title(const pc::ScriptedBackend& pc) { return pc.row_trimmed(0); }

}  // namespace nav_test
