// Document sources: the plain-text format authors write and lumovol compiles.
//
//   @volume FILE [NUMBER] [slots=N]   the documents that follow go into FILE
//   @doc NAME [plain|menu|index|list] starts a document
//   @link LABEL TARGET                a letter label (one or two letters or digits)
//   @key KEY TARGET                   a key link: a name lumokeys shows, a character, #315
//   @ref TARGET shown text            a reference line (a choice line of an index)
//   @# anything                       a comment
//   @@text                            a text line that begins with "@"
//   every other line                  text of the current document
//
// TARGET is a document name, "(FILE)name" for a document of another volume, or
// ":exit" / ":previous" for the two function links, or "#VOLUME:OFFSET" for the record
// at that offset of that volume number, as stored (what lumovol source writes for a
// target outside the configured volumes). Names holding blanks are quoted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace lumovol {

struct Place {
  std::string file;
  int line = 0;
};

struct SourceTarget {
  std::string name;
  std::string volume_file;  // empty: resolved by the search order of the build
  int function = 0;         // 1 exit, 2 previous document
  bool numeric = false;     // "#VOLUME:OFFSET": stored as given, not looked up
  std::uint16_t volume = 0;
  std::uint32_t offset = 0;
};

struct SourceLink {
  Place where;
  bool is_key = false;
  std::string label;
  std::uint16_t key_code = 0;
  SourceTarget target;
};

struct SourceLine {
  Place where;
  std::string bytes;  // code page 437; for a reference line, the shown text
  bool is_reference = false;
  SourceTarget target;
};

struct SourceDoc {
  Place where;
  std::string name;
  char kind = 'P';
  std::string volume_file;
  std::vector<SourceLink> links;
  std::vector<SourceLine> lines;
};

struct SourceVolume {
  Place where;
  std::string file;
  int number = -1;  // -1: taken from the configuration
  int slots = 0;    // 0: chosen from the number of documents
};

struct Sources {
  std::vector<SourceVolume> volumes;
  std::vector<SourceDoc> docs;
  // Documents whose @doc line, or whose volume's @volume line, was refused: that one error
  // stands for them, and a link to one is not reported again as an unknown target.
  std::vector<std::string> refused_docs;
};

// Parses one source file's contents into `out`. Documents before any "@volume" go
// into default_volume (the -o option); without one that is an error.
// The shown text of an index or list entry (kind 'I' or 'L'), moved right to where the
// reader needs it: the line's RS takes column 0, the selection bar starts at column 2
// and an index's letter jump reads column 4. More blanks indent an entry further;
// other kinds keep the text as written.
std::string laid_out_entry(char kind, const std::string& shown);

void parse_source(const std::string& file, const std::string& contents,
                  const std::string& default_volume, Sources& out, Diagnostics& diag);

}  // namespace lumovol
