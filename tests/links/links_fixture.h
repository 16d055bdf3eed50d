// Fixtures for the links tests: the reader's state prepared for calling the loader and
// the link functions directly, and readings of the current document. Libraries and
// their configuration are written with support/library_fixture.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/volume_writer.h"
#include "platform/scripted/scripted_backend.h"
#include "store/docid.h"
#include "store/text_buffers.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

namespace links_test {

// The scripted PC, the configuration "lumo" and the buffer pool, without the rest of
// start-up: enough for load_doc and the link table.
pc::ScriptedBackend& prepare_reader();

// The docid of a document the library placed.
lumo::docid_t docid_of(const authoring::Library& library, const std::string& name,
                       const std::string& volume_file);

// The bytes of the current document's line at position p, up to its LF.
std::string line_at(lumo::textpos p);
// Every line of the current document's text, from its first line.
std::vector<std::string> all_lines();

// A link entry with these two key bytes as stored, pointing at `target`.
authoring::Link raw_key_link(std::uint8_t b1, std::uint8_t b2, const std::string& target);

}  // namespace links_test
