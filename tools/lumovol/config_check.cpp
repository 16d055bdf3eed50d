// Checking a configuration the way the reader uses it: the volumes it opens, the
// entry document it starts on, and the targets of its key definitions, looked up with
// the reader's rules for document names.
#include "config_check.h"

#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "bar_index.h"
#include "document_text.h"
#include "file_bytes.h"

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

class ConfigChecker {
 public:
  ConfigChecker(const LoadedConfig& loaded, VolumeShelf& shelf, Diagnostics& diag)
      : loaded_(loaded), config_(loaded.config), shelf_(shelf), diag_(diag) {}

  void run() {
    if (config_.error) error(config_.error->line, config_.error->text);
    for (const auto& w : config_.warnings) diag_.warning(loaded_.path, w.line, w.text);
    // What was read before a syntax error is very likely not what was meant (after a
    // misspelt end every line is a key definition): checking it would only bury the
    // one error that matters under others that follow from it.
    if (config_.error) return;
    check_volumes();
    check_entry();
    for (const auto& k : config_.keys) check_key(k);
    for (const auto& d : config_.domains)
      for (const auto& k : d.keys) check_key(k);
  }

 private:
  void error(int line, const std::string& text) { diag_.error(loaded_.path, line, text); }

  void check_volumes() {
    std::set<std::string> seen;
    for (const auto& v : config_.search_order()) {
      const std::string what = "volume " + std::to_string(v.number);
      if (v.file.empty()) {
        error(v.line, what + " has no file name");
        continue;
      }
      const std::string path = library_path(loaded_.dir, v.file);
      if (!seen.insert(path).second) continue;
      if (!readable_file(path)) {
        error(v.line, what + ": no readable file '" + v.file + "' in " + loaded_.dir +
                          " (the reader stops when it looks a document up there)");
        continue;
      }
      shelf_.get(path, diag_);
    }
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

  void check_key(const ConfigKey& k) {
    const std::string what = "key " + std::to_string(k.key);
    if (!k.doc.empty() && k.doc[0] == '@') {
      const std::string path = library_path(loaded_.dir, k.doc.substr(1));
      if (!readable_file(path)) return error(k.line, what + " opens the file '" + k.doc.substr(1) + "', which is not there");
      check_bar_index(path, loaded_.dir, diag_);
      return;
    }
    switch (find_name(k.doc)) {
      case Lookup::found: return;
      case Lookup::bad_name: return error(k.line, bad_name(k.doc));
      case Lookup::not_found:
        return error(k.line, what + " names document '" + k.doc +
                                 "', which no configured volume holds (the key does nothing)");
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

void check_bar_index(const std::string& path, const std::string& dir, Diagnostics& diag) {
  const std::string bytes = read_file_bytes(path).value_or("");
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
      diag.error(path, line, "bar line names the file '" + *name + "', which is not there");
  }
}

}  // namespace lumovol
