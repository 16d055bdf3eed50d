// Reads a configuration file the way the reader does: text-mode lines (CR dropped,
// Ctrl-Z ends the file) in pieces of at most 127 characters, trailing blanks removed,
// empty lines skipped, read by the reader's grammar (rules/config_grammar.h); then
// what the grammar read is said for an author, with remarks on lines it takes
// otherwise than they were likely meant.
#include "reader_config.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <utility>

#include "key_names.h"
#include "platform/dos_names.h"
#include "platform/library_names.h"
#include "rules/config_grammar.h"
#include "rules/text_codes.h"

namespace lumovol {
namespace {

constexpr std::size_t kPieceChars = 127;
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The file's bytes as a text-mode stream hands them over.
std::string text_mode(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    if (static_cast<std::uint8_t>(c) == rules::CTRL_Z) break;
    if (c != '\r') text += c;
  }
  return text;
}

// The lines of the text as the reader's text-mode reads hand them over: pieces of at
// most 127 characters, each cut at a NUL, trimmed, empty ones skipped.
class LineCutter {
 public:
  explicit LineCutter(std::string text) : text_(std::move(text)) {}

  bool next(rules::config_line* line) {
    for (;;) {
      if (pos_ >= text_.size()) {
        line->number = last_line();
        return false;
      }
      line->number = physical_line_;
      std::size_t end = pos_;
      while (end < text_.size() && end - pos_ < kPieceChars) {
        if (text_[end++] == '\n') {
          ++physical_line_;
          break;
        }
      }
      const char* piece = text_.c_str() + pos_;
      const std::size_t length = std::min(end - pos_, std::strlen(piece));
      pos_ = end;
      const std::size_t trimmed = rules::trimmed_length(piece, length);
      if (trimmed == 0) continue;
      line->text.assign(piece, trimmed);
      return true;
    }
  }

 private:
  int last_line() const { return physical_line_ > 1 && text_.back() == '\n' ? physical_line_ - 1 : physical_line_; }

  std::string text_;
  std::size_t pos_ = 0;
  int physical_line_ = 1;
};

// What follows "Config" (and any ':') on the first line.
std::string title(const std::string& rest) {
  const std::size_t start = rest.find_first_not_of(" :");
  return start == std::string::npos ? "" : rest.substr(start);
}

bool begins_with(const std::string& found, const char* keyword) {
  return rules::after_keyword(found.c_str(), keyword) != nullptr;
}

std::string hint_for(const rules::config_problem& p) {
  const std::string& found = p.found;
  if (p.line == 1 && found.rfind(kByteOrderMark, 0) == 0)
    return ": the file begins with a UTF-8 byte-order mark (bytes EF BB BF), which the reader reads as "
           "text; save the configuration without it";
  if (found.find_first_not_of(' ') != std::string::npos && found[found.find_first_not_of(' ')] == '#')
    return ": a configuration has no comment lines";
  if (p.keyword == "domain" && (begins_with(found, "volumes") || begins_with(found, "keydefs")))
    return ": volumes (and keydefs after the first entry) belong inside 'domain NAME' ... 'enddomain'";
  if (p.keyword == "domain") return " (or 'endconfig' to end the configuration)";
  if (p.keyword == "volumes") return " (or 'enddomain' to end the domain)";
  return "";
}

// Where the reader stops, said for the author.
ConfigRemark stop_remark(const rules::config_problem& p) {
  if (p.kind == rules::config_problem::ENDS_EARLY) {
    std::string text = "unexpected end of file: expected '" + p.wanted + "'";
    if (!p.open_block.empty())
      text += " (the " + p.open_block + " opened at line " + std::to_string(p.opened_at) + " is not closed)";
    return {p.line, text};
  }
  return {p.line, "expected '" + p.keyword + "', found '" + p.found + "'" + hint_for(p)};
}

// The warning for a key definition that names its key ("F2 @files.idx") where the
// reader reads a decimal key code; empty when the line does not begin with a key name.
std::string key_by_name(const std::string& line) {
  const char* at = line.c_str();
  const std::string key = rules::read_token(&at);
  const std::string target = rules::read_token(&at);
  const std::optional<std::uint16_t> code = key_code_of(key);
  if (target.empty() || !code) return "";
  return "'" + line + "' is read as a key definition of key 0: a key definition begins with the "
         "key's decimal code, not its name (write '" + std::to_string(*code) + " " + target + "')";
}

// The key definitions of one keydefs block, with the remarks on lines that do not begin
// with a key code: a key written by its name is a slip of its own on each line;
// otherwise one warning a block, since after a misspelt end every line reads as a
// definition.
std::vector<ConfigKey> keys_of(const std::vector<rules::config_key>& read, std::vector<ConfigRemark>& warnings) {
  std::vector<ConfigKey> keys;
  bool warned = false;
  for (const rules::config_key& r : read) {
    ConfigKey k;
    if (!r.begins_with_number) {
      if (const std::string named = key_by_name(r.whole_line); !named.empty()) {
        warnings.push_back({r.line, named});
        k.key_by_name = true;
      } else if (!std::exchange(warned, true)) {
        warnings.push_back({r.line, "'" + r.whole_line + "' is read as a key definition of key 0 (a misspelt 'endkeydefs'?)"});
      }
    }
    k.line = r.line;
    k.key = r.key;
    k.doc = r.doc;
    keys.push_back(k);
  }
  return keys;
}

ConfigDomain domain_of_read(const rules::config_domain& read, std::vector<ConfigRemark>& warnings) {
  ConfigDomain d;
  d.line = read.line;
  d.name = read.name;
  d.entry_line = read.entry_line;
  d.entry = read.entry;
  d.keys = keys_of(read.keys, warnings);
  int warned_block = 0;  // one warning a volumes block
  for (const rules::config_volume& r : read.volumes) {
    if (!r.begins_with_number && warned_block != r.block_line) {
      warned_block = r.block_line;
      warnings.push_back({r.line, "'" + r.whole_line + "' is read as volume 0 in file '" + r.file + "' (a misspelt 'endvolumes'?)"});
    }
    d.volumes.push_back({r.line, r.number, r.file});
  }
  return d;
}

// The last definition of `key` in a list kept in file order, as the reader (which
// puts each new definition first) finds it.
const ConfigKey* last_definition(const std::vector<ConfigKey>& keys, std::uint16_t key) {
  for (auto k = keys.rbegin(); k != keys.rend(); ++k)
    if (k->key == key) return &*k;
  return nullptr;
}

bool is_regular_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<ConfigVolumeLine> ReaderConfig::search_order() const {
  // Each volume goes in at the front: 1 and 2 in one domain and 3 in the next come out as 3, 2, 1.
  std::vector<ConfigVolumeLine> order;
  for (const auto& d : domains)
    for (const auto& v : d.volumes) order.insert(order.begin(), v);
  return order;
}

const ConfigDomain* ReaderConfig::domain_of(std::uint16_t volume) const {
  // Only the domains need going through backwards: whichever line matches inside one, the answer
  // is the same domain.
  for (auto d = domains.rbegin(); d != domains.rend(); ++d)
    for (const auto& v : d->volumes)
      if (v.number == volume) return &*d;
  return nullptr;
}

const ConfigKey* ReaderConfig::key_definition(std::uint16_t volume, std::uint16_t key) const {
  if (const ConfigDomain* d = domain_of(volume))
    if (const ConfigKey* k = last_definition(d->keys, key)) return k;
  return last_definition(keys, key);
}

bool DocumentName::searches(const std::string& configured_file) const {
  // A volume line without a file name is never searched, not even for a name open to every volume.
  return !configured_file.empty() && (volume_file.empty() || configured_file == volume_file);
}

std::optional<DocumentName> parse_document_name(const std::string& full) {
  const std::size_t at = full.find_first_not_of('*');
  DocumentName parsed;
  parsed.name = at == std::string::npos ? "" : full.substr(at);
  if (!parsed.name.empty() && parsed.name[0] == '(') {
    const std::size_t close = parsed.name.find(')', 1);
    // close - 1 is the length between the parentheses, so 63 characters pass and 64 do not. "()"
    // passes with an empty file name, which means every volume.
    if (close == std::string::npos || close - 1 > kMaxVolumeName) return std::nullopt;
    parsed.volume_file = parsed.name.substr(1, close - 1);
    parsed.name = parsed.name.substr(close + 1);
  }
  return parsed;
}

ReaderConfig read_reader_config(const std::string& bytes) {
  LineCutter lines(text_mode(bytes));
  const rules::config_model read = rules::read_configuration([&lines](rules::config_line* l) { return lines.next(l); });
  ReaderConfig config;
  config.title = title(read.after_config);
  config.entry_line = read.entry_line;
  config.entry = read.entry;
  config.keys = keys_of(read.keys, config.warnings);
  for (const rules::config_domain& d : read.domains) config.domains.push_back(domain_of_read(d, config.warnings));
  if (read.problem) config.error = stop_remark(*read.problem);
  return config;
}

std::optional<std::string> find_config_file(const std::string& name) {
  // For "lumo.cfg" the first try is "lumo.cfg.cfg", then the name as given. A candidate that
  // exists but cannot be opened is passed over too.
  for (const std::string& candidate : {name + ".cfg", name}) {
    const std::string path = pc::detail::resolve_dos_name(candidate.c_str());
    if (!path.empty() && is_regular_file(path) && std::ifstream(path)) return path;
  }
  return std::nullopt;
}

std::string library_path(const std::string& dir, const std::string& name) {
  if (name.empty()) return name;
  return pc::detail::resolve_dos_name(pc::library_file_name(dir, name).c_str());
}

}  // namespace lumovol
