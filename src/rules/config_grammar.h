// The configuration's grammar: its lines scanned for keywords (case-blind prefixes),
// numbers (unsigned, wrapping at 16 bits) and tokens (to a blank, or in double quotes),
// and the file read into a model, stopping at the first line the grammar cannot take.
//
//   Config ...            entry NAME  [startline N]  [keydefs  KEY NAME ...  endkeydefs]
//   { domain NAME  entry NAME  [keydefs ... endkeydefs]  { volumes  NUMBER FILE ...  endvolumes }
//     enddomain }
//   endconfig
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rules {

// Whether text begins with prefix, ASCII letters compared without regard to case.
bool starts_with_ci(const char* text, const char* prefix);

// The scanner, on a NUL-terminated line at *p. Blanks before an item are skipped.
// The keyword's end when the line continues with it at *p, or nullptr.
const char* after_keyword(const char* p, const char* keyword);
std::uint16_t read_number(const char** p);
std::string read_token(const char** p);

// The length of a line read from a text file without its line end and trailing blanks.
std::size_t trimmed_length(const char* line, std::size_t n);

// One line of the file that is not empty, already trimmed, and its line number in the
// file. At the end of the file the source returns false and gives, in `number`, the
// line the end is reported at.
struct config_line {
  int number = 0;
  std::string text;
};
using config_line_source = std::function<bool(config_line*)>;

struct config_key {
  int line = 0;
  std::uint16_t key = 0;
  std::string doc;
  std::string whole_line;       // as read, for remarks about it
  bool begins_with_number = false;
};

struct config_volume {
  int line = 0;
  std::uint16_t number = 0;
  std::string file;
  std::string whole_line;
  bool begins_with_number = false;
  int block_line = 0;  // the line of the "volumes" that opened its block
};

struct config_domain {
  int line = 0;
  std::string name;
  int entry_line = 0;
  std::string entry;
  int keydefs_line = 0;  // 0: no keydefs block
  std::vector<config_key> keys;
  std::vector<config_volume> volumes;
};

// Where the grammar stopped: a line without the keyword it needs next, or the end of the
// file where a line is needed.
struct config_problem {
  enum kind_t { EXPECTED_KEYWORD, ENDS_EARLY } kind = EXPECTED_KEYWORD;
  int line = 0;
  std::string keyword;     // EXPECTED_KEYWORD: the keyword needed
  std::string found;       // EXPECTED_KEYWORD: the line from where the keyword was looked for
  std::string wanted;      // ENDS_EARLY: what the next line was to hold ("endkeydefs", ...)
  std::string open_block;  // ENDS_EARLY: the block left open ("keydefs block"), or empty
  int opened_at = 0;       // ENDS_EARLY: the line that opened it
};

struct config_model {
  std::string after_config;  // the first line after its "Config"
  int entry_line = 0;
  std::string entry;
  // The line the entry opens at, as a link's landing line, from a "startline N" line
  // right after the entry line; 0 for its start (no such line, or no number on it).
  std::uint32_t entry_landing = 0;
  int keydefs_line = 0;  // 0: no keydefs block
  std::vector<config_key> keys;
  std::vector<config_domain> domains;  // in file order; a domain stopped in is kept
  std::optional<config_problem> problem;
};

// Reads the configuration from its lines, as far as the grammar takes them.
config_model read_configuration(const config_line_source& next_line);

}  // namespace rules
