// Libraries, their configuration and the reader started on them (see library_fixture.h).
#include "support/library_fixture.h"

#include <gtest/gtest.h>

#include <array>

#include "screen/color_table.h"

#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace testing_support {

// Writes the configuration, volumes and colours the reader starts on, and reads its painted screen
// back as text. The names lumo.cfg, colors.vyt and test.vol are relative, so the caller must
// already be in its temporary directory. config_text builds what write_config stores, and
// start_library writes all the files before start_reader runs, because start-up reads them. The
// screen functions only query the backend.
std::string config_text(const std::string& entry, const ConfigVolumes& volumes,
                        const KeyDefinitions& keydefs) {
  std::string text = "Config\nentry " + entry + "\n";
  // Without key definitions the whole keydefs block is left out, not written empty.
  if (!keydefs.empty()) {
    text += "keydefs\n";
    for (const KeyDefinition& k : keydefs) text += std::to_string(k.code) + " " + k.document + "\n";
    text += "endkeydefs\n";
  }
  text += "domain main\nentry " + entry + "\nvolumes\n";
  for (const ConfigVolume& v : volumes) text += std::to_string(v.number) + " " + v.file + "\n";
  text += "endvolumes\nenddomain\nendconfig\n";
  return text;
}

void write_config(const std::string& entry, const ConfigVolumes& volumes,
                  const KeyDefinitions& keydefs) {
  write_file("lumo.cfg", config_text(entry, volumes, keydefs));
}

void write_library(authoring::Library& library) {
  std::string error;
  // A failed ASSERT_TRUE returns from this function only, which is why it returns void; a caller's
  // next statement still runs.
  ASSERT_TRUE(library.write(&error)) << error;
}

void write_one_volume(const std::string& entry, const VolumeFill& fill,
                      const KeyDefinitions& keydefs) {
  authoring::Library library;
  fill(library.volume("test.vol", 1));
  write_library(library);
  write_config(entry, {{1, "test.vol"}}, keydefs);
}

void add_lines(authoring::Document& doc, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) doc.line(line);
}

std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> out;
  // Both ends count: "L", 1, 3 gives L1, L2, L3, and first > last gives an empty list.
  for (int n = first; n <= last; ++n) out.push_back(prefix + std::to_string(n));
  return out;
}

void write_scenario_colors() {
  std::array<std::uint16_t, lumo::COLOR_WORDS> words = lumo::builtin_colors;
  words[lumo::ATTR_MAIN] = MAIN_ATTR;
  words[lumo::ATTR_HIGHLIGHT] = HIGHLIGHT_ATTR;
  words[lumo::ATTR_SELECT] = SELECT_ATTR;
  std::string bytes;
  for (std::uint16_t word : words) {
    // Low byte first: SELECT_ATTR, held as 0x004F, is written as 4F 00.
    bytes += static_cast<char>(word & 0xFF);
    bytes += static_cast<char>(word >> 8);
  }
  write_file("colors.vyt", bytes);
}

pc::ScriptedBackend& start_library(authoring::Library& library, const std::string& entry,
                                   const ConfigVolumes& volumes, const KeyDefinitions& keydefs,
                                   const std::vector<std::string>& args, const char* edition) {
  write_library(library);
  write_config(entry, volumes, keydefs);
  write_scenario_colors();
  return start_reader(args, edition);
}

std::string message_text(const pc::ScriptedBackend& pc) {
  std::string text = pc.row_text(24).substr(1, 71);
  // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
  // empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string window_picture(const pc::ScriptedBackend& pc) {
  std::string picture;
  for (int row = 0; row < 24; ++row) picture += pc.row_trimmed(row) + " | " + pc.attr_row(row) + "\n";
  return picture;
}

std::string select_runs(const pc::ScriptedBackend& pc, int row) {
  std::string out;
  int col = 0;
  while (col < 80) {
    if (pc.attr(row, col) != SELECT_ATTR) {
      ++col;
      continue;
    }
    const int first = col;
    while (col < 80 && pc.attr(row, col) == SELECT_ATTR) ++col;
    if (!out.empty()) out += ' ';
    // col now stands one past the run: cells 10 to 14 leave it at 15 and give "10-14", a single
    // cell gives "10-10", and a run up to the right edge ends in 79.
    out += std::to_string(first) + "-" + std::to_string(col - 1);
  }
  return out;
}

std::vector<int> selected_rows(const pc::ScriptedBackend& pc) {
  std::vector<int> out;
  for (int row = 0; row < 24; ++row)
    if (!select_runs(pc, row).empty()) out.push_back(row);
  return out;
}

}  // namespace testing_support
