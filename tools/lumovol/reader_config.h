// A reader configuration read by the reader's own grammar (rules/config_grammar.h), from
// the same lines, stopping where the reader would stop, with line-numbered remarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumovol {

struct ConfigKey {
  int line = 0;
  std::uint16_t key = 0;
  std::string doc;
  bool key_by_name = false;  // the line names its key ("F2 @x"): read as key 0, already warned of
};

struct ConfigVolumeLine {
  int line = 0;
  std::uint16_t number = 0;
  std::string file;
};

struct ConfigDomain {
  int line = 0;
  std::string name;
  int entry_line = 0;
  std::string entry;
  std::vector<ConfigKey> keys;
  std::vector<ConfigVolumeLine> volumes;
};

// A line-numbered remark about the file.
struct ConfigRemark {
  int line = 0;
  std::string text;
};

struct ReaderConfig {
  std::string title;  // what follows "Config" (and any ':') on the first line
  int entry_line = 0;
  std::string entry;
  std::vector<ConfigKey> keys;
  std::vector<ConfigDomain> domains;  // in file order
  // The reader stops with a fatal error here (a syntax error or the end of the file
  // where a line is expected); what was read before it is kept.
  std::optional<ConfigRemark> error;
  // Lines the reader accepts but very likely not as the author meant.
  std::vector<ConfigRemark> warnings;

  // Every configured volume in the order the reader searches them by name: the last
  // one in the file first.
  std::vector<ConfigVolumeLine> search_order() const;

  // The domain of the volume the reader finds under `volume` (the last line that
  // configures that number); null when no line does.
  const ConfigDomain* domain_of(std::uint16_t volume) const;

  // The definition the reader uses for `key` in a document of volume `volume`: the
  // domain's own, else the configuration's, the last line first in each. Null when
  // the key has none.
  const ConfigKey* key_definition(std::uint16_t volume, std::uint16_t key) const;
};

// A document name as the reader's find_name reads it (an entry, a key definition):
// leading '*' marks skipped, then an optional "(file)" naming the one volume file to
// search, then the document's name. A name starting with '@' (a plain file) is the
// caller's to take apart first.
// The longest volume file name a "(file)name" may give.
inline constexpr std::size_t kMaxVolumeName = 63;

struct DocumentName {
  std::string volume_file;  // as configured, to the letter; empty: every volume
  std::string name;

  // Whether the search for this name looks in a volume configured with this file name.
  bool searches(const std::string& configured_file) const;
};

// Nothing for a "(" without its ")" or a volume file name over 63 characters: the
// reader stops on such a name.
std::optional<DocumentName> parse_document_name(const std::string& full);

// Reads the bytes of a configuration file as the reader does.
ReaderConfig read_reader_config(const std::string& bytes);

// The file the reader opens for the configuration name it is given: NAME.cfg, else
// NAME, each found case-insensitively with '\' or '/' between directories. Nothing
// when neither opens.
std::optional<std::string> find_config_file(const std::string& name);

// The host path of a file named in a configuration or library (a volume, a plain
// file), found case-insensitively like the reader, relative to `dir`.
std::string library_path(const std::string& dir, const std::string& name);

}  // namespace lumovol
