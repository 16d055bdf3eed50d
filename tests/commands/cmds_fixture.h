// Fixtures for the command tests: a one-volume library with its configuration, written
// into the current (temporary) directory, and the reader started on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/volume_writer.h"
#include "platform/scripted/scripted_backend.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace cmds_test {

// lumo.cfg with one domain holding volume 1 "lib.vol", whose document `entry` opens
// first; `keydefs` are key definition lines ("315 @notes.txt") for every domain.
inline void write_config(const std::string& entry, const std::string& keydefs = "") {
  const std::string keys = keydefs.empty() ? "" : "keydefs\n" + keydefs + "endkeydefs\n";
  testing_support::write_file(
      "lumo.cfg", "Config\nentry " + entry + "\n" + keys + "domain books\nentry " + entry +
                      "\nvolumes\n1 lib.vol\nendvolumes\nenddomain\nendconfig\n");
}

// Writes lib.vol with one plain document "doc" holding `lines` (each ended by LF) and
// the configuration that opens it.
inline void write_document(const std::vector<std::string>& lines) {
  authoring::Library library;
  authoring::Document& doc = library.volume("lib.vol", 1).add("doc", 'P');
  for (const std::string& line : lines) doc.line(line);
  std::string error;
  ASSERT_TRUE(library.write(&error)) << error;
  write_config("doc");
}

// The lines of a printout or a saved file, split at CR LF; a text that does not end
// with CR LF gets its rest as a last element.
inline std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

// The message on the message line: columns 1 to 71, without trailing blanks.
inline std::string message_text(const pc::ScriptedBackend& pc) {
  std::string text = pc.row_text(24).substr(1, 71);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace cmds_test
