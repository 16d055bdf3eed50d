// Checking a configuration the way the reader uses it: the volumes it opens, the
// entry document it starts on, and the targets of its key definitions, looked up with
// the reader's rules for document names.
#include "config_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "bar_index.h"
#include "document_text.h"
#include "file_bytes.h"
#include "text_encoding.h"

namespace lumovol {
namespace {

// The longest entry name that fits the reader's 64-byte first-document name ("**",
// the name, its NUL).
constexpr std::size_t kMaxEntryName = 61;

bool readable_file(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && std::ifstream(path).good();
}

enum class Lookup { found, not_found, bad_name };

// A name as a message shows it: a tab, which the reader keeps in a name (only a blank
// ends one), as \t, and other control bytes in hex, so that none passes for a blank.
std::string shown_name(const std::string& name) {
  std::string shown;
  for (unsigned char c : name) {
    if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

std::string tab_hint(const std::string& name) {
  return name.find('\t') == std::string::npos ? ""
                                              : "; the tab is part of the name: separate the fields with blanks";
}

// The first line holding a character of more than one byte, when the whole text is
// UTF-8: a file written in UTF-8, whose bytes the reader shows as code page 437.
std::optional<int> first_utf8_line(const std::string& bytes) {
  std::optional<int> first;
  int line = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\n') ++line;
    if (c < 0x80) continue;
    const std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return std::nullopt;
    if (!first) first = line;
    i += length - 1;
  }
  return first;
}

// The UTF-8 warning for a plain file's bytes.
void warn_of_utf8_text(const std::string& path, const std::string& bytes, Diagnostics& diag) {
  const std::optional<int> line = first_utf8_line(bytes);
  if (!line) return;
  const std::vector<std::string> lines = text_lines(bytes);
  const std::string& text = static_cast<std::size_t>(*line) <= lines.size() ? lines[*line - 1] : bytes;
  const bool mark = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
  diag.warning(path, *line,
               std::string(mark ? "the file begins with a UTF-8 byte-order mark: it " : "the file ") +
                   "is UTF-8 text, which the reader shows byte for byte in the PC character set ('" +
                   cp437_to_utf8(text.substr(0, 40)) + "'); keep the UTF-8 text under another name and "
                   "convert it: lumovol text NAME.utf8 " + std::filesystem::path(path).filename().string());
}

// The bar lines of a plain file's bytes, when it is a bar index file.
void check_bar_lines(const std::string& path, const std::string& bytes, const std::string& dir, Diagnostics& diag) {
  if (!is_bar_index_file(bytes)) return;
  const std::vector<std::string> lines = text_lines(plain_file_text(bytes));
  // The text starts on the file's second line: the first is the bar index file's mark.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = bar_target(lines, i);
    if (!name) continue;
    const int line = static_cast<int>(i) + 2;
    if (name->empty())
      diag.error(path, line, "bar line names no file");
    else if (!readable_file(library_path(dir, *name)))
      diag.error(path, line, "bar line names the file '" + shown_name(*name) + "', which is not there");
    else
      check_plain_file(library_path(dir, *name), diag);
  }
}

class ConfigChecker {
 public:
  ConfigChecker(const LoadedConfig& loaded, VolumeShelf& shelf, Diagnostics& diag)
      : loaded_(loaded), config_(loaded.config), shelf_(shelf), diag_(diag) {}

  void run() {
    auto warn = [this](const ConfigRemark& w) { diag_.warning(loaded_.path, w.line, w.text); };
    // What was read before a syntax error is very likely not what was meant (after a
    // misspelt end every line is a key definition): checking it would only bury the
    // one error that matters under others that follow from it.
    if (config_.error) {
      error(config_.error->line, config_.error->text);
      for (const auto& w : config_.warnings) warn(w);
      return;
    }
    // Each check at its line, run in the order of the lines, so that the problems come
    // in the order of the file (those of a file a key opens right after that key's).
    std::vector<std::pair<int, std::function<void()>>> checks;
    for (const auto& w : config_.warnings) checks.emplace_back(w.line, [warn, &w] { warn(w); });
    for (const ConfigVolumeLine* v : volume_lines_to_check()) checks.emplace_back(v->line, [this, v] { check_volume(*v); });
    checks.emplace_back(config_.entry_line, [this] { check_entry(); });
    for (const auto& d : config_.domains) checks.emplace_back(d.entry_line, [this, &d] { check_domain_entry(d); });
    for (const auto& k : config_.keys) checks.emplace_back(k.line, [this, &k] { check_key(k); });
    for (const auto& d : config_.domains)
      for (const auto& k : d.keys) checks.emplace_back(k.line, [this, &k] { check_key(k); });
    std::stable_sort(checks.begin(), checks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& check : checks) check.second();
  }

 private:
  void error(int line, const std::string& text) { diag_.error(loaded_.path, line, text); }

  // The volume lines to check, each file once: the line the reader finds it by, as it
  // searches the last line first.
  std::vector<const ConfigVolumeLine*> volume_lines_to_check() const {
    std::vector<const ConfigVolumeLine*> in_file_order, kept;
    for (const auto& d : config_.domains)
      for (const auto& v : d.volumes) in_file_order.push_back(&v);
    std::set<std::string> seen;
    for (auto v = in_file_order.rbegin(); v != in_file_order.rend(); ++v)
      if ((*v)->file.empty() || seen.insert(library_path(loaded_.dir, (*v)->file)).second) kept.push_back(*v);
    return kept;
  }

  void check_volume(const ConfigVolumeLine& v) {
    const std::string what = "volume " + std::to_string(v.number);
    if (v.file.empty()) return error(v.line, what + " has no file name");
    const std::string path = library_path(loaded_.dir, v.file);
    if (!readable_file(path))
      return error(v.line, what + ": no readable file '" + shown_name(v.file) + "' in " + loaded_.dir +
                               " (the reader stops when it looks a document up there)" + tab_hint(v.file));
    shelf_.get(path, diag_);
  }

  void check_entry() {
    const std::string& entry = config_.entry;
    if (entry.size() > kMaxEntryName) {
      error(config_.entry_line, "entry document name '" + entry + "' is longer than " +
                                    std::to_string(kMaxEntryName) + " characters");
      return;
    }
    switch (find_name(entry)) {
      case Lookup::found: return;
      case Lookup::bad_name: return error(config_.entry_line, bad_name(entry));
      case Lookup::not_found:
        return error(config_.entry_line, "entry document '" + entry +
                                             "' is in no configured volume (the reader cannot start)");
    }
  }

  // No command opens a domain's entry document, so the reader never meets one that is
  // not there; the author very likely meant one of the library's documents.
  void check_domain_entry(const ConfigDomain& d) {
    if (d.entry.empty() || d.entry.size() > kMaxEntryName) return;
    if (find_name(d.entry) == Lookup::not_found)
      diag_.warning(loaded_.path, d.entry_line,
                    "domain '" + shown_name(d.name) + "': entry document '" + shown_name(d.entry) +
                        "' is in no configured volume (name a document of the domain's volumes)");
  }

  void check_key(const ConfigKey& k) {
    if (k.key_by_name) return;  // its one warning says what the line holds
    const std::string what = "key " + std::to_string(k.key);
    if (!k.doc.empty() && k.doc[0] == '@') {
      const std::string path = library_path(loaded_.dir, k.doc.substr(1));
      if (!readable_file(path))
        return error(k.line, what + " opens the file '" + shown_name(k.doc.substr(1)) + "', which is not there" +
                                 tab_hint(k.doc));
      const std::string bytes = read_file_bytes(path).value_or("");
      warn_of_utf8_text(path, bytes, diag_);
      check_bar_lines(path, bytes, loaded_.dir, diag_);
      return;
    }
    switch (find_name(k.doc)) {
      case Lookup::found: return;
      case Lookup::bad_name: return error(k.line, bad_name(k.doc));
      case Lookup::not_found:
        return error(k.line, what + " names document '" + shown_name(k.doc) +
                                 "', which no configured volume holds (the key does nothing)" + tab_hint(k.doc));
    }
  }

  static std::string bad_name(const std::string& name) {
    return "document name '" + name + "' has no ')' closing its volume file name, or one over " +
           std::to_string(kMaxVolumeName) + " characters (the reader stops on it)";
  }

  // A document name as the reader resolves it: '*' marks skipped, an optional
  // "(file)" naming the volume exactly as configured, then the volumes in the order
  // the reader searches them.
  Lookup find_name(const std::string& full) {
    const auto parsed = parse_document_name(full);
    if (!parsed) return Lookup::bad_name;
    for (const auto& v : config_.search_order()) {
      if (!parsed->searches(v.file)) continue;
      // A volume that cannot be read is reported on its own; the search goes on past
      // it so that a name no volume holds is still told.
      const std::string path = library_path(loaded_.dir, v.file);
      const VolumeImage* image = readable_file(path) ? shelf_.get(path, diag_) : nullptr;
      if (image && image->find(parsed->name)) return Lookup::found;
    }
    return Lookup::not_found;
  }

  const LoadedConfig& loaded_;
  const ReaderConfig& config_;
  VolumeShelf& shelf_;
  Diagnostics& diag_;
};

}  // namespace

void check_configuration(const LoadedConfig& loaded, VolumeShelf& shelf, Diagnostics& diag) {
  ConfigChecker(loaded, shelf, diag).run();
}

void check_plain_file(const std::string& path, Diagnostics& diag) {
  warn_of_utf8_text(path, read_file_bytes(path).value_or(""), diag);
}

void check_bar_index(const std::string& path, const std::string& dir, Diagnostics& diag) {
  check_bar_lines(path, read_file_bytes(path).value_or(""), dir, diag);
}

}  // namespace lumovol
