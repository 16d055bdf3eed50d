// Looking manuals up along the Info search path, and merging the dir files.
#include "manual_lookup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string_view>

#include "compressed_file.h"
#include "info_coding.h"
#include "info_manual.h"
#include "info_markup.h"
#include "lower_case.h"

namespace infoconv {
namespace {

// Order is precedence: add_dir keeps it, and find_manual takes the first directory that has the
// file.
constexpr const char* kStandardDirs[] = {"/usr/local/share/info", "/usr/local/info", "/usr/share/info",
                                         "/usr/info", "/opt/local/share/info"};
// The empty suffix comes first, so an uncompressed file wins over a compressed one beside it.
constexpr const char* kCompressionSuffixes[] = {"", ".gz", ".xz", ".bz2"};
// Tried in this order in each directory; read_directory stops at the first one it can read.
constexpr const char* kDirFiles[] = {"dir", "dir.gz", "dir.xz", "dir.bz2", "dir.info", "localdir"};
// A dir file is small; a larger one is cut there.
constexpr std::size_t kMaxDirBytes = 8u << 20;

// stat follows symbolic links, so a link to a regular file counts, while a dangling link or a
// failed stat gives false.
bool is_regular_file(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_directory(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Repeats are found by exact spelling, so "/usr/info" and "/usr/info/" would both be kept.
void add_dir(std::vector<std::string>& out, const std::string& d) {
  if (d.empty() || !is_directory(d)) return;
  if (std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
}

std::optional<std::string> with_suffixes(const std::string& base) {
  for (const char* s : kCompressionSuffixes)
    if (is_regular_file(base + s)) return base + s;
  return std::nullopt;
}

// The entries of one dir file's menu, with the heading each falls under.
void read_dir_file(const std::string& text, Directory& d) {
  const std::size_t menu = text.find("\n* Menu:");
  if (menu == std::string::npos) return;
  // Dropping the leading newline puts "* Menu:" at offset 0, a line start, which scan_markup needs
  // before it accepts entries.
  const std::string rest = text.substr(menu + 1);
  const NodeMarkup markup = scan_markup(rest);
  std::size_t previous_end = 0;
  std::string section;
  for (const MenuSpot& s : markup.menu) {
    // Headings are the lines at column 0 between the entries that are not entries.
    for (std::size_t p = previous_end; p < s.start;) {
      // The clamp to s.start also covers a find that returns npos, so the line never reaches into
      // the entry.
      const std::size_t eol = std::min(rest.find('\n', p), s.start);
      const std::string_view line(rest.data() + p, eol - p);
      // The last heading before an entry wins, and it stays in force for later entries until
      // another heading replaces it.
      if (!line.empty() && line[0] != ' ' && line[0] != '\t' && !line.starts_with("* ") && p != 0)
        section = normalized_name(std::string(line));
      p = eol == std::string::npos ? s.start : eol + 1;
    }
    // The description runs to the end of the entry's line and on through lines that begin with a
    // blank or tab. With "List\n   files\n\nText" after the target, the empty line stops it, and
    // normalized_name joins the rest to "List files".
    std::size_t desc_end = s.end;
    while (desc_end < rest.size()) {
      const std::size_t eol = rest.find('\n', desc_end);
      if (eol == std::string::npos) {
        desc_end = rest.size();
        break;
      }
      desc_end = eol + 1;
      if (desc_end >= rest.size() || (rest[desc_end] != ' ' && rest[desc_end] != '\t')) break;
    }
    DirEntry e;
    e.label = normalized_name(s.label);
    e.manual = s.target.manual;
    e.node = s.target.node;
    e.description = normalized_name(rest.substr(s.end, desc_end - s.end));
    // Set before the skip below, so that an entry without a manual still moves the next heading
    // search past its text.
    previous_end = desc_end;
    if (e.manual.empty()) continue;
    // `d` is shared by all the dir files, so a title met again in a later file adds to the section
    // already there.
    auto it = std::find_if(d.sections.begin(), d.sections.end(), [&](const DirSection& x) { return x.title == section; });
    if (it == d.sections.end()) {
      d.sections.push_back(DirSection{section, {}});
      // push_back may reallocate the vector, so the iterator is taken anew.
      it = d.sections.end() - 1;
    }
    it->entries.push_back(std::move(e));
  }
}

}  // namespace

std::vector<std::string> info_search_path(const char* infopath) {
  std::vector<std::string> out;
  const auto standard = [&] {
    for (const char* d : kStandardDirs) add_dir(out, d);
  };
  if (infopath == nullptr || *infopath == '\0') {
    standard();
    return out;
  }
  const std::string p(infopath);
  std::size_t from = 0;
  for (;;) {
    const std::size_t colon = p.find(':', from);
    const std::string part = p.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    // A leading, doubled or trailing colon gives an empty part: "/a:" yields "/a", then the
    // standard directories.
    if (part.empty() || part == "PATH") {
      standard();
    } else {
      add_dir(out, part);
    }
    // Tested after the part is handled, so the piece behind the last colon is not lost, even when
    // empty.
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  return out;
}

std::vector<std::string> info_search_path() { return info_search_path(std::getenv("INFOPATH")); }

std::optional<std::string> find_manual(const std::string& name, const std::vector<std::string>& search_path) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos || is_regular_file(name)) {
    if (auto f = with_suffixes(name)) return f;
    if (auto f = with_suffixes(name + ".info")) return f;
    return std::nullopt;
  }
  for (const std::string& dir : search_path) {
    // Both spellings are tried before the next directory, so a lower-case match in an early
    // directory beats an exact one further on.
    for (const std::string& n : {name, lower_case(name)}) {
      if (auto f = with_suffixes(dir + "/" + n + ".info")) return f;
      if (auto f = with_suffixes(dir + "/" + n)) return f;
    }
  }
  return std::nullopt;
}

Directory read_directory(const std::vector<std::string>& search_path) {
  Directory d;
  for (const std::string& dir : search_path) {
    for (const char* f : kDirFiles) {
      const std::string path = dir + "/" + f;
      if (!is_regular_file(path)) continue;
      std::string error;
      std::optional<FileBytes> bytes = read_info_file(path, kMaxDirBytes, &error);
      // An unreadable file is reported and the next name in the same directory is tried; only a
      // successful read ends the loop.
      if (!bytes) {
        d.problems.push_back(path + ": " + error);
        continue;
      }
      // A message may come along with bytes; it is recorded and the bytes are still used.
      if (!error.empty()) d.problems.push_back(path + ": " + error);
      d.dir_files.push_back(path);
      read_dir_file(to_utf8(bytes->bytes, coding_named(declared_coding(bytes->bytes))), d);
      break;  // dir and dir.gz of one directory are the same file
    }
  }
  // Each manual and node once, where first seen.
  std::set<std::pair<std::string, std::string>> seen;
  // The key holds the label too, so two labels for one node both stay. Node and label are already
  // normalized and hold no newline, so joining them with one cannot confuse two pairs.
  for (DirSection& s : d.sections) {
    std::vector<DirEntry> kept;
    for (DirEntry& e : s.entries)
      if (seen.emplace(lower_case(e.manual), lower_case(e.node) + "\n" + lower_case(e.label)).second) kept.push_back(std::move(e));
    s.entries = std::move(kept);
  }
  // Sections are created only along with an entry, so those empty here lost all their entries as
  // repeats.
  d.sections.erase(std::remove_if(d.sections.begin(), d.sections.end(), [](const DirSection& s) { return s.entries.empty(); }),
                   d.sections.end());
  return d;
}

std::vector<std::string> directory_manuals(const Directory& directory, const std::vector<std::string>& search_path,
                                           std::vector<std::string>* missing) {
  std::vector<std::string> out;
  std::set<std::string> seen_names, seen_paths;
  for (const DirSection& s : directory.sections) {
    for (const DirEntry& e : s.entries) {
      // Each name is looked up once, ignoring case, so a missing manual is also reported once.
      if (!seen_names.insert(lower_case(e.manual)).second) continue;
      std::optional<std::string> path = find_manual(e.manual, search_path);
      if (!path) {
        if (missing) missing->push_back(e.manual);
        continue;
      }
      // Different names can reach one file: "find" and "find.info" may both give find.info.gz.
      if (seen_paths.insert(*path).second) out.push_back(*path);
    }
  }
  return out;
}

namespace {

// The first installed entry whose label is `name` (case ignored), or only begins with it.
std::optional<ManualPlace> entry_named(const Directory& directory, const std::string& lower_name, bool prefix,
                                       const std::vector<std::string>& search_path) {
  for (const DirSection& s : directory.sections) {
    for (const DirEntry& e : s.entries) {
      const std::string label = lower_case(e.label);
      // rfind from position 0 can match only at the start, which makes it a prefix test.
      if (prefix ? label.rfind(lower_name, 0) != 0 : label != lower_name) continue;
      std::optional<std::string> file = find_manual(e.manual, search_path);
      // The search goes on, so a later entry with the same label can still answer.
      if (!file) continue;
      return ManualPlace{*file, lower_case(e.node) == "top" ? "" : e.node};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ManualPlace> look_up_manual(const std::string& name, const std::vector<std::string>& search_path) {
  if (name.empty()) return std::nullopt;
  const bool path = name.find('/') != std::string::npos;
  // For a path the directory stays empty, so both entry_named calls find nothing and only
  // find_manual can answer.
  const Directory directory = path ? Directory{} : read_directory(search_path);
  const std::string lower_name = lower_case(name);
  if (auto entry = entry_named(directory, lower_name, false, search_path)) return entry;
  if (auto file = find_manual(name, search_path)) return ManualPlace{*file, ""};
  // Prefixes come last, so "core" reaches an entry "Coreutils" only when no label equals it and no
  // manual file has that name.
  return entry_named(directory, lower_name, true, search_path);
}

}  // namespace infoconv
