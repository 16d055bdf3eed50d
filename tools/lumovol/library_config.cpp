// Reads a reader configuration line by line in the order of its grammar: Config,
// entry, key definitions, then domains with their entry, keys and volume blocks.
#include "library_config.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace lumovol {
namespace {

// The reader reads at most 127 characters of a line; the rest comes back as a line.
constexpr std::size_t MAX_LINE = 127;

// A piece of the file as the grammar sees it. Pieces cut from one long line share its number, so
// reports point at the real line.
struct Line {
  std::string text;
  int number = 0;
};

// Splits the file into the non-blank lines the parser works on. A line of 300 characters becomes
// pieces of 127, 127 and 46, each stripped of blanks at its end; a piece with nothing left is
// dropped.
std::vector<Line> config_lines(std::istream& in) {
  std::vector<Line> lines;
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    raw.erase(std::remove(raw.begin(), raw.end(), '\r'), raw.end());
    // The byte 0x1A ends the text as in DOS files. What stands before it on the line still counts,
    // and nothing after it is read.
    if (auto z = raw.find('\x1A'); z != std::string::npos) {
      raw.erase(z);
      lines.push_back({raw, number});
      break;
    }
    for (std::size_t at = 0; at < raw.size() || at == 0; at += MAX_LINE) {
      std::string part = raw.substr(at, MAX_LINE);
      while (!part.empty() && part.back() == ' ') part.pop_back();
      if (!part.empty()) lines.push_back({part, number});
      if (raw.empty()) break;
    }
  }
  return lines;
}

// A cursor over the lines. Call next() before the first match: it moves to a line and puts the
// position at its start, and the other methods read on from there without ever crossing into the
// following line.
class Scanner {
 public:
  explicit Scanner(std::vector<Line> lines) : lines_(std::move(lines)) {}

  bool next() {
    if (index_ >= lines_.size()) return false;
    current_ = lines_[index_++];
    at_ = 0;
    return true;
  }
  int line_number() const { return current_.number; }

  // Moves the position only on success, so a caller can try one keyword after another on the same
  // line. Keywords must be given in lower case. No word end is required: "entry" also matches the
  // start of "entryway".
  bool match(const char* keyword) {
    std::size_t p = skip_spaces(at_);
    for (std::size_t k = 0; keyword[k]; ++k, ++p)
      if (p >= current_.text.size() ||
          std::tolower(static_cast<unsigned char>(current_.text[p])) != keyword[k])
        return false;
    at_ = p;
    return true;
  }

  // Keeps the low 16 bits at each digit, so 65541 reads as 5. Without a digit the result is 0 and
  // the position stays in front of whatever stands there.
  std::uint16_t number() {
    at_ = skip_spaces(at_);
    unsigned value = 0;
    while (at_ < current_.text.size() && std::isdigit(static_cast<unsigned char>(current_.text[at_])))
      value = (value * 10 + static_cast<unsigned>(current_.text[at_++] - '0')) & 0xFFFF;
    return static_cast<std::uint16_t>(value);
  }

  // A quoted token may contain blanks; if its closing quote is missing it runs to the end of the
  // line. The delimiter is consumed, and an empty result means that nothing was left or the quotes
  // were empty.
  std::string token() {
    at_ = skip_spaces(at_);
    char end = ' ';
    if (at_ < current_.text.size() && current_.text[at_] == '"') {
      end = '"';
      ++at_;
    }
    std::string t;
    while (at_ < current_.text.size() && current_.text[at_] != end) t += current_.text[at_++];
    if (at_ < current_.text.size()) ++at_;
    return t;
  }

  std::string rest() {
    std::size_t p = at_;
    while (p < current_.text.size() && (current_.text[p] == ' ' || current_.text[p] == ':')) ++p;
    return current_.text.substr(p);
  }

 private:
  std::size_t skip_spaces(std::size_t p) const {
    while (p < current_.text.size() && current_.text[p] == ' ') ++p;
    return p;
  }

  std::vector<Line> lines_;
  std::size_t index_ = 0;
  Line current_;
  std::size_t at_ = 0;
};

// A recursive descent over the scanner's lines. A failing step writes the reason to *problem,
// which must not be null, and parse() gives up at once. parse() moves its result out, so a parser
// serves for one call.
class ConfigParser {
 public:
  ConfigParser(Scanner& in, std::string* problem) : in_(in), problem_(problem) {}

  std::optional<LibraryConfig> parse() {
    if (!next() || !expect("config")) return std::nullopt;
    config_.title = in_.rest();
    if (!next() || !expect("entry")) return std::nullopt;
    config_.entry = in_.token();
    if (!next() || !key_definitions(config_.keys)) return std::nullopt;
    while (!in_.match("endconfig")) {
      if (!expect("domain")) return std::nullopt;
      Domain domain;
      domain.name = in_.token();
      // A domain must have an entry line, but its value is not kept.
      if (!next() || !expect("entry") || !next() || !key_definitions(domain.keys)) return std::nullopt;
      // The domain is appended only after its volumes are read, so its index is the present size
      // of the list.
      const int domain_index = static_cast<int>(config_.domains.size());
      while (!in_.match("enddomain")) {
        if (!expect("volumes")) return std::nullopt;
        for (;;) {
          if (!next()) return std::nullopt;
          if (in_.match("endvolumes")) break;
          ConfiguredVolume v;
          v.number = in_.number();
          v.file = in_.token();
          domain.volumes.push_back(v.number);
          // Both lists grow at the front in step, so that position i in one belongs to position i
          // in the other. Volumes 1 and 2 in the file end up as 2, 1, whereas the domain's own
          // list stays in file order.
          config_.volumes.insert(config_.volumes.begin(), v);
          config_.volume_domain.insert(config_.volume_domain.begin(), domain_index);
        }
        if (!next()) return std::nullopt;
      }
      config_.domains.push_back(std::move(domain));
      if (!next()) return std::nullopt;
    }
    return std::move(config_);
  }

 private:
  bool next() {
    if (in_.next()) return true;
    *problem_ = "unexpected end of the configuration file";
    return false;
  }

  bool expect(const char* keyword) {
    if (in_.match(keyword)) return true;
    *problem_ = "line " + std::to_string(in_.line_number()) + ": expected '" + keyword + "'";
    return false;
  }

  // Leaves the scanner on the first line after the key definitions.
  bool key_definitions(std::vector<KeyDefinition>& keys) {
    // The block is optional: without the keyword the scanner stays on the line for the caller to
    // read.
    if (!in_.match("keydefs")) return true;
    for (;;) {
      if (!next()) return false;
      if (in_.match("endkeydefs")) return next();
      KeyDefinition k;
      k.line = in_.line_number();
      k.key = in_.number();
      k.doc = in_.token();
      // Inserted in front, so that find_key, which takes the first hit, returns the last
      // definition of a repeated key.
      keys.insert(keys.begin(), k);
    }
  }

  Scanner& in_;
  std::string* problem_;
  LibraryConfig config_;
};

// The pointer leads into `keys` and holds only as long as that vector is not changed.
const KeyDefinition* find_key(const std::vector<KeyDefinition>& keys, std::uint16_t key) {
  for (const auto& k : keys)
    if (k.key == key) return &k;
  return nullptr;
}

}  // namespace

std::optional<LibraryConfig> read_library_config(const std::string& path, std::string* problem) {
  // Binary mode hands CR and 0x1A to config_lines unchanged on every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *problem = "cannot read the configuration file";
    return std::nullopt;
  }
  Scanner scanner(config_lines(in));
  return ConfigParser(scanner, problem).parse();
}

const KeyDefinition* key_definition_for(const LibraryConfig& config, std::uint16_t volume,
                                        std::uint16_t key) {
  for (std::size_t i = 0; i < config.volumes.size(); ++i) {
    if (config.volumes[i].number != volume) continue;
    if (const KeyDefinition* k = find_key(config.domains[config.volume_domain[i]].keys, key)) return k;
    // Only the first entry with this number counts, even if another domain lists it too. If its
    // domain lacks the key, the search falls back to the general keys, as it does for an unknown
    // volume.
    break;
  }
  return find_key(config.keys, key);
}

}  // namespace lumovol
