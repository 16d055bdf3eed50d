// A manual's declared coding ("coding: utf-8" in its Local Variables) and the way from
// its bytes to UTF-8, so that everything after reading works on one form.
#pragma once

#include <string>
#include <string_view>

namespace infoconv {

enum class Coding { utf8, latin1, latin9, undeclared };

// The coding named by a Local Variables block (case-insensitive; "utf-8", "utf8",
// "iso-8859-1", "latin-1", "iso-8859-15", "latin-9"...); `undeclared` for any other.
Coding coding_named(const std::string& name);

// The bytes as UTF-8. A byte that does not fit the declared UTF-8 (or an undeclared
// file that is not UTF-8) is read as ISO-8859-1, so that no manual fails for a byte.
std::string to_utf8(std::string_view bytes, Coding coding);

// The coding named in the Local Variables block of a main file's end; empty if none.
std::string declared_coding(const std::string& main_bytes);

}  // namespace infoconv
