// A library of volumes written into the current (temporary) directory with the
// configuration that lists them, the reader started on it, and the message line read.
#pragma once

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

// Writes the library and "lumo.cfg", and starts the reader on `entry` with this command
// line (see start_reader).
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

}  // namespace testing_support
