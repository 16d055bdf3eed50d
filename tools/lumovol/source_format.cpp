// Reads document sources line by line into documents, links and text.
#include "source_format.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "format/volume_format.h"
#include "key_names.h"
#include "keynames/key_names.h"
#include "label_clashes.h"
#include "rules/end_mark.h"
#include "rules/link_marks.h"
#include "text_encoding.h"

namespace lumovol {
namespace {

// Splits off the next word (or double-quoted text) of a directive line.
std::string next_word(const std::string& line, std::size_t& at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  // An empty result means no word was left, and callers test for that to report a missing name or
  // to end a loop. A quote counts only as the word's first character, there is no escape inside
  // it, and an unclosed one runs to the end of the line.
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
  // Drops just the one blank that separates the target from the shown text. Further blanks belong
  // to the text, so a reference line can be indented by hand.
  if (at < line.size() && line[at] == ' ') ++at;
  return line.substr(std::min(at, line.size()));
}

// "#VOLUME:OFFSET", both decimal: a target given by its stored numbers.
bool parse_numeric_target(const std::string& text, SourceTarget& target) {
  const auto colon = text.find(':');
  // The shortest form that can pass has four characters, such as "#1:2".
  if (text.size() < 4 || text[0] != '#' || colon == std::string::npos) return false;
  const std::string volume = text.substr(1, colon - 1), offset = text.substr(colon + 1);
  auto all_digits = [](const std::string& s, std::size_t most) {
    return !s.empty() && s.size() <= most && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // The digit limits come before std::stoull: ten digits fit in 64 bits, so the conversion cannot
  // throw.
  if (!all_digits(volume, 5) || !all_digits(offset, 10)) return false;
  const unsigned long long v = std::stoull(volume), o = std::stoull(offset);
  // Five digits still allow 70000, which no 16-bit volume number holds. "#70000:5" is refused
  // here, and parse_target then takes it as an ordinary document name.
  if (v > 0xFFFF || o > 0xFFFFFFFFull) return false;
  // The target is written only once all checks have passed, so a false return leaves it as it was
  // for parse_target to fill.
  target.numeric = true;
  target.volume = static_cast<std::uint16_t>(v);
  target.offset = static_cast<std::uint32_t>(o);
  return true;
}

bool parse_target(const std::string& text, SourceTarget& target, std::string* problem) {
  // Tried first because a numeric target has no name and would fail the missing-name check at the
  // end.
  if (parse_numeric_target(text, target)) return true;
  if (text == ":exit") {
    target.function = 1;
  } else if (text == ":previous") {
    target.function = 2;
  } else if (!text.empty() && text[0] == ':') {
    *problem = "unknown function '" + text + "' (use :exit or :previous)";
    return false;
  } else if (!text.empty() && text[0] == '@') {
    // A link entry and a reference line hold a volume number and a record offset:
    // there is no room in them for a file name.
    *problem = "target '" + text +
               "' is a plain file: a volume's links and reference lines open only volume documents; "
               "open plain files from a bar index file or a key definition in the configuration";
    return false;
  } else if (!text.empty() && text[0] == '(') {
    // The first ')' ends the file name: "(BOOK)intro" gives volume file "BOOK" and name "intro",
    // while "(BOOK)" alone leaves the name empty and is refused below.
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
  // A function target has no name either, so only the other forms must supply one.
  if (target.function == 0 && target.name.empty()) {
    *problem = "missing target document name";
    return false;
  }
  return true;
}

// An unknown key name with the name it most likely meant and the form every key has.
std::string unknown_key(const std::string& name) {
  const std::string nearest = keynames::nearest_key_name(name);
  return "unknown key '" + name + "'" + (nearest.empty() ? "" : " (did you mean '" + nearest + "'?)") +
         ": name a key as lumokeys shows it, or write its key code as #NNN (#315 is F1)";
}

bool valid_label(const std::string& label) {
  if (label.empty() || label.size() > 2) return false;
  for (char c : label)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

char kind_letter(const std::string& word) {
  // The kind may be left out of a @doc line, so an empty word counts as plain. An unknown word
  // gives 0, which doc_directive turns into an error.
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
    // std::getline takes off only the LF, so a source with CRLF line ends would otherwise carry a
    // CR into names and text.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // Set before anything can fail, since errors and the stored "where" fields take their position
    // from here.
    place_ = {file_, number};
    if (text.rfind("@#", 0) == 0) return;
    const bool starts_block = text.rfind("@doc", 0) == 0 || text.rfind("@volume", 0) == 0;
    // The lines of a document or volume whose own line was refused belong to nothing:
    // they would only repeat that one error.
    if (skipping_ && !starts_block) return;
    skipping_ = false;
    // Must be tested before the single "@", or an escaped text line would be read as a directive.
    // Removing one "@" turns "@@home" into the text "@home".
    if (text.rfind("@@", 0) == 0) return text_line(text.substr(1));
    if (!text.empty() && text[0] == '@') return directive(text);
    text_line(text);
  }

  // The last document has no later @doc or @volume to close it, so its trailing blank lines and
  // closing warnings are handled here.
  void finish() { close_document(); }

 private:
  void error(const std::string& problem) { diag_.error(place_.file, place_.line, problem); }
  void warning(const Place& at, const std::string& problem) { diag_.warning(at.file, at.line, problem); }
  // An error in the line that opens a document or volume: what follows is skipped.
  void block_error(const std::string& problem) {
    error(problem);
    skipping_ = true;
  }

  void directive(const std::string& text) {
    std::size_t at = 1;
    std::string word = next_word(text, at);
    if (word == "volume") return volume_directive(text, at);
    if (word == "doc") return doc_directive(text, at);
    // The link and reference handlers below use doc_ without a check of their own, so this test
    // has to come before them.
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
    volume_refused_ = true;
    if (v.file.empty()) return block_error("@volume needs a file name");
    for (std::string w = next_word(text, at); !w.empty(); w = next_word(text, at)) {
      char* end = nullptr;
      if (w.rfind("slots=", 0) == 0) {
        v.slots = static_cast<int>(std::strtol(w.c_str() + 6, &end, 10));
        if (*end || v.slots < 1 || v.slots > static_cast<int>(lumo::volume_format::kMaxSlots))
          return block_error("slots must be 1 to 128");
      } else {
        long n = std::strtol(w.c_str(), &end, 10);
        if (*end || n < 0 || n > 0xFFFF) return block_error("bad volume number '" + w + "'");
        v.number = static_cast<int>(n);
      }
    }
    volume_ = v.file;
    volume_refused_ = false;
    out_.volumes.push_back(v);
  }

  void doc_directive(const std::string& text, std::size_t at) {
    close_document();
    SourceDoc d;
    d.where = place_;
    d.name = next_word(text, at);
    if (d.name.empty()) return block_error("@doc needs a document name");
    if (volume_refused_) return refuse_document(d.name);  // its @volume line was the error
    std::string kind = next_word(text, at);
    d.kind = kind_letter(kind);
    if (!d.kind) {
      block_error("unknown kind '" + kind + "' (plain, menu, index or list)");
      return refuse_document(d.name);
    }
    if (volume_.empty()) {
      block_error("document '" + d.name + "' comes before any @volume (or use -o)");
      return refuse_document(d.name);
    }
    d.volume_file = volume_;
    out_.docs.push_back(d);
    doc_ = &out_.docs.back();
  }

  // A document left out for an error already reported: what follows it is skipped.
  void refuse_document(const std::string& name) {
    out_.refused_docs.push_back(name);
    skipping_ = true;
  }

  void link_directive(bool is_key, const std::string& text, std::size_t at) {
    SourceLink l;
    l.where = place_;
    l.is_key = is_key;
    std::string what = next_word(text, at);
    if (is_key) {
      auto code = key_code_of(what);
      if (!code) return error(unknown_key(what));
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
    l.bytes = laid_out_entry(doc_->kind, *bytes);
    if (doc_->kind != 'I' && doc_->kind != 'L')
      warning(place_, "a reference line in a " + std::string(doc_->kind == 'M' ? "menu" : "plain") +
                          " document is never followed: only index and list documents select them");
    after_end_mark();
    doc_->lines.push_back(l);
  }

  void text_line(const std::string& text) {
    if (!doc_) {
      // Blank lines may stand before the first @doc; other text there has no document to go to.
      if (text.find_first_not_of(" \t") != std::string::npos) error("text before the first @doc");
      return;
    }
    std::string problem;
    auto bytes = utf8_to_cp437(text, &problem);
    if (!bytes) return error(problem);
    // Checked after conversion, when each character is one byte, so the reported tab column counts
    // characters and not UTF-8 bytes.
    warn_of_traps(*bytes);
    doc_->lines.push_back({place_, *bytes, false, {}});
  }

  // Text the reader takes otherwise than it reads in the source.
  void warn_of_traps(const std::string& bytes) {
    after_end_mark();
    if (auto tab = bytes.find('\t'); tab != std::string::npos)
      warning(place_, "a tab (column " + std::to_string(tab + 1) +
                          ") shows as one cell with its glyph: the reader does not expand tabs");
    if (rules::starts_with_end_mark(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
      end_mark_ = place_;
      return;
    }
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\\') ++i;
      else if (bytes[i] == '[') open = true;
      else if (bytes[i] == ']') open = false;
    }
    if (open) warning(place_, "'[' is not closed on its line: the highlight ends with the line (write \\[ for a bracket)");
  }

  // Lines after an end mark (".Q" or "/q" at a line start) are never shown.
  void after_end_mark() {
    if (end_mark_.line == 0 || end_warned_) return;
    end_warned_ = true;
    warning(place_, "text after the end mark at line " + std::to_string(end_mark_.line) +
                        " is dropped by the reader");
  }

  // Blank lines between documents belong to no one: drop a document's trailing ones.
  void close_document() {
    if (doc_) {
      while (!doc_->lines.empty() && !doc_->lines.back().is_reference && doc_->lines.back().bytes.empty())
        doc_->lines.pop_back();
      if (doc_->kind == 'M') warn_of_marks_without_links(*doc_);
      warn_of_function_links_by_letter(*doc_);
      warn_of_labels_that_begin_alike(*doc_);
    }
    doc_ = nullptr;
    end_mark_ = {};
    end_warned_ = false;
  }

  // In a menu a mark "<X>" stands for the letter link whose label begins with X; one
  // that names no link is shown but can never be selected.
  void warn_of_marks_without_links(const SourceDoc& d) {
    for (const auto& l : d.lines) {
      for (std::size_t at = l.bytes.find('<'); at != std::string::npos; at = l.bytes.find('<', at + 1)) {
        std::size_t end = at + 1;
        while (end < l.bytes.size() && rules::is_link_name_byte(static_cast<std::uint8_t>(l.bytes[end]))) ++end;
        if (end == at + 1 || end >= l.bytes.size() || l.bytes[end] != '>') continue;
        std::string name = l.bytes.substr(at + 1, end - at - 1);
        for (auto& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool linked = std::any_of(d.links.begin(), d.links.end(), [&](const SourceLink& k) {
          return !k.is_key && name.size() <= static_cast<std::size_t>(rules::LINK_NAME_MAX) && k.label.rfind(name, 0) == 0;
        });
        if (!linked) warning(l.where, "mark <" + l.bytes.substr(at + 1, end - at - 1) + "> has no link of that label");
      }
    }
  }

  // Typing a label opens its target as a document; only Enter on its mark (or a key
  // link) runs a function.
  void warn_of_function_links_by_letter(const SourceDoc& d) {
    for (const auto& l : d.links) {
      if (l.is_key || !l.target.function) continue;
      const bool on_a_key = std::any_of(d.links.begin(), d.links.end(), [&](const SourceLink& k) {
        return k.is_key && k.target.function == l.target.function;
      });
      // One key link to the same function is enough to silence the warning for all letter links
      // that run it.
      if (on_a_key) continue;
      const std::string function = l.target.function == 1 ? ":exit" : ":previous";
      warning(l.where, "link " + l.label + " runs " + function +
                           " only by Enter on its mark: typed, " + l.label +
                           " says \"Can't get document.\" (add a key link, e.g. '@key " + l.label + " " + function +
                           "')");
    }
  }

  // Typing a letter follows the first label in the table that begins with it: of a
  // one-letter label A and a two-letter label AB, the later one cannot be typed.
  void warn_of_labels_that_begin_alike(const SourceDoc& d) {
    std::vector<std::string> labels;
    for (const auto& l : d.links) labels.push_back(l.is_key ? "" : l.label);
    for (const LabelClash& c : label_clashes(labels)) {
      const SourceLink& one = d.links[c.one_letter];
      const SourceLink& two = d.links[c.two_letter];
      warning(one.where, label_clash_problem(one.label, two.label, c.two_letter_first,
                                             " (line " + std::to_string(two.where.line) + ")"));
    }
  }

  std::string file_;
  std::string volume_;
  Sources& out_;
  Diagnostics& diag_;
  Place place_;
  SourceDoc* doc_ = nullptr;
  bool skipping_ = false;
  bool volume_refused_ = false;  // the last @volume line was refused
  Place end_mark_;  // of the current document; line 0 when it has none
  bool end_warned_ = false;
};

}  // namespace

std::string laid_out_entry(char kind, const std::string& shown) {
  const std::size_t first_column = kind == 'I' ? 4 : kind == 'L' ? 2 : 1;
  // For empty or all-blank text the search gives npos, which the minimum turns into the text's
  // length.
  const std::size_t blanks = std::min(shown.find_first_not_of(' '), shown.size());
  const std::size_t needed = first_column - 1;
  // The RS before the text takes column 0, so the text itself starts at column 1. An index entry
  // "Intro" needs 3 blanks and has none, so it gets 3 and its "I" lands in column 4; " Intro"
  // would get 2. Text already far enough right comes back unchanged, so applying this twice adds
  // nothing, and the writer relies on that to tell whether a stored reference can be written as
  // @ref.
  return blanks >= needed ? shown : std::string(needed - blanks, ' ') + shown;
}

void parse_source(const std::string& file, const std::string& contents,
                  const std::string& default_volume, Sources& out, Diagnostics& diag) {
  Parser parser(file, default_volume, out, diag);
  // Sources are UTF-8: a byte-order mark an editor put before the first line says only that.
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  std::istringstream in(contents.rfind(byte_order_mark, 0) == 0 ? contents.substr(byte_order_mark.size()) : contents);
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) parser.line(number, text);
  parser.finish();
}

}  // namespace lumovol
