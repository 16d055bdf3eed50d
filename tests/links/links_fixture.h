// Fixtures for the links tests: a library of volumes written into a temporary
// directory with a configuration naming them, and the reader's state prepared for
// calling the loader and the link functions directly.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "authoring/volume_writer.h"
#include "platform/scripted/scripted_backend.h"
#include "store/docid.h"
#include "store/text_buffers.h"
#include "support/temp_dir.h"

namespace links_test {

// Writes "lumo.cfg" with entry `entry` and one domain holding these volumes
// (number, file), and these key definitions (key code, document name).
void write_config(const std::string& entry,
                  const std::vector<std::pair<int, std::string>>& volumes,
                  const std::vector<std::pair<int, std::string>>& keydefs = {});

// Builds and writes the library; fails the test on a build error.
void write_library(authoring::Library& library);

// The scripted PC, the configuration "lumo" and the buffer pool, without the rest of
// start-up: enough for load_doc and the link table.
pc::ScriptedBackend& prepare_reader();

// Writes the library and its configuration, and starts the reader on `entry`.
pc::ScriptedBackend& start_library(authoring::Library& library, const std::string& entry,
                                   const std::vector<std::pair<int, std::string>>& volumes,
                                   const std::vector<std::pair<int, std::string>>& keydefs = {},
                                   const std::vector<std::string>& args = {});

// The message line's text, columns 1 to 71 (before "F1-HELP"), without trailing blanks.
std::string message_text(const pc::ScriptedBackend& backend);

// The docid of a document the library placed.
lumo::docid_t docid_of(const authoring::Library& library, const std::string& name,
                       const std::string& volume_file);

// The bytes of the current document's line at position p, up to its LF.
std::string line_at(lumo::textpos p);
// Every line of the current document's text, from its first line.
std::vector<std::string> all_lines();

}  // namespace links_test
