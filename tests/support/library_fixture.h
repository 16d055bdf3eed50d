// A library of volumes written into the current (temporary) directory with the
// configuration that lists them, the reader started on it in the scenario colours, and
// the message line and the selection read back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "authoring/volume_writer.h"
#include "platform/scripted/scripted_backend.h"

namespace testing_support {

// A volume as the configuration lists it: its number and its file.
struct ConfigVolume {
  int number;
  std::string file;
};

// A configuration-wide key definition: the key code and the document it opens
// ("@notes.txt" names a plain file).
struct KeyDefinition {
  int code;
  std::string document;
};

using ConfigVolumes = std::vector<ConfigVolume>;
using KeyDefinitions = std::vector<KeyDefinition>;

// The text of a configuration whose entry document is `entry`, with these key
// definitions and one domain holding these volumes.
std::string config_text(const std::string& entry, const ConfigVolumes& volumes,
                        const KeyDefinitions& keydefs = {});

// Writes config_text(...) as "lumo.cfg", the configuration the reader opens by default.
void write_config(const std::string& entry, const ConfigVolumes& volumes,
                  const KeyDefinitions& keydefs = {});

// Builds and writes the library; fails the test on a build error.
void write_library(authoring::Library& library);

// Fills the one volume of a library: "test.vol", number 1.
using VolumeFill = std::function<void(authoring::Volume&)>;

// Writes a library of one volume filled by `fill`, and "lumo.cfg" opening `entry` with
// these key definitions.
void write_one_volume(const std::string& entry, const VolumeFill& fill,
                      const KeyDefinitions& keydefs = {});

// Adds each text as one line of the document.
void add_lines(authoring::Document& doc, const std::vector<std::string>& lines);
// "<prefix><n>" for n = first..last.
std::vector<std::string> numbered(const std::string& prefix, int first, int last);

// The colours a scenario runs with. The built-in table paints a selection in the
// highlight colour; here the two differ, so that a selected link or hit cannot be
// mistaken for bracketed text or a title bar.
inline constexpr std::uint8_t MAIN_ATTR = 0x07;
inline constexpr std::uint8_t HIGHLIGHT_ATTR = 0x70;
inline constexpr std::uint8_t SELECT_ATTR = 0x4F;

// Writes the colours file the reader loads at start-up ("colors.vyt") with the built-in
// colours, the select colour replaced by SELECT_ATTR.
void write_scenario_colors();

// Writes the library, "lumo.cfg" and the scenario colours, and starts the reader on
// `entry` with this command line (see start_reader).
pc::ScriptedBackend& start_library(authoring::Library& library, const std::string& entry,
                                   const ConfigVolumes& volumes,
                                   const KeyDefinitions& keydefs = {},
                                   const std::vector<std::string>& args = {},
                                   const char* edition = "LUMO");

// The message line's text, columns 1 to 71 (before "F1-HELP"), without trailing blanks.
std::string message_text(const pc::ScriptedBackend& pc);

// The document window, rows 0-23, as text and attributes, one row a line: two equal
// pictures mean the same view.
std::string window_picture(const pc::ScriptedBackend& pc);

// The columns of window row `row` painted in SELECT_ATTR, as "first-last" runs
// separated by blanks ("" when none).
std::string select_runs(const pc::ScriptedBackend& pc, int row);
// The window rows (0-23) that carry any cell in SELECT_ATTR.
std::vector<int> selected_rows(const pc::ScriptedBackend& pc);

}  // namespace testing_support
