// lumovol check of a configuration: what the reader meets at start-up and when a key
// definition is used, found before the reader stops on it.
#pragma once

#include "config_volumes.h"
#include "diagnostics.h"
#include "volume_shelf.h"

namespace lumovol {

// Checks the configuration as the reader reads it: its syntax (the error where the
// reader would stop, and lines it would read otherwise than meant), every configured
// volume file present and readable (found as the reader finds it, in any letter case,
// in the configuration's directory), the entry document and the document or plain
// file of every key definition. The volumes read are kept on the shelf.
void check_configuration(const LoadedConfig& loaded, VolumeShelf& shelf, Diagnostics& diag);

// Checks the bar lines of a bar index file (its first byte '|'): each names a plain
// file that exists, the name taken as the reader takes it (bar_index.h). Problems name
// the file and the bar line's line.
void check_bar_index(const std::string& path, const std::string& dir, Diagnostics& diag);

// Warns of a plain file the library names that is UTF-8 text (the reader shows its
// bytes in the PC character set), at the first line that shows otherwise than written.
void check_plain_file(const std::string& path, Diagnostics& diag);

}  // namespace lumovol
