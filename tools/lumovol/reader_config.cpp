// Reads a configuration file the way the reader does: text-mode lines (CR dropped,
// Ctrl-Z ends the file) in pieces of at most 127 characters, trailing blanks removed,
// empty lines skipped; keywords matched case-insensitively as prefixes; numbers that
// wrap at 16 bits; tokens up to a blank or in double quotes.
#include "reader_config.h"

#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "key_names.h"
#include "platform/dos_names.h"
#include "platform/library_names.h"

namespace lumovol {
namespace {

constexpr std::size_t kPieceChars = 127;
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kCtrlZ = 0x1A;

// The file's bytes as a text-mode stream hands them over.
std::string text_mode(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    if (c == kCtrlZ) break;
    if (c != '\r') text += c;
  }
  return text;
}

bool has_prefix_ci(const std::string& text, std::size_t at, const char* prefix) {
  for (std::size_t k = 0; prefix[k]; ++k)
    if (at + k >= text.size() ||
        std::tolower(static_cast<unsigned char>(text[at + k])) != std::tolower(static_cast<unsigned char>(prefix[k])))
      return false;
  return true;
}

class Scanner {
 public:
  explicit Scanner(std::string text) : text_(std::move(text)) {}

  // The next line that is not empty, as the reader's cfget takes it; false at the end.
  bool next_line() {
    for (;;) {
      if (pos_ >= text_.size()) return false;
      line_number_ = physical_line_;
      std::size_t end = pos_;
      while (end < text_.size() && end - pos_ < kPieceChars) {
        if (text_[end++] == '\n') {
          ++physical_line_;
          break;
        }
      }
      std::string piece = text_.substr(pos_, end - pos_);
      pos_ = end;
      piece = piece.substr(0, std::strlen(piece.c_str()));
      while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) piece.pop_back();
      while (!piece.empty() && piece.back() == ' ') piece.pop_back();
      if (piece.empty()) continue;
      line_ = piece;
      at_ = 0;
      return true;
    }
  }

  bool match(const char* keyword) {
    std::size_t at = skip_spaces(at_);
    if (!has_prefix_ci(line_, at, keyword)) return false;
    at_ = at + std::strlen(keyword);
    return true;
  }

  bool starts_with_digit() const {
    std::size_t at = skip_spaces(at_);
    return at < line_.size() && std::isdigit(static_cast<unsigned char>(line_[at]));
  }

  std::uint16_t number() {
    at_ = skip_spaces(at_);
    std::uint16_t value = 0;
    while (at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9')
      value = static_cast<std::uint16_t>(value * 10 + (line_[at_++] - '0'));
    return value;
  }

  std::string token() {
    at_ = skip_spaces(at_);
    char end = ' ';
    if (at_ < line_.size() && line_[at_] == '"') {
      end = '"';
      ++at_;
    }
    std::string t;
    while (at_ < line_.size() && line_[at_] != end) t += line_[at_++];
    if (at_ < line_.size()) ++at_;
    return t;
  }

  std::string rest() const { return line_.substr(at_); }
  const std::string& whole_line() const { return line_; }
  int line_number() const { return line_number_; }
  int last_line() const { return physical_line_ > 1 && text_.back() == '\n' ? physical_line_ - 1 : physical_line_; }

 private:
  std::size_t skip_spaces(std::size_t at) const {
    while (at < line_.size() && line_[at] == ' ') ++at;
    return at;
  }

  std::string text_;
  std::size_t pos_ = 0;
  int physical_line_ = 1;
  int line_number_ = 0;
  std::string line_;
  std::size_t at_ = 0;
};

// The grammar, step by step as the reader's loader takes it. Each step returns false
// once the reader would have stopped; the stop is recorded in the result.
class ConfigParser {
 public:
  ConfigParser(const std::string& bytes, ReaderConfig& out) : in_(text_mode(bytes)), out_(out) {}

  void run() {
    if (!get("Config") || !expect("Config")) return;
    out_.title = title(in_.rest());
    if (!get("entry") || !expect("entry")) return;
    out_.entry_line = in_.line_number();
    out_.entry = in_.token();
    if (!optional_keydefs(out_.keys, "domain' or 'endconfig")) return;
    while (!in_.match("endconfig"))
      if (!domain()) return;
  }

 private:
  // The reader's cfget, with what the line after it was to hold and the block the
  // end of the file would leave open.
  bool get(const std::string& wanted, const std::string& open_block = "", int opened_at = 0) {
    if (in_.next_line()) return true;
    std::string text = "unexpected end of file: expected '" + wanted + "'";
    if (!open_block.empty())
      text += " (the " + open_block + " opened at line " + std::to_string(opened_at) + " is not closed)";
    out_.error = ConfigRemark{in_.last_line(), text};
    return false;
  }

  bool expect(const char* keyword) {
    if (in_.match(keyword)) return true;
    std::string text = "expected '" + std::string(keyword) + "', found '" + in_.rest() + "'";
    text += hint_for(keyword);
    out_.error = ConfigRemark{in_.line_number(), text};
    return false;
  }

  std::string hint_for(const char* keyword) {
    const std::string found = in_.rest();
    if (in_.line_number() == 1 && found.rfind(kByteOrderMark, 0) == 0)
      return ": the file begins with a UTF-8 byte-order mark (bytes EF BB BF), which the reader reads as "
             "text; save the configuration without it";
    if (found.find_first_not_of(' ') != std::string::npos && found[found.find_first_not_of(' ')] == '#')
      return ": a configuration has no comment lines";
    if (std::strcmp(keyword, "domain") == 0 && (in_.match("volumes") || in_.match("keydefs")))
      return ": volumes (and keydefs after the first entry) belong inside 'domain NAME' ... 'enddomain'";
    if (std::strcmp(keyword, "domain") == 0) return " (or 'endconfig' to end the configuration)";
    if (std::strcmp(keyword, "volumes") == 0) return " (or 'enddomain' to end the domain)";
    return "";
  }

  // "keydefs" ... "endkeydefs" when the next line opens it; the line after the block
  // (or that same line) is current afterwards.
  bool optional_keydefs(std::vector<ConfigKey>& keys, const std::string& after) {
    if (!get("keydefs' or '" + after)) return false;
    if (!in_.match("keydefs")) return true;
    const int opened = in_.line_number();
    bool warned = false;
    for (;;) {
      if (!get("endkeydefs", "keydefs block", opened)) return false;
      if (in_.match("endkeydefs")) return get(after);
      ConfigKey k;
      if (!in_.starts_with_digit()) {
        // A key written by its name is a slip of its own on each line; otherwise one
        // warning a block, since after a misspelt end every line reads as a definition.
        if (const std::string named = key_by_name(); !named.empty()) {
          warn(named);
          k.key_by_name = true;
        } else if (!std::exchange(warned, true)) {
          warn("'" + in_.whole_line() + "' is read as a key definition of key 0 (a misspelt 'endkeydefs'?)");
        }
      }
      k.line = in_.line_number();
      k.key = in_.number();
      k.doc = in_.token();
      keys.push_back(k);
    }
  }

  bool domain() {
    if (!expect("domain")) return false;
    ConfigDomain d;
    d.line = in_.line_number();
    d.name = in_.token();
    if (!get("entry") || !expect("entry")) return false;
    d.entry_line = in_.line_number();
    d.entry = in_.token();
    out_.domains.push_back(d);
    ConfigDomain& current = out_.domains.back();
    if (!optional_keydefs(current.keys, "volumes")) return false;
    while (!in_.match("enddomain")) {
      if (!expect("volumes")) return false;
      const int opened = in_.line_number();
      bool warned = false;
      for (;;) {
        if (!get("endvolumes", "volumes block", opened)) return false;
        if (in_.match("endvolumes")) break;
        if (!in_.starts_with_digit() && !std::exchange(warned, true))
          warn("'" + in_.whole_line() + "' is read as volume 0 in file '" + first_token() + "' (a misspelt 'endvolumes'?)");
        ConfigVolumeLine v;
        v.line = in_.line_number();
        v.number = in_.number();
        v.file = in_.token();
        current.volumes.push_back(v);
      }
      if (!get("volumes' or 'enddomain", "domain", current.line)) return false;
    }
    return get("domain' or 'endconfig");
  }

  static std::string title(const std::string& rest) {
    const std::size_t start = rest.find_first_not_of(" :");
    return start == std::string::npos ? "" : rest.substr(start);
  }

  // The warning for a key definition that names its key ("F2 @files.idx") where the
  // reader reads a decimal key code; empty when the line does not begin with a key name.
  std::string key_by_name() {
    Scanner copy = in_;
    const std::string key = copy.token();
    const std::string target = copy.token();
    const std::optional<std::uint16_t> code = key_code_of(key);
    if (target.empty() || !code) return "";
    return "'" + in_.whole_line() + "' is read as a key definition of key 0: a key definition begins with the "
           "key's decimal code, not its name (write '" + std::to_string(*code) + " " + target + "')";
  }

  std::string first_token() {
    Scanner copy = in_;
    copy.number();
    return copy.token();
  }

  void warn(const std::string& text) { out_.warnings.push_back({in_.line_number(), text}); }

  Scanner in_;
  ReaderConfig& out_;
};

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
  std::vector<ConfigVolumeLine> order;
  for (const auto& d : domains)
    for (const auto& v : d.volumes) order.insert(order.begin(), v);
  return order;
}

const ConfigDomain* ReaderConfig::domain_of(std::uint16_t volume) const {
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
  return !configured_file.empty() && (volume_file.empty() || configured_file == volume_file);
}

std::optional<DocumentName> parse_document_name(const std::string& full) {
  const std::size_t at = full.find_first_not_of('*');
  DocumentName parsed;
  parsed.name = at == std::string::npos ? "" : full.substr(at);
  if (!parsed.name.empty() && parsed.name[0] == '(') {
    const std::size_t close = parsed.name.find(')', 1);
    if (close == std::string::npos || close - 1 > kMaxVolumeName) return std::nullopt;
    parsed.volume_file = parsed.name.substr(1, close - 1);
    parsed.name = parsed.name.substr(close + 1);
  }
  return parsed;
}

ReaderConfig read_reader_config(const std::string& bytes) {
  ReaderConfig config;
  ConfigParser(bytes, config).run();
  return config;
}

std::optional<std::string> find_config_file(const std::string& name) {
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
