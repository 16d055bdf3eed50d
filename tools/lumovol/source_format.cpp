// Reads document sources line by line into documents, links and text.
#include "source_format.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "format/volume_format.h"
#include "key_names.h"
#include "text_encoding.h"

namespace lumovol {
namespace {

// Splits off the next word (or double-quoted text) of a directive line.
std::string next_word(const std::string& line, std::size_t& at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  std::string word;
  if (at < line.size() && line[at] == '"') {
    for (++at; at < line.size() && line[at] != '"'; ++at) word += line[at];
    if (at < line.size()) ++at;
    return word;
  }
  while (at < line.size() && line[at] != ' ' && line[at] != '\t') word += line[at++];
  return word;
}

std::string rest_of(const std::string& line, std::size_t at) {
  if (at < line.size() && line[at] == ' ') ++at;
  return line.substr(std::min(at, line.size()));
}

// "#VOLUME:OFFSET", both decimal: a target given by its stored numbers.
bool parse_numeric_target(const std::string& text, SourceTarget& target) {
  const auto colon = text.find(':');
  if (text.size() < 4 || text[0] != '#' || colon == std::string::npos) return false;
  const std::string volume = text.substr(1, colon - 1), offset = text.substr(colon + 1);
  auto all_digits = [](const std::string& s, std::size_t most) {
    return !s.empty() && s.size() <= most && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!all_digits(volume, 5) || !all_digits(offset, 10)) return false;
  const unsigned long long v = std::stoull(volume), o = std::stoull(offset);
  if (v > 0xFFFF || o > 0xFFFFFFFFull) return false;
  target.numeric = true;
  target.volume = static_cast<std::uint16_t>(v);
  target.offset = static_cast<std::uint32_t>(o);
  return true;
}

bool parse_target(const std::string& text, SourceTarget& target, std::string* problem) {
  if (parse_numeric_target(text, target)) return true;
  if (text == ":exit") {
    target.function = 1;
  } else if (text == ":previous") {
    target.function = 2;
  } else if (!text.empty() && text[0] == ':') {
    *problem = "unknown function '" + text + "' (use :exit or :previous)";
    return false;
  } else if (!text.empty() && text[0] == '(') {
    auto close = text.find(')');
    if (close == std::string::npos) {
      *problem = "target '" + text + "' has no closing ')'";
      return false;
    }
    target.volume_file = text.substr(1, close - 1);
    target.name = text.substr(close + 1);
  } else {
    target.name = text;
  }
  if (target.function == 0 && target.name.empty()) {
    *problem = "missing target document name";
    return false;
  }
  return true;
}

bool valid_label(const std::string& label) {
  if (label.empty() || label.size() > 2) return false;
  for (char c : label)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

char kind_letter(const std::string& word) {
  if (word.empty() || word == "plain") return 'P';
  if (word == "menu") return 'M';
  if (word == "index") return 'I';
  if (word == "list") return 'L';
  return 0;
}

class Parser {
 public:
  Parser(const std::string& file, const std::string& default_volume, Sources& out, Diagnostics& diag)
      : file_(file), volume_(default_volume), out_(out), diag_(diag) {}

  void line(int number, std::string text) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    place_ = {file_, number};
    if (text.rfind("@@", 0) == 0) return text_line(text.substr(1));
    if (text.rfind("@#", 0) == 0) return;
    if (!text.empty() && text[0] == '@') return directive(text);
    text_line(text);
  }

  void finish() { close_document(); }

 private:
  void error(const std::string& problem) { diag_.error(place_.file, place_.line, problem); }

  void directive(const std::string& text) {
    std::size_t at = 1;
    std::string word = next_word(text, at);
    if (word == "volume") return volume_directive(text, at);
    if (word == "doc") return doc_directive(text, at);
    if (!doc_) return error("'@" + word + "' before the first @doc");
    if (word == "link" || word == "key") return link_directive(word == "key", text, at);
    if (word == "ref") return ref_directive(text, at);
    error("unknown directive '@" + word + "'");
  }

  void volume_directive(const std::string& text, std::size_t at) {
    close_document();
    SourceVolume v;
    v.where = place_;
    v.file = next_word(text, at);
    if (v.file.empty()) return error("@volume needs a file name");
    for (std::string w = next_word(text, at); !w.empty(); w = next_word(text, at)) {
      char* end = nullptr;
      if (w.rfind("slots=", 0) == 0) {
        v.slots = static_cast<int>(std::strtol(w.c_str() + 6, &end, 10));
        if (*end || v.slots < 1 || v.slots > static_cast<int>(lumo::volume_format::kMaxSlots))
          return error("slots must be 1 to 128");
      } else {
        long n = std::strtol(w.c_str(), &end, 10);
        if (*end || n < 0 || n > 0xFFFF) return error("bad volume number '" + w + "'");
        v.number = static_cast<int>(n);
      }
    }
    volume_ = v.file;
    out_.volumes.push_back(v);
  }

  void doc_directive(const std::string& text, std::size_t at) {
    close_document();
    SourceDoc d;
    d.where = place_;
    d.name = next_word(text, at);
    if (d.name.empty()) return error("@doc needs a document name");
    std::string kind = next_word(text, at);
    d.kind = kind_letter(kind);
    if (!d.kind) return error("unknown kind '" + kind + "' (plain, menu, index or list)");
    if (volume_.empty()) return error("document '" + d.name + "' comes before any @volume (or use -o)");
    d.volume_file = volume_;
    out_.docs.push_back(d);
    doc_ = &out_.docs.back();
  }

  void link_directive(bool is_key, const std::string& text, std::size_t at) {
    SourceLink l;
    l.where = place_;
    l.is_key = is_key;
    std::string what = next_word(text, at);
    if (is_key) {
      auto code = key_code_of(what);
      if (!code) return error("unknown key '" + what + "'");
      l.key_code = *code;
    } else {
      if (!valid_label(what)) return error("label '" + what + "' must be one or two letters or digits");
      for (auto& c : what) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      l.label = what;
    }
    std::string problem;
    if (!parse_target(next_word(text, at), l.target, &problem)) return error(problem);
    doc_->links.push_back(l);
  }

  void ref_directive(const std::string& text, std::size_t at) {
    SourceLine l;
    l.where = place_;
    l.is_reference = true;
    std::string problem;
    if (!parse_target(next_word(text, at), l.target, &problem)) return error(problem);
    if (l.target.function) return error("a reference line cannot name a function");
    auto bytes = utf8_to_cp437(rest_of(text, at), &problem);
    if (!bytes) return error(problem);
    l.bytes = *bytes;
    doc_->lines.push_back(l);
  }

  void text_line(const std::string& text) {
    if (!doc_) {
      if (text.find_first_not_of(" \t") != std::string::npos) error("text before the first @doc");
      return;
    }
    std::string problem;
    auto bytes = utf8_to_cp437(text, &problem);
    if (!bytes) return error(problem);
    doc_->lines.push_back({place_, *bytes, false, {}});
  }

  // Blank lines between documents belong to no one: drop a document's trailing ones.
  void close_document() {
    if (doc_)
      while (!doc_->lines.empty() && !doc_->lines.back().is_reference && doc_->lines.back().bytes.empty())
        doc_->lines.pop_back();
    doc_ = nullptr;
  }

  std::string file_;
  std::string volume_;
  Sources& out_;
  Diagnostics& diag_;
  Place place_;
  SourceDoc* doc_ = nullptr;
};

}  // namespace

void parse_source(const std::string& file, const std::string& contents,
                  const std::string& default_volume, Sources& out, Diagnostics& diag) {
  Parser parser(file, default_volume, out, diag);
  std::istringstream in(contents);
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) parser.line(number, text);
  parser.finish();
}

}  // namespace lumovol
