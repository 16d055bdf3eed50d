// Fixtures for the navigation tests: titled documents and readings of the screen.
// Libraries are written and the reader started with support/library_fixture.h.
#pragma once

#include <cstdint>
#include <string>

#include "authoring/volume_writer.h"
#include "platform/scripted/scripted_backend.h"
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

// The first row below the title row that shows a cell in the cursor-select colour
// (a selected link or choice line), or -1.
inline int selected_row(const pc::ScriptedBackend& pc, std::uint8_t select_attr = 0x70) {
  for (int row = 1; row < 24; ++row)
    for (int col = 0; col < 80; ++col)
      if (pc.attr(row, col) == select_attr) return row;
  return -1;
}

}  // namespace nav_test
