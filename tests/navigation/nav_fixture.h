// Fixtures for the navigation tests: a library of volumes written into the current
// (temporary) directory with the configuration that lists them, the reader started on
// it, and readings of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/volume_writer.h"
#include "platform/scripted/scripted_backend.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace nav_test {

struct VolumeFile {
  std::string file;
  std::uint16_t number;
};

// lumo.cfg with one domain holding the volumes; `entry` names the first document.
inline void write_config(const std::string& entry, const std::vector<VolumeFile>& volumes) {
  std::string text = "Config\nentry " + entry + "\ndomain books\nentry " + entry + "\nvolumes\n";
  for (const VolumeFile& v : volumes) text += std::to_string(v.number) + " " + v.file + "\n";
  text += "endvolumes\nenddomain\nendconfig\n";
  testing_support::write_file("lumo.cfg", text);
}

// Writes the library and its configuration and starts the reader on `entry`.
inline pc::ScriptedBackend& start_on(authoring::Library& library, const std::string& entry,
                                     const std::vector<VolumeFile>& volumes) {
  std::string error;
  EXPECT_TRUE(library.write(&error)) << error;
  write_config(entry, volumes);
  return testing_support::start_reader();
}

// A document whose first line is the title "[<title>]"; on the screen row 0 then reads
// " <title>".
inline authoring::Document& titled(authoring::Volume& volume, const std::string& name,
                                   char kind, const std::string& title) {
  return volume.add(name, kind).line("[" + title + "]");
}

inline std::string shown_title(const pc::ScriptedBackend& pc) { return pc.row_trimmed(0); }

// The message on the message line: columns 1 to 71, without trailing blanks.
inline std::string message_text(const pc::ScriptedBackend& pc) {
  std::string text = pc.row_text(24).substr(1, 71);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The document window, rows 0-23, as text and attributes: what "the same view" means.
inline std::string window_picture(const pc::ScriptedBackend& pc) {
  std::string picture;
  for (int row = 0; row < 24; ++row)
    picture += pc.row_trimmed(row) + " | " + pc.attr_row(row) + "\n";
  return picture;
}

// The first row below the title row that shows a cell in the cursor-select colour
// (a selected link or choice line), or -1.
inline int selected_row(const pc::ScriptedBackend& pc, std::uint8_t select_attr = 0x70) {
  for (int row = 1; row < 24; ++row)
    for (int col = 0; col < 80; ++col)
      if (pc.attr(row, col) == select_attr) return row;
  return -1;
}

}  // namespace nav_test
