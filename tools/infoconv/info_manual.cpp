// Reading an Info manual: its files, its nodes, its tag table.
#include "info_manual.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "compressed_file.h"
#include "info_coding.h"
#include "info_markup.h"
#include "lower_case.h"
#include "parallel_work.h"

namespace infoconv {
namespace {

constexpr char kSeparator = 0x1F;
constexpr char kQuote = 0x7F;
constexpr const char* kCompressionSuffixes[] = {"", ".gz", ".xz", ".bz2"};

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// One file of the manual as read: the main file, or a subfile of a split manual.
struct InfoFile {
  std::string name;
  std::string own_bytes;                     // a subfile's, read for it
  const std::string* main_bytes = nullptr;   // the caller's main file: not copied
  std::size_t global_start = 0;  // the Indirect table's offset of its first node
  std::size_t first_node = 0;    // where its first separator is, in its own bytes
  const std::string& bytes() const { return main_bytes ? *main_bytes : own_bytes; }
};

// A node as found in a file, before decoding.
struct FoundNode {
  std::size_t file = 0;
  std::size_t at = 0;          // its separator, in the file's bytes
  std::size_t body = 0;        // its first text byte
  std::size_t end = 0;         // the next separator or the file's end
  std::string header;          // the header line
};

struct TagEntry {
  bool is_anchor = false;
  std::string name;
  std::size_t offset = 0;
};

// Where the segment after a separator begins its text: an optional form feed and the
// line end after the separator are passed over.
std::size_t segment_start(const std::string& b, std::size_t separator) {
  std::size_t p = separator + 1;
  if (p < b.size() && b[p] == '\f') ++p;
  if (p < b.size() && b[p] == '\r') ++p;
  if (p < b.size() && b[p] == '\n') ++p;
  return p;
}

// A header or table line is never longer than this: looking no further keeps a file of
// separators without line ends from costing time in the square of its size.
constexpr std::size_t kMaxLine = 8192;

// Where the line at p ends (its LF, or the end of the bytes), looking at most kMaxLine
// bytes ahead.
std::size_t line_end(const std::string& b, std::size_t p) {
  const std::size_t limit = std::min(b.size(), p + kMaxLine);
  const void* lf = p < limit ? std::memchr(b.data() + p, '\n', limit - p) : nullptr;
  return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - b.data()) : limit;
}

std::string line_at(const std::string& b, std::size_t p) {
  std::string line = b.substr(p, line_end(b, p) - p);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::size_t next_separator(const std::string& b, std::size_t from) {
  const std::size_t at = b.find(kSeparator, from);
  return at == std::string::npos ? b.size() : at;
}

// A header field's value: quoted (0x7F ... 0x7F) or up to a comma or tab.
std::string header_field(const std::string& header, const char* key) {
  const std::string k = std::string(key) + ":";
  std::size_t at = 0;
  for (;;) {
    at = header.find(k, at);
    if (at == std::string::npos) return "";
    // Only at the header's start or after a separator between fields.
    if (at == 0 || header[at - 1] == ' ' || header[at - 1] == ',' || header[at - 1] == '\t') break;
    at += k.size();
  }
  std::size_t p = at + k.size();
  while (p < header.size() && (header[p] == ' ' || header[p] == '\t')) ++p;
  if (p < header.size() && header[p] == kQuote) {
    const std::size_t close = header.find(kQuote, p + 1);
    if (close != std::string::npos) return header.substr(p + 1, close - p - 1);
  }
  std::size_t e = p;
  // A "(manual)" part may hold commas: the field goes on to its ')'.
  if (e < header.size() && header[e] == '(') {
    const std::size_t close = header.find(')', e);
    if (close != std::string::npos) e = close;
  }
  while (e < header.size() && header[e] != ',' && header[e] != '\t') ++e;
  std::string value = header.substr(p, e - p);
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

// The header's Node field: its value runs to the next field's keyword, since a node
// name may hold a comma only when quoted.
bool is_node_header(const std::string& header) { return header.find("Node:") != std::string::npos; }

void find_nodes(const InfoFile& f, std::size_t file_index, std::vector<FoundNode>* out) {
  const std::string& b = f.bytes();
  for (std::size_t at = b.find(kSeparator); at < b.size(); at = next_separator(b, at + 1)) {
    const std::size_t start = segment_start(b, at);
    if (start >= b.size()) break;
    const std::string header = line_at(b, start);
    if (!is_node_header(header) || header.rfind("Tag Table:", 0) == 0 || header.rfind("Indirect:", 0) == 0)
      continue;
    FoundNode n;
    n.file = file_index;
    n.at = at;
    n.header = header;
    const std::size_t eol = line_end(b, start);
    n.body = std::min(b.size(), eol + 1);
    n.end = next_separator(b, n.body);
    out->push_back(n);
  }
}

// A table line's byte offset: decimal digits only, few enough to fit.
std::optional<std::size_t> table_offset(const std::string& digits) {
  if (digits.empty() || digits.size() >= 12 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return static_cast<std::size_t>(std::stoull(digits));
}

// "name: offset" lines of the Indirect table.
std::vector<std::pair<std::string, std::size_t>> indirect_table(const std::string& b, std::size_t start) {
  std::vector<std::pair<std::string, std::size_t>> out;
  const std::size_t end = next_separator(b, start);
  std::size_t p = b.find('\n', start);
  while (p != std::string::npos && p < end) {
    ++p;
    const std::string line = line_at(b, p);
    const std::size_t colon = line.rfind(": ");
    if (colon != std::string::npos)
      if (const std::optional<std::size_t> offset = table_offset(line.substr(colon + 2)))
        out.emplace_back(line.substr(0, colon), *offset);
    p = b.find('\n', p);
  }
  return out;
}

std::vector<TagEntry> tag_table(const std::string& b, std::size_t start) {
  std::vector<TagEntry> out;
  const std::size_t end = next_separator(b, start);
  std::size_t p = b.find('\n', start);
  while (p != std::string::npos && p < end) {
    ++p;
    const std::string line = line_at(b, p);
    const std::size_t del = line.rfind(kQuote);
    const bool node = line.rfind("Node: ", 0) == 0, ref = line.rfind("Ref: ", 0) == 0;
    const std::size_t from = node ? 6 : 5;
    if ((node || ref) && del != std::string::npos && del >= from)
      if (const std::optional<std::size_t> offset = table_offset(line.substr(del + 1)))
        out.push_back(TagEntry{ref, line.substr(from, del - from), *offset});
    p = b.find('\n', p);
  }
  return out;
}

// A subfile's name as the Indirect table gives it is only ever a plain file name of the
// manual's own directory.
bool plain_file_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::size_t count_lines(const std::string& b, std::size_t from, std::size_t to) {
  return static_cast<std::size_t>(std::count(b.begin() + static_cast<std::ptrdiff_t>(from),
                                             b.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
}

// Where the Indirect table and the tag table begin, npos for one that is not there.
void find_tables(const std::string& b, std::size_t* indirect_at, std::size_t* tags_at) {
  for (std::size_t at = b.find(kSeparator); at < b.size(); at = next_separator(b, at + 1)) {
    const std::size_t start = segment_start(b, at);
    if (b.compare(start, 9, "Indirect:") == 0 && *indirect_at == std::string::npos) *indirect_at = start;
    if (b.compare(start, 10, "Tag Table:") == 0 && *tags_at == std::string::npos) *tags_at = start;
  }
}

// A subfile as read: its bytes (none when it could not be read) and the problems met.
struct SubfileRead {
  std::optional<std::string> bytes;
  std::vector<std::string> problems;
};

// The subfiles a split manual names, read ahead on a few threads at once, a few at a
// time and only while they stay within the limit on the whole manual: the parse asks
// for them one by one, in the order of the Indirect table, and then finds them read.
class SubfilesAhead {
 public:
  using Read = std::function<SubfileRead(const std::string& name)>;

  SubfilesAhead(const std::string& main_bytes, const ReadLimits& limits, const Read& read) : read_(read) {
    std::size_t indirect_at = std::string::npos, tags_at = std::string::npos;
    find_tables(main_bytes, &indirect_at, &tags_at);
    if (indirect_at == std::string::npos) return;
    std::vector<std::string> names;
    for (const auto& entry : indirect_table(main_bytes, indirect_at))
      if (names.size() < limits.max_subfiles && plain_file_name(entry.first)) names.push_back(entry.first);
    std::size_t total = main_bytes.size();
    for (std::size_t from = 0, count = 0; from < names.size() && total <= limits.max_total_bytes; from += count) {
      // No more at once than the limit has room for at their largest: a manual of huge
      // subfiles holds no more than one of them beyond the limit, as when read one by one.
      const std::size_t room = (limits.max_total_bytes - total) / std::max<std::size_t>(limits.max_file_bytes, 1);
      count = std::min({kMostWorkThreads, names.size() - from, std::max<std::size_t>(room, 1)});
      std::vector<SubfileRead> got(count);
      for_each_item(count, [&](std::size_t i) { got[i] = read_(names[from + i]); }, 1);
      for (std::size_t i = 0; i < count; ++i) {
        if (got[i].bytes) total += got[i].bytes->size();
        ahead_.emplace(names[from + i], std::move(got[i]));
      }
    }
  }

  // The subfile read ahead, else read now; each read ahead is handed out once.
  SubfileRead take(const std::string& name) {
    auto it = ahead_.find(name);
    if (it == ahead_.end()) return read_(name);
    SubfileRead r = std::move(it->second);
    ahead_.erase(it);
    return r;
  }

 private:
  Read read_;
  std::unordered_map<std::string, SubfileRead> ahead_;
};

void index_manual(Manual& m) {
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    m.node_index.emplace(m.nodes[i].name, i);
    m.node_index_folded.emplace(lower_case(m.nodes[i].name), i);
  }
  for (std::size_t i = 0; i < m.anchors.size(); ++i) m.anchor_index.emplace(m.anchors[i].name, i);
}

Node decoded_node(const FoundNode& f, const InfoFile& file, Coding coding) {
  Node n;
  const auto field = [&](const char* key) { return parse_node_ref(to_utf8(header_field(f.header, key), coding)); };
  n.name = normalized_name(to_utf8(header_field(f.header, "Node"), coding));
  n.next = field("Next");
  n.prev = field("Prev");
  if (n.prev.empty()) n.prev = field("Previous");
  n.up = field("Up");
  n.text = to_utf8(std::string_view(file.bytes()).substr(f.body, f.end - f.body), coding);
  auto scanned = std::make_shared<const NodeMarkup>(scan_markup(n.text));
  const NodeMarkup& markup = *scanned;
  n.markup = std::move(scanned);
  n.is_index = markup.is_index;
  // Lines counted on from the last place asked about: the spots come in text order
  // (menu and index entries, then references), so each is counted once or twice.
  std::size_t counted_to = 0, lines_before = 0;
  const auto line_of = [&](std::size_t offset) {
    if (offset < counted_to) counted_to = lines_before = 0;
    lines_before += count_lines(n.text, counted_to, offset);
    counted_to = offset;
    return lines_before;
  };
  for (const MenuSpot& s : markup.menu) {
    if (n.is_index)
      n.index.push_back(IndexEntry{s.label, s.target, s.target_line, line_of(s.start)});
    else
      n.menu.push_back(MenuEntry{s.label, s.target, line_of(s.start)});
  }
  for (const XrefSpot& x : markup.xrefs) n.references.push_back(CrossReference{x.label, x.target, line_of(x.start)});
  const std::size_t rule = n.text.find("-------- Footnotes --------");
  if (rule != std::string::npos) n.footnotes_line = line_of(rule);
  return n;
}

}  // namespace

namespace {

// The name as the tables hold it: most names asked for come from the manual's own
// markup, normalized already, and are looked up without a copy.
const std::string& as_normalized(const std::string& given, std::string* copy) {
  if (is_normalized(given)) return given;
  *copy = normalized_name(given);
  return *copy;
}

}  // namespace

const Node* Manual::find_node(const std::string& given) const {
  std::string copy;
  const std::string& name = as_normalized(given, &copy);
  if (auto it = node_index.find(name); it != node_index.end()) return &nodes[it->second];
  if (auto it = node_index_folded.find(lower_case(name)); it != node_index_folded.end()) return &nodes[it->second];
  return nullptr;
}

const Anchor* Manual::find_anchor(const std::string& given) const {
  std::string copy;
  const std::string& name = as_normalized(given, &copy);
  if (auto it = anchor_index.find(name); it != anchor_index.end()) return &anchors[it->second];
  return nullptr;
}

std::string manual_name_of(const std::string& path) {
  std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  for (const char* suffix : {".gz", ".xz", ".bz2"})
    if (ends_with(name, suffix)) name = name.substr(0, name.size() - std::char_traits<char>::length(suffix));
  // "-N" of a subfile, then ".info".
  const std::size_t dash = name.rfind('-');
  if (dash != std::string::npos && dash + 1 < name.size() &&
      std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dash) + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      ends_with(name.substr(0, dash), ".info"))
    name = name.substr(0, dash);
  if (ends_with(name, ".info")) name = name.substr(0, name.size() - 5);
  return name;
}

Manual parse_manual(const std::string& name, const std::string& main_bytes, const SubfileReader& subfile,
                    const ReadLimits& limits) {
  Manual m;
  m.name = name;
  m.coding = declared_coding(main_bytes);
  const Coding coding = coding_named(m.coding);

  std::vector<InfoFile> files;
  std::size_t indirect_at = std::string::npos, tags_at = std::string::npos;
  find_tables(main_bytes, &indirect_at, &tags_at);
  if (indirect_at != std::string::npos) {
    std::size_t total = main_bytes.size();
    for (const auto& [file_name, offset] : indirect_table(main_bytes, indirect_at)) {
      if (files.size() == limits.max_subfiles) {
        m.problems.push_back(name + ": more than " + std::to_string(limits.max_subfiles) + " subfiles; the rest left out");
        break;
      }
      if (!plain_file_name(file_name)) {
        m.problems.push_back(name + ": subfile '" + file_name + "' is outside the manual's directory; not read");
        continue;
      }
      std::optional<std::string> bytes = subfile(file_name);
      if (!bytes) {
        m.problems.push_back(name + ": subfile '" + file_name + "' is missing; its nodes are left out");
        continue;
      }
      if (total + bytes->size() > limits.max_total_bytes) {
        m.problems.push_back(name + ": larger than " + std::to_string(limits.max_total_bytes >> 20) +
                             " MB; subfile '" + file_name + "' and the rest left out");
        break;
      }
      total += bytes->size();
      InfoFile f{file_name, std::move(*bytes), nullptr, offset, 0};
      f.first_node = next_separator(f.bytes(), 0);
      files.push_back(std::move(f));
    }
  } else {
    files.push_back(InfoFile{name, {}, &main_bytes, 0, 0});
  }

  std::vector<FoundNode> found;
  for (std::size_t i = 0; i < files.size(); ++i) find_nodes(files[i], i, &found);
  if (found.empty()) m.problems.push_back(name + ": no nodes found");

  // Nodes are found by their separators; the tag table's offsets are only hints,
  // used for what it alone knows: where the anchors are.
  std::unordered_map<std::string, std::size_t> found_by_name;
  // Each node is decoded on its own, on a few cores at once; which of them are kept is
  // decided after, in the order of the files.
  std::vector<Node> decoded(found.size());
  const std::vector<std::size_t> largest =
      largest_first(found.size(), [&](std::size_t i) { return found[i].end - found[i].body; });
  for_each_item_in_order(largest, [&](std::size_t i) { decoded[i] = decoded_node(found[i], files[found[i].file], coding); });
  m.nodes.reserve(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    Node n = std::move(decoded[i]);
    if (n.name.empty()) {
      m.problems.push_back(name + ": a node without a name at byte " + std::to_string(found[i].at) + " of " +
                           files[found[i].file].name + "; left out");
      continue;
    }
    if (!found_by_name.emplace(n.name, i).second) {
      m.problems.push_back(name + ": node '" + n.name + "' appears twice; the second is left out");
      continue;
    }
    m.nodes.push_back(std::move(n));
  }

  if (tags_at != std::string::npos) {
    const std::vector<TagEntry> tags = tag_table(main_bytes, tags_at);
    // The file and place in it that a tag offset names.
    const auto locate = [&](std::size_t offset, std::size_t* file, std::size_t* local) {
      if (indirect_at == std::string::npos) {
        *file = 0;
        *local = offset;
        return !files.empty();
      }
      bool any = false;
      for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].global_start <= offset) {
          *file = i;
          any = true;
        }
      }
      if (!any) return false;
      *local = offset - files[*file].global_start + files[*file].first_node;
      return true;
    };
    // Each node's offset as the tag table says and as found: anchors in it are moved
    // by the same difference, so a tag table off by some bytes still places them.
    struct TaggedNode {
      std::size_t file, tagged, found;
    };
    std::vector<TaggedNode> tagged;
    for (const TagEntry& t : tags) {
      if (t.is_anchor) continue;
      auto it = found_by_name.find(normalized_name(to_utf8(t.name, coding)));
      std::size_t file = 0, local = 0;
      if (it == found_by_name.end() || !locate(t.offset, &file, &local)) continue;
      const FoundNode& f = found[it->second];
      if (f.file == file) tagged.push_back(TaggedNode{file, local, f.at});
    }
    std::sort(tagged.begin(), tagged.end(), [](const TaggedNode& a, const TaggedNode& b) {
      return a.file != b.file ? a.file < b.file : a.tagged < b.tagged;
    });
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> found_at;
    for (std::size_t i = 0; i < found.size(); ++i) found_at.emplace(std::make_pair(found[i].file, found[i].at), i);
    std::size_t off_by = 0;
    for (const TaggedNode& t : tagged) off_by += t.tagged != t.found;
    if (off_by > 0)
      m.problems.push_back(name + ": " + std::to_string(off_by) + " tag table offsets are off; nodes found near them");
    for (const TagEntry& t : tags) {
      if (!t.is_anchor) continue;
      std::size_t file = 0, local = 0;
      if (!locate(t.offset, &file, &local)) continue;
      // The last node of that file tagged at or before the anchor.
      auto after = std::upper_bound(tagged.begin(), tagged.end(), std::make_pair(file, local),
                                    [](const std::pair<std::size_t, std::size_t>& v, const TaggedNode& n) {
                                      return v.first != n.file ? v.first < n.file : v.second < n.tagged;
                                    });
      if (after == tagged.begin() || (after - 1)->file != file) continue;
      const TaggedNode& in = *(after - 1);
      const std::size_t place = local - in.tagged + in.found;
      auto node_it = found_at.find(std::make_pair(file, in.found));
      if (node_it == found_at.end()) continue;
      const FoundNode* node = &found[node_it->second];
      const std::size_t at = std::clamp(place, node->body, node->end);
      Anchor a;
      a.name = normalized_name(to_utf8(t.name, coding));
      a.node = normalized_name(to_utf8(header_field(node->header, "Node"), coding));
      a.line = count_lines(files[file].bytes(), node->body, at);
      if (!a.name.empty()) m.anchors.push_back(std::move(a));
    }
  }
  index_manual(m);
  return m;
}

std::optional<Manual> read_manual(const std::string& path, std::string* error, const ReadLimits& limits) {
  std::string why;
  std::optional<FileBytes> main = read_info_file(path, limits.max_file_bytes, &why);
  if (!main) {
    *error = path + ": " + why;
    return std::nullopt;
  }
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  char real_dir[PATH_MAX];
  const bool have_dir = realpath(dir.c_str(), real_dir) != nullptr;
  // A subfile is read only when it really lies in the main file's directory: a symbolic
  // link that leads elsewhere is refused like a name with a directory in it.
  const auto read_subfile = [&](const std::string& name) {
    SubfileRead read;
    if (!have_dir) return read;
    for (const char* suffix : kCompressionSuffixes) {
      const std::string candidate = dir + "/" + name + suffix;
      char real[PATH_MAX];
      if (realpath(candidate.c_str(), real) == nullptr) continue;
      const std::string r(real);
      const std::size_t s = r.rfind('/');
      const std::string parent = s == 0 ? "/" : r.substr(0, s);
      if (parent != real_dir) {
        read.problems.push_back(manual_name_of(path) + ": subfile '" + name + suffix +
                                "' leads outside the manual's directory; not read");
        return read;
      }
      std::string e;
      std::optional<FileBytes> bytes = read_info_file(r, limits.max_file_bytes, &e);
      if (!bytes) continue;
      if (bytes->cut) read.problems.push_back(candidate + ": larger than the limit; cut");
      if (!e.empty()) read.problems.push_back(candidate + ": " + e);
      read.bytes = std::move(bytes->bytes);
      return read;
    }
    return read;
  };
  SubfilesAhead ahead(main->bytes, limits, read_subfile);
  std::vector<std::string> subfile_problems;
  const SubfileReader subfile = [&](const std::string& name) -> std::optional<std::string> {
    SubfileRead read = ahead.take(name);
    subfile_problems.insert(subfile_problems.end(), read.problems.begin(), read.problems.end());
    return std::move(read.bytes);
  };
  Manual m = parse_manual(manual_name_of(path), main->bytes, subfile, limits);
  m.path = path;
  if (main->cut) m.problems.insert(m.problems.begin(), path + ": larger than the limit; cut");
  if (!why.empty()) m.problems.insert(m.problems.begin(), path + ": " + why);
  m.problems.insert(m.problems.end(), subfile_problems.begin(), subfile_problems.end());
  return m;
}

}  // namespace infoconv
