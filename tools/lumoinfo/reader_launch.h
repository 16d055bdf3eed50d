// Handing a converted library to the reader: a configuration whose entry is the wanted
// document, and the real lumo started on it.
#pragma once

#include <cstddef>
#include <string>

namespace lumoinfo {

// The lumo program beside this one, else the first on PATH; empty when there is none.
std::string find_reader(const std::string& own_path);

// The configuration base name (for lumo's command line) of `library`'s lumo.cfg with its
// entry replaced by `document` opened at `line` (1 or 0: its start; an anchor's line
// otherwise), written into the library's folder once; empty and *error when the
// document cannot be an entry (too long, or a name a configuration cannot quote) or
// the file cannot be written.
std::string entry_configuration(const std::string& library, const std::string& document,
                                std::size_t line, std::string* error);

// The configuration text: `config` with its entry line replaced, followed by a
// startline line when there is a line to land on.
std::string with_entry(const std::string& config, const std::string& document, std::size_t at_line = 0);

// Changes into `folder` and replaces this process with the reader on the configuration
// (a name relative to the folder). Returns only on failure, with *error.
void exec_reader(const std::string& reader, const std::string& folder,
                 const std::string& configuration, std::string* error);

}  // namespace lumoinfo
