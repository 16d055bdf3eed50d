// File names for the pages of a web edition: safe in any file system and URL, unique
// even where the file system ignores case, and the same for the same library every time.
#pragma once

#include <set>
#include <string>

namespace lumovol {

// A name's bytes with everything but ASCII letters, digits, "-" and "." written as
// "_XX" (hex), so no name holds a separator, a blank or a byte a URL would need to
// escape. Very long results are shortened and given a hash of the whole name.
std::string safe_name_part(const std::string& bytes);

class PageNames {
 public:
  // Reserves "index.html" and the style sheet.
  PageNames();
  // A file name made of prefix and name, with "~2", "~3"... when one equal to it without
  // regard to case was handed out before.
  std::string take(const std::string& prefix, const std::string& name);
  // Takes exactly this name (the entry page's "index.html" is reserved for it).
  static constexpr const char* ENTRY_PAGE = "index.html";

 private:
  std::set<std::string> taken_;  // folded to lower case
};

}  // namespace lumovol
