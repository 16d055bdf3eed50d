// DOS file names on the host file system: '\' as a separator and case-insensitive
// matching of each path component.
#pragma once

#include <string>

namespace pc::detail {

// The host path a DOS name refers to. Each component that does not exist exactly is
// matched case-insensitively against its directory; a last component that matches
// nothing is kept as written, so the result also names a file to be created.
// Empty for an empty name.
std::string resolve_dos_name(const char* name);

// Whether the PC's file system could hold a file of this name, asked before a file is
// created: no control character anywhere in it, and in the last component (the file the
// program would make) none of the reserved characters " * ? < > | + = ; , [ ] nor a
// colon other than a drive's ("A:NAME"). Directories above it are the host's own and
// keep whatever names they have; '\' and '/' both separate components.
bool creatable_dos_name(const char* name);

// Opens a host path with these open(2) flags for a DOS file: without waiting in the
// open (a named pipe with nobody at its other end), and never a directory. The host
// descriptor, or -1.
int open_host_path(const std::string& path, int flags);

}  // namespace pc::detail
