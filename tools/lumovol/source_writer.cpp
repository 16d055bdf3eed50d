// Turns the records of a volume into the source lines lumovol build reads: @doc, @link,
// @key and @ref lines and text in UTF-8, written so that build gives the same bytes back.
#include "source_writer.h"

#include <algorithm>
#include <optional>
#include <set>

#include "format/volume_format.h"
#include "key_names.h"
#include "rules/text_codes.h"
#include "source_format.h"
#include "text_encoding.h"

namespace lumovol {
namespace {

namespace vf = lumo::volume_format;

constexpr std::uint8_t KEY_LOW_PAGE = 1;   // key bytes 1, n: key code n
constexpr std::uint8_t KEY_HIGH_PAGE = 2;  // key bytes 2, n: key code 256 + n
constexpr int FUNCTION_EXIT = 1;
constexpr int FUNCTION_PREVIOUS = 2;

std::string number_text(std::uint32_t v) { return std::to_string(v); }

std::string record_place(const Record& r) { return "record " + number_text(r.offset); }

// A word of a directive line as the source parser splits it: quoted when it holds a blank.
std::string word(const std::string& w) { return w.find_first_of(" \t") == std::string::npos ? w : "\"" + w + "\""; }

// Whether a name can stand in a directive line at all (quotes have no escape there).
bool writable_name(const std::string& name) {
  return !name.empty() && name.find_first_of("\"\r\n") == std::string::npos;
}

std::string numeric_target(std::uint16_t volume, std::uint32_t offset) {
  return "#" + number_text(volume) + ":" + number_text(offset);
}

// Whether a bare target name would be read as something else: a function, a volume
// prefix or a numeric target.
bool needs_volume_prefix(const std::string& name) {
  if (name[0] == '(' || name[0] == ':') return true;
  const auto colon = name.find(':');
  return name[0] == '#' && colon != std::string::npos && colon > 1 &&
         std::all_of(name.begin() + 1, name.end(), [](char c) { return (c >= '0' && c <= '9') || c == ':'; });
}

bool all_digits(const std::string& s, std::size_t most) {
  return !s.empty() && s.size() <= most &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         (s.size() == 1 || s[0] != '0');
}

// A reference line as the writer lays it out: RS, the shown text, CR, the target's
// record offset, a blank and its volume number, perhaps a blank and a landing line. Any
// other line starting with RS is written as text, byte for byte.
struct StoredReference {
  std::string shown;
  std::uint16_t volume;
  std::uint32_t offset;
  bool landing = false;  // a landing line followed, which a source cannot hold
};

std::optional<StoredReference> stored_reference(const std::string& line) {
  if (line.empty() || static_cast<std::uint8_t>(line[0]) != rules::REFERENCE_START) return std::nullopt;
  const auto cr = line.find('\r');
  if (cr == std::string::npos) return std::nullopt;
  const auto blank = line.find(' ', cr);
  if (blank == std::string::npos) return std::nullopt;
  const std::string offset = line.substr(cr + 1, blank - cr - 1);
  std::string volume = line.substr(blank + 1);
  const auto landing_blank = volume.find(' ');
  const bool landing = landing_blank != std::string::npos && all_digits(volume.substr(landing_blank + 1), rules::MAX_OFFSET_DIGITS);
  if (landing) volume.resize(landing_blank);
  if (!all_digits(offset, rules::MAX_OFFSET_DIGITS) || !all_digits(volume, rules::MAX_VOLUME_DIGITS)) return std::nullopt;
  const unsigned long long o = std::stoull(offset), v = std::stoull(volume);
  if (o > 0xFFFFFFFFull || v > 0xFFFF) return std::nullopt;
  return StoredReference{line.substr(1, cr - 1), static_cast<std::uint16_t>(v), static_cast<std::uint32_t>(o), landing};
}

// The key of a key entry as a source names it: its name where the name reads back as
// the same key, else "#code".
std::string key_word(std::uint16_t code) {
  const std::string name = key_display_name(code);
  if (name.find('"') == std::string::npos && key_code_of(name) == code) return word(name);
  return "#" + number_text(code);
}

bool source_label(const std::string& label) {
  return std::all_of(label.begin(), label.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

class DocumentWriter {
 public:
  DocumentWriter(const KnownVolume& volume, const TargetNames& names, Diagnostics& diag, std::string& out)
      : volume_(volume), names_(names), diag_(diag), out_(out) {}

  void write(const Record& r) {
    record_ = &r;
    out_ += "@doc " + word(r.name);
    if (r.kind != vf::kKindPlain) out_ += " " + kind_name(r.kind);
    out_ += "\n";
    if (r.kind != vf::kKindPlain && r.kind != vf::kKindMenu && r.kind != vf::kKindIndex && r.kind != vf::kKindList)
      warn("its kind letter " + number_text(static_cast<unsigned char>(r.kind)) + " is written as plain");
    for (std::size_t i = 0; i < r.links.size(); ++i) link(r.links[i], i);
    landings_ = 0;
    text(r.text);
    // The rebuilt lines open their targets at the start instead.
    if (landings_ > 0) warn(count_of(landings_, "landing line") + " of reference lines left out");
    out_ += "\n";
  }

 private:
  void warn(const std::string& problem) {
    diag_.warning(volume_.image->path(), record_place(*record_) + " ('" + cp437_to_utf8(record_->name) + "'): " + problem);
  }

  // A link's target; a reference line names no function, so its numbers stay numbers.
  std::string link_target(std::uint16_t volume, std::uint32_t offset) const {
    if (volume == vf::kFunctionVolume) {
      const int function = static_cast<int>(-static_cast<std::int64_t>(offset) & 0xFFFFFFFF);
      if (function == FUNCTION_EXIT) return ":exit";
      if (function == FUNCTION_PREVIOUS) return ":previous";
    }
    return names_.target(volume_, volume, offset);
  }

  void link(const LinkEntry& e, std::size_t index) {
    const std::string which = "link " + number_text(static_cast<std::uint32_t>(index + 1)) + " (" + link_label(e) + ")";
    if (e.flag != 0) warn(which + ": its flag byte " + number_text(e.flag) + " has no source form and is dropped");
    std::string line;
    if (e.key[0] == KEY_LOW_PAGE || e.key[0] == KEY_HIGH_PAGE) {
      const auto code = static_cast<std::uint16_t>((e.key[0] - 1) << 8 | e.key[1]);
      if (code == 0) return warn(which + ": key code 0 has no source form; left out");
      if (!keys_.insert(code).second) return warn(which + ": the key is used twice; the first is kept");
      line = "@key " + key_word(code);
    } else {
      const std::string label = link_label(e);
      if (!source_label(label))
        return warn(which + ": a label that is not capital letters or digits has no source form; left out");
      if (!labels_.insert(label).second) return warn(which + ": the label is used twice; the first is kept");
      line = "@link " + label;
    }
    out_ += line + " " + link_target(e.volume, e.offset) + "\n";
  }

  // Lines as stored; build ends every line with LF and drops a document's trailing
  // blank lines, so text ending in blank lines gets an end mark after them.
  void text(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
      std::size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      lines.push_back(bytes.substr(start, end - start));
      start = end + 1;
    }
    for (const auto& l : lines) text_line(l);
    if (!lines.empty() && lines.back().empty()) out_ += ".Q\n";
  }

  void text_line(const std::string& line) {
    // A reference whose shown text stands where build would not put it stays a line of
    // text, byte for byte: as @ref, build would move the text and the bytes would differ.
    if (auto ref = stored_reference(line); ref && laid_out_entry(record_->kind, ref->shown) == ref->shown) {
      landings_ += ref->landing;
      out_ += "@ref " + names_.target(volume_, ref->volume, ref->offset) + " " + cp437_to_source(ref->shown) + "\n";
      return;
    }
    if (!line.empty() && line[0] == '@') out_ += "@";
    out_ += cp437_to_source(line) + "\n";
  }

  const KnownVolume& volume_;
  const TargetNames& names_;
  Diagnostics& diag_;
  std::string& out_;
  const Record* record_ = nullptr;
  std::size_t landings_ = 0;
  std::set<std::uint16_t> keys_;
  std::set<std::string> labels_;
};

}  // namespace

std::vector<const Record*> writable_documents(const VolumeImage& image, Diagnostics& diag) {
  std::vector<const Record*> out;
  std::map<std::string, std::uint32_t> first_with_name;
  for (const Record& r : image.records()) {
    if (!writable_name(r.name)) {
      diag.error(image.path(), record_place(r) + ": the name '" + cp437_to_utf8(r.name) +
                                   "' cannot be written in a source; document left out");
      continue;
    }
    auto [first, fresh] = first_with_name.emplace(r.name, r.offset);
    if (!fresh) {
      diag.error(image.path(), record_place(r) + ": document '" + cp437_to_utf8(r.name) + "' has the name of record " +
                                   number_text(first->second) + "; left out");
      continue;
    }
    out.push_back(&r);
  }
  return out;
}

TargetNames::TargetNames(const std::vector<KnownVolume>& volumes) {
  for (const KnownVolume& v : volumes) {
    if (!v.numbered || by_number_.count(v.number)) continue;
    Named& named = by_number_[v.number];
    named.file = v.file;
    for (const Record* r : v.documents) named.names.emplace(r->offset, r->name);
  }
}

std::string TargetNames::target(const KnownVolume& own, std::uint16_t volume, std::uint32_t offset) const {
  auto v = by_number_.find(volume);
  if (v == by_number_.end()) return numeric_target(volume, offset);
  auto name = v->second.names.find(offset);
  if (name == v->second.names.end()) return numeric_target(volume, offset);
  // A bare name is looked up in its own volume first, so only other volumes need theirs.
  if (own.numbered && own.number == volume && !needs_volume_prefix(name->second)) return word(name->second);
  if (v->second.file.find(')') != std::string::npos) return numeric_target(volume, offset);
  return word("(" + v->second.file + ")" + name->second);
}

std::string volume_source(const KnownVolume& volume, const TargetNames& names, Diagnostics& diag) {
  std::string out = "@# The documents of " + volume.file + ", written by lumovol source.\n";
  out += "@volume " + word(volume.file);
  if (volume.numbered) out += " " + number_text(volume.number);
  if (volume.image->slots() > 0) out += " slots=" + number_text(static_cast<std::uint32_t>(volume.image->slots()));
  out += "\n\n";
  for (const Record* r : volume.documents) {
    DocumentWriter writer(volume, names, diag, out);
    writer.write(*r);
  }
  return out;
}

}  // namespace lumovol
