// Walks a library for its web edition: the configuration, its volumes and the plain
// files it links to; gives every document a page name; resolves every link, reference
// line, bar line and key the way the reader does, and turns each document into a page.
#include "html_export.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "bar_index.h"
#include "config_volumes.h"
#include "document_text.h"
#include "file_bytes.h"
#include "format/volume_format.h"
#include "html_page.h"
#include "key_names.h"
#include "library_files.h"
#include "page_names.h"
#include "rules/link_marks.h"
#include "rules/title_lines.h"
#include "screen_colors.h"
#include "text_encoding.h"
#include "volume_image.h"

namespace lumovol {
namespace {

namespace vf = lumo::volume_format;

constexpr const char* DEFAULT_COLOR_FILE = "colors.vyt";

// What a link, key or choice line leads to.
struct Target {
  enum Kind { NONE, VOLUME_DOC, PLAIN_FILE, FUNCTION } kind = NONE;
  std::uint16_t volume = 0;
  std::uint32_t offset = 0;
  std::string file;  // a plain file's name as the library writes it
  int function = 0;
};

struct DocKey {
  std::uint16_t volume;
  std::uint32_t offset;
  bool operator<(const DocKey& o) const { return std::tie(volume, offset) < std::tie(o.volume, o.offset); }
};

enum class DocKind { PLAIN, LINKS, INDEX, LIST };

// One document to publish: a record of a configured volume, or a plain file.
struct Document {
  std::string page;     // its file name in the output
  std::string where;    // "file:document" for reports
  std::string origin;   // for the page's foot
  std::string title;    // UTF-8
  std::uint16_t volume = 0;  // 0 for a plain file
  const Record* record = nullptr;
  std::string text;     // the text, from its first shown line
  DocKind kind = DocKind::PLAIN;
  bool bar_index = false;
  std::vector<std::string> lines;
  int title_rows = 0;
};

// Every name and text of the library is PC text: whatever reaches a page goes through
// this one conversion, so that a page declared UTF-8 holds nothing else.
std::string utf8(const std::string& cp437) { return cp437_to_utf8(cp437); }

std::string shown_text(const std::vector<ScreenCell>& cells) {
  std::string bytes;
  for (const ScreenCell& c : cells) bytes += static_cast<char>(c.glyph);
  const auto first = bytes.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
}

// The leading lines that begin with "[": the reader's title rows, at most 23, and none
// when every line is one.
int title_rows_of(const std::vector<std::string>& lines) {
  std::size_t n = 0;
  while (n < lines.size() && rules::is_title_line(reinterpret_cast<const std::uint8_t*>(lines[n].c_str()))) ++n;
  return rules::title_rows(static_cast<int>(n), n == lines.size());
}

bool is_letter_label(const LinkEntry& e) { return !is_key_link(e); }

std::uint16_t key_code_of_entry(const LinkEntry& e) {
  return static_cast<std::uint16_t>((e.key[0] - 1) << 8 | e.key[1]);
}

std::string label_of(const LinkEntry& e) {
  std::string label(1, static_cast<char>(e.key[0]));
  if (e.key[1]) label += static_cast<char>(e.key[1]);
  return label;
}

bool same_ignoring_case(const std::string& a, const std::string& b) { return same_file_name(a, b); }

std::string describe_function(int function) {
  return function == 1 ? "leaves the reader (it asks first)" : "goes back to the previous document";
}

class Exporter {
 public:
  Exporter(std::string config_path, std::string colors_path)
      : config_path_(std::move(config_path)), colors_path_(std::move(colors_path)) {}

  WebEdition run() {
    if (!read_configuration()) return std::move(out_);
    load_colors();
    load_volumes();
    collect_volume_documents();
    resolve_key_definitions();
    resolve_entry();
    collect_plain_files();
    check_key_files();
    name_pages();
    for (auto& [key, doc] : volume_docs_) write_page(doc);
    for (auto& [name, doc] : file_docs_) write_page(doc);
    if (!entry_) write_missing_entry_page();
    out_.files[STYLE_SHEET] = style_sheet(colors_);
    return std::move(out_);
  }

 private:
  // --- Reading the library ---

  // The configuration as the reader finds and reads it; one the reader would refuse is
  // refused here, at the line where the reader stops.
  bool read_configuration() {
    auto loaded = load_configuration(config_path_);
    if (!loaded) {
      out_.problems.error(config_path_, "cannot read the configuration file");
      return false;
    }
    if (const auto& e = loaded->config.error) {
      // As lumovol check reports it: the stop, then what the reader took otherwise
      // than meant before it, which often explains it.
      out_.problems.error(loaded->path, e->line, e->text);
      for (const auto& w : loaded->config.warnings) out_.problems.warning(loaded->path, w.line, w.text);
      return false;
    }
    dir_ = loaded->dir;
    config_name_ = std::filesystem::path(loaded->path).filename().string();
    volumes_searched_ = loaded->volumes();
    config_ = std::move(loaded->config);
    return true;
  }

  void load_colors() {
    std::optional<std::string> bytes;
    if (!colors_path_.empty()) {
      bytes = read_file_bytes(colors_path_);
      if (!bytes) out_.problems.error(colors_path_, "cannot read the colours file");
    } else {
      std::string problem;
      if (auto f = find_library_file(dir_, DEFAULT_COLOR_FILE, &problem)) bytes = read_file_bytes(f->path);
    }
    if (bytes) colors_ = colors_from_bytes(*bytes);
  }

  void load_volumes() {
    std::set<std::uint16_t> seen;
    for (const ConfiguredVolume& cv : volumes_searched_) {
      // A volume number given twice: the reader finds the one read last, first here.
      if (cv.file.empty() || !seen.insert(cv.number).second) continue;
      std::string problem;
      auto file = find_library_file(dir_, cv.file, &problem);
      if (!file) {
        out_.problems.error(config_name_, "volume " + std::to_string(cv.number) + ": " + problem);
        continue;
      }
      auto image = VolumeImage::load(file->path, out_.problems);
      if (!image) continue;
      volumes_[cv.number] = {cv.file, std::make_unique<VolumeImage>(std::move(*image))};
    }
  }

  void collect_volume_documents() {
    for (const auto& [number, volume] : volumes_) {
      for (const Record& r : volume.image->records()) {
        Document d;
        d.volume = number;
        d.record = &r;
        d.where = volume.file + ":" + utf8(r.name);
        d.origin = utf8(volume.file) + ", document " + utf8(r.name) + " (" + kind_name(r.kind) + ")";
        d.text = r.text;
        switch (r.kind) {
          case vf::kKindMenu: d.kind = DocKind::LINKS; break;
          case vf::kKindIndex: d.kind = DocKind::INDEX; break;
          case vf::kKindList: d.kind = DocKind::LIST; break;
          default:
            d.kind = std::any_of(r.links.begin(), r.links.end(), [](const LinkEntry& e) { return e.key[0] != 'Z'; })
                         ? DocKind::LINKS
                         : DocKind::PLAIN;
        }
        d.lines = text_lines(d.text);
        finish_document(d, utf8(r.name));
        volume_docs_.emplace(DocKey{number, r.offset}, std::move(d));
      }
    }
  }

  void finish_document(Document& d, const std::string& fallback_title) {
    d.title_rows = title_rows_of(d.lines);
    d.title = d.title_rows > 0 ? utf8(shown_text(screen_cells(d.lines[0], d.bar_index))) : "";
    if (d.title.empty()) d.title = fallback_title;
  }

  // The reader's find_name: "@file" is a plain file; otherwise leading "*" are skipped,
  // an optional "(volume file)" restricts the search, and the volumes are searched in
  // the order the reader searches them.
  std::optional<Target> find_name(const std::string& name, bool file_form_allowed, std::string* problem) {
    if (file_form_allowed && !name.empty() && name[0] == '@') {
      Target t;
      t.kind = Target::PLAIN_FILE;
      t.file = name.substr(1);
      return t;
    }
    const auto parsed = parse_document_name(name);
    if (!parsed) {
      *problem = "bad document name '" + name + "'";
      return std::nullopt;
    }
    std::set<std::uint16_t> searched;
    for (const ConfiguredVolume& cv : volumes_searched_) {
      if (!parsed->searches(cv.file) || !searched.insert(cv.number).second) continue;
      auto v = volumes_.find(cv.number);
      if (v == volumes_.end() || v->second.file != cv.file) continue;
      if (const Record* r = v->second.image->find(parsed->name)) {
        Target t;
        t.kind = Target::VOLUME_DOC;
        t.volume = cv.number;
        t.offset = r->offset;
        return t;
      }
    }
    *problem = "no configured volume holds a document named '" + name + "'";
    return std::nullopt;
  }

  // The key definitions of the configuration, then of each domain, in the order the
  // reader finds them: the last line first.
  template <typename Visit>
  void for_each_key_definition(Visit visit) const {
    for (auto k = config_.keys.rbegin(); k != config_.keys.rend(); ++k) visit(*k);
    for (const ConfigDomain& d : config_.domains)
      for (auto k = d.keys.rbegin(); k != d.keys.rend(); ++k) visit(*k);
  }

  void resolve_key_definitions() {
    for_each_key_definition([&](const ConfigKey& k) {
      std::string problem;
      auto t = find_name(k.doc, true, &problem);
      if (!t)
        out_.problems.error(config_name_, k.line, "key " + key_display_name(k.key) + ": " + problem);
      else
        key_targets_[&k] = *t;
    });
  }

  void resolve_entry() {
    std::string problem;
    auto t = find_name("**" + config_.entry, false, &problem);
    if (t) {
      entry_ = DocKey{t->volume, t->offset};
    } else {
      out_.problems.error(config_name_, "the entry document: " + problem);
    }
  }

  // Plain files are reached from key definitions and from the bar lines of bar index
  // files, which may name further bar index files.
  void collect_plain_files() {
    std::deque<std::string> waiting;
    for (const auto& [def, target] : key_targets_)
      if (target.kind == Target::PLAIN_FILE) waiting.push_back(target.file);
    while (!waiting.empty()) {
      const std::string name = waiting.front();
      waiting.pop_front();
      if (file_by_name_.count(name)) continue;
      std::string problem;
      auto found = find_library_file(dir_, name, &problem);
      if (!found) {
        file_by_name_[name] = "";
        missing_files_[name] = problem;
        continue;
      }
      file_by_name_[name] = found->relative;
      if (file_docs_.count(found->relative)) continue;
      auto bytes = read_file_bytes(found->path);
      if (!bytes) {
        file_by_name_[name] = "";
        missing_files_[name] = "file '" + name + "' cannot be read";
        continue;
      }
      Document d = plain_document(found->relative, *bytes);
      if (d.bar_index)
        for (std::size_t i = 0; i < d.lines.size(); ++i)
          if (auto target = bar_target(d.lines, i)) waiting.push_back(*target);
      file_docs_.emplace(found->relative, std::move(d));
    }
  }

  // A key definition naming a plain file that is not there is reported once, with the
  // configuration, and left out of every page's keys.
  void check_key_files() {
    for_each_key_definition([&](const ConfigKey& k) {
      auto it = key_targets_.find(&k);
      if (it == key_targets_.end() || it->second.kind != Target::PLAIN_FILE) return;
      auto missing = missing_files_.find(it->second.file);
      if (missing == missing_files_.end()) return;
      out_.problems.error(config_name_, k.line, "key " + key_display_name(k.key) + ": " + missing->second);
      key_targets_.erase(it);
    });
  }

  Document plain_document(const std::string& relative, const std::string& bytes) {
    Document d;
    d.where = relative + ":@" + relative;
    d.bar_index = is_bar_index_file(bytes);
    d.kind = d.bar_index ? DocKind::INDEX : DocKind::PLAIN;
    d.origin = utf8(relative) + (d.bar_index ? " (bar index file)" : " (plain file)");
    d.text = plain_file_text(bytes);
    d.lines = text_lines(d.text);
    finish_document(d, utf8(relative));
    return d;
  }

  void name_pages() {
    if (entry_) {
      auto it = volume_docs_.find(*entry_);
      if (it != volume_docs_.end()) it->second.page = PageNames::ENTRY_PAGE;
    }
    for (auto& [key, doc] : volume_docs_)
      if (doc.page.empty()) doc.page = names_.take(std::to_string(key.volume) + "-", doc.record->name);
    for (auto& [relative, doc] : file_docs_) doc.page = names_.take("file-", relative);
  }

  // --- Links ---

  struct Resolved {
    std::string href;   // empty: no page
    std::string text;   // what it leads to or does, for the foot and the title
    bool ok = false;
  };

  Resolved resolve(const Target& t, const Document& from, const std::string& what) {
    Resolved r;
    switch (t.kind) {
      case Target::FUNCTION:
        if (t.function == 1 || t.function == 2) {
          r.text = describe_function(t.function);
          r.ok = true;
        } else {
          problem(from, what + " names function " + std::to_string(t.function) + "; only 1 (exit) and 2 (previous) exist");
        }
        return r;
      case Target::PLAIN_FILE: {
        auto name = file_by_name_.find(t.file);
        if (name == file_by_name_.end() || name->second.empty()) {
          auto why = missing_files_.find(t.file);
          problem(from, what + ": " + (why != missing_files_.end() ? why->second : "file '" + t.file + "' not found"));
          return r;
        }
        const Document& d = file_docs_.at(name->second);
        return {d.page, d.title, true};
      }
      case Target::VOLUME_DOC: return resolve_record(t.volume, t.offset, from, what);
      case Target::NONE: return r;
    }
    return r;
  }

  Resolved resolve_record(std::uint16_t volume, std::uint32_t offset, const Document& from, const std::string& what) {
    auto doc = volume_docs_.find(DocKey{volume, offset});
    if (doc != volume_docs_.end()) return {doc->second.page, doc->second.title, true};
    auto v = volumes_.find(volume);
    if (v == volumes_.end()) {
      const bool configured = volume_by_number(volumes_searched_, volume) != nullptr;
      problem(from, what + " points at volume " + std::to_string(volume) +
                        (configured ? ", which cannot be read" : ", which the configuration does not name"));
      return {};
    }
    // A target inside a document's text: its page, at the line that holds the byte.
    for (const Record& r : v->second.image->records()) {
      if (offset < r.offset + r.text_offset || offset >= r.offset + r.length) continue;
      const Document& d = volume_docs_.at(DocKey{volume, r.offset});
      const std::string before = r.text.substr(0, offset - r.offset - r.text_offset);
      const int line = static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
      if (line > static_cast<int>(d.lines.size())) break;
      out_.problems.warning(from.where, what + " points into document '" + utf8(r.name) + "' at line " +
                                            std::to_string(line) + ", not at its start; the page links to that line");
      return {d.page + "#" + line_anchor(line), d.title, true};
    }
    problem(from, what + " points at record " + std::to_string(offset) + " of " + v->second.file +
                      ", where no document begins");
    return {};
  }

  Target entry_target(const LinkEntry& e) {
    Target t;
    if (e.volume == vf::kFunctionVolume) {
      t.kind = Target::FUNCTION;
      t.function = static_cast<std::uint16_t>(-static_cast<std::int32_t>(e.offset & 0xFFFF));
    } else {
      t.kind = Target::VOLUME_DOC;
      t.volume = e.volume;
      t.offset = e.offset;
    }
    return t;
  }

  void problem(const Document& from, const std::string& what) { out_.problems.error(from.where, what); }

  CellLink cell_link(const Resolved& r, int first, int last) {
    CellLink l;
    l.first = first;
    l.last = last;
    l.href = r.href;
    l.note = r.text;
    return l;
  }

  // Link mode: each mark whose name is a label of the table, over its extent.
  void add_marks(const Document& d, const std::string& line, PageLine& out, std::set<std::size_t>& marked) {
    int previous_last = -1;
    for (const LinkMark& m : link_marks(line)) {
      const auto& links = d.record->links;
      std::size_t i = 0;
      while (i < links.size() && !(is_letter_label(links[i]) && same_ignoring_case(mark_name(links[i]), m.name))) ++i;
      if (i == links.size()) continue;
      marked.insert(i);
      const Resolved r = resolve(entry_target(links[i]), d, "link <" + utf8(m.name) + ">");
      if (!r.ok) continue;
      int first = 0, last = 0;
      link_extent(line, m.name_column, &first, &last);
      first = std::max(first, previous_last + 1);
      if (first > last) continue;
      out.links.push_back(cell_link(r, first, last));
      previous_last = last;
    }
  }

  // A label as the reader compares it with marks: its letters and digits.
  static std::string mark_name(const LinkEntry& e) {
    std::string name;
    for (int k = 0; k < 2 && e.key[k] && rules::is_link_name_byte(e.key[k]); ++k) name += static_cast<char>(e.key[k]);
    return name;
  }

  std::optional<Target> reference_target(const Document& d, const std::string& line, int number) {
    const std::string what = "reference line " + std::to_string(number);
    std::uint32_t offset = 0;
    std::uint16_t volume = 0;
    const rules::reference_result numbers = reference_numbers(line, &offset, &volume);
    if (numbers == rules::REF_NO_CR) {
      problem(d, what + " has no CR before its target");
      return std::nullopt;
    }
    if (numbers == rules::REF_BAD_NUMBER) {
      problem(d, what + " has a target number out of range");
      return std::nullopt;
    }
    Target t;
    t.kind = Target::VOLUME_DOC;
    t.volume = static_cast<std::uint16_t>(volume);
    t.offset = static_cast<std::uint32_t>(offset);
    return t;
  }

  // A choice line that leads somewhere is a link over the whole of its shown text.
  void add_choice(const Document& d, std::size_t i, PageLine& out) {
    const std::string& line = d.lines[i];
    const int number = static_cast<int>(i) + 1;
    std::optional<Target> target;
    std::string what;
    if (d.bar_index) {
      auto name = bar_target(d.lines, i);
      if (!name) return;
      what = "bar line " + std::to_string(number);
      if (name->empty()) {
        problem(d, what + " names no file");
        return;
      }
      target = Target{Target::PLAIN_FILE, 0, 0, *name, 0};
    } else if (is_reference_line(line)) {
      what = "reference line " + std::to_string(number);
      target = reference_target(d, line, number);
    }
    if (!target) return;
    const Resolved r = resolve(*target, d, what);
    int last = static_cast<int>(out.cells.size()) - 1;
    while (last >= 0 && out.cells[last].glyph == ' ' && !out.cells[last].highlight) --last;
    if (!r.ok || last < 0) return;
    out.links.push_back(cell_link(r, 0, last));
  }

  // --- Pages ---

  void write_page(const Document& d) {
    Page page;
    page.title = d.title;
    page.site = site_title();
    page.origin = d.origin;
    page.title_rows = d.title_rows;
    std::set<std::size_t> marked;
    for (std::size_t i = 0; i < d.lines.size(); ++i) {
      PageLine line;
      line.cells = screen_cells(d.lines[i], d.bar_index);
      if (d.kind == DocKind::LINKS && d.record) add_marks(d, d.lines[i], line, marked);
      if (d.kind == DocKind::INDEX || d.kind == DocKind::LIST) add_choice(d, i, line);
      page.lines.push_back(std::move(line));
    }
    page.foot = foot_of(d, marked);
    out_.files[d.page] = page_html(page);
  }

  // The keys a reader of this document has beyond its marks: its key links, the labels
  // whose marks are not in the text, and the configuration's key definitions, which the
  // document's own key links hide.
  std::vector<FootEntry> foot_of(const Document& d, const std::set<std::size_t>& marked) {
    std::vector<FootEntry> foot;
    std::set<std::uint16_t> own_keys;
    if (d.record) {
      const auto& links = d.record->links;
      for (std::size_t i = 0; i < links.size(); ++i) {
        const LinkEntry& e = links[i];
        const bool key = !is_letter_label(e);
        // A marked function link is listed too, so that the page says what it does.
        const bool function = e.volume == vf::kFunctionVolume;
        if (!key && ((marked.count(i) && !function) || (d.kind != DocKind::LINKS && d.kind != DocKind::PLAIN)))
          continue;
        std::string shown = key ? key_display_name(key_code_of_entry(e)) : utf8(label_of(e));
        if (!key && marked.count(i)) shown = "<" + shown + ">";
        if (key) {
          if (!own_keys.insert(key_code_of_entry(e)).second) continue;
        }
        // Typed, a letter label opens only documents: an unmarked function link is no way
        // to run its function, and the page does not offer it.
        if (function && !key && !marked.count(i)) continue;
        const Resolved r = resolve(entry_target(e), d, (key ? "key link " : "link ") + shown);
        if (!r.ok) continue;
        // A function may be run by Enter on its mark and by a key as well: each line says
        // which way it is, so the two do not read as one listed twice.
        const std::string way = !function ? "" : key ? "this key " : "Enter on this mark ";
        foot.push_back({shown, r.href, way + r.text});
      }
    }
    std::set<std::uint16_t> defined;
    for (const ConfigKey& k : config_.keys) defined.insert(k.key);
    if (const ConfigDomain* domain = config_.domain_of(d.volume))
      for (const ConfigKey& k : domain->keys) defined.insert(k.key);
    for (std::uint16_t key : defined) {
      if (own_keys.count(key)) continue;
      const ConfigKey* k = config_.key_definition(d.volume, key);
      auto t = k ? key_targets_.find(k) : key_targets_.end();
      if (t == key_targets_.end()) continue;  // reported once, with the configuration
      const Resolved r = resolve(t->second, d, "key " + key_display_name(key));
      if (r.ok) foot.push_back({key_display_name(key), r.href, r.text});
    }
    return foot;
  }

  void write_missing_entry_page() {
    Page page;
    page.title = "Contents";
    page.site = site_title();
    page.origin = utf8(config_name_) + ": the entry document '" + utf8(config_.entry) + "' is in no configured volume";
    for (const auto& [key, doc] : volume_docs_) page.foot.push_back({std::to_string(key.volume), doc.page, doc.title});
    for (const auto& [name, doc] : file_docs_) page.foot.push_back({"file", doc.page, doc.title});
    out_.files[PageNames::ENTRY_PAGE] = page_html(page);
  }

  // The configuration's title, PC text like every name of the library.
  std::string site_title() const { return config_.title.empty() ? "LUMO library" : utf8(config_.title); }

  struct LoadedVolume {
    std::string file;
    std::unique_ptr<VolumeImage> image;
  };

  std::string config_path_, colors_path_, dir_, config_name_;
  ReaderConfig config_;
  std::vector<ConfiguredVolume> volumes_searched_;  // in the order the reader searches them
  ScreenColors colors_;
  std::map<std::uint16_t, LoadedVolume> volumes_;
  std::map<DocKey, Document> volume_docs_;
  std::map<std::string, Document> file_docs_;        // by the file found, relative
  std::map<std::string, std::string> file_by_name_;  // name as written -> relative, "" if missing
  std::map<std::string, std::string> missing_files_;
  std::map<const ConfigKey*, Target> key_targets_;
  std::optional<DocKey> entry_;
  PageNames names_;
  WebEdition out_;
};

}  // namespace

WebEdition export_library(const std::string& config_path, const std::string& colors_path) {
  return Exporter(config_path, colors_path).run();
}

}  // namespace lumovol
