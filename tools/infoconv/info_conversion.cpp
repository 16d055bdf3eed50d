// Converting manuals into a library: documents named and placed, references resolved
// across manuals, the volumes, lumo.cfg and nodes.tsv written.
#include "info_conversion.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "authoring/volume_writer.h"
#include "format/volume_format.h"
#include "info_markup.h"
#include "lower_case.h"
#include "node_layout.h"
#include "output_files.h"
#include "parallel_work.h"
#include "pc_text.h"

namespace infoconv {
namespace {

constexpr std::size_t kMaxDocumentName = 63;
constexpr std::size_t kMaxVolumeStem = 40;
constexpr int kMaxManualVolumes = 999;
constexpr int kVolumeSlots = 127;
constexpr std::size_t kMaxTitleCells = 76;
constexpr const char* kTopNode = "Top";

// A name of printable ASCII, cut to `most` bytes: document and file names stay
// readable on every terminal and in a configuration line.
std::string plain_name(const std::string& name, std::size_t most, bool for_file) {
  std::string out;
  for (unsigned char c : name) {
    const bool ok = for_file ? (std::isalnum(c) || c == '-' || c == '_' || c == '.') : (c >= 0x20 && c < 0x7F);
    // A source's directive line cannot hold a double quote.
    out.push_back(!ok ? '_' : c == '"' ? '\'' : static_cast<char>(c));
  }
  if (for_file && !out.empty() && out[0] == '.') out[0] = '_';
  // A document name that begins with '(' names a volume to the reader's lookup, and
  // '*' and '@' mean special documents and plain files there.
  if (!for_file && !out.empty() && (out[0] == '(' || out[0] == '*' || out[0] == '@')) out[0] = '_';
  if (out.size() > most) out.resize(most);
  return out.empty() ? "_" : out;
}

// Unique names within one volume (compared without regard to case, as a reader might
// look them up): a name taken already gets "~2", "~3"... within the length limit.
class NameSet {
 public:
  std::string take(const std::string& wanted, std::size_t most) {
    std::string name = wanted;
    // Numbering goes on from where it stopped for this name, so that many nodes of one
    // name cost no more than as many names.
    int& n = next_number_[lower_case(wanted)];
    if (n == 0) n = 2;
    while (!taken_.insert(lower_case(name)).second) {
      const std::string tail = "~" + std::to_string(n++);
      name = wanted.substr(0, std::min(wanted.size(), most - tail.size())) + tail;
    }
    return name;
  }

 private:
  std::set<std::string> taken_;
  std::unordered_map<std::string, int> next_number_;
};

struct ConvertedManual {
  Manual manual;
  std::string volume_file;
  std::string volume_path;  // the volume file in the output directory, as links name it
  int number = 0;
  std::unordered_map<std::string, std::string> documents;  // node name to document name
  std::string top;  // the node that goes into the menus volume
};

std::string title_of(const std::string& manual, const std::string& node) {
  std::string t = manual.empty() ? node : manual + ": " + node;
  // A title is one line: a longer one is cut with an ellipsis.
  std::string pc = utf8_to_pc(t);
  if (pc.size() > kMaxTitleCells) t = t.substr(0, kMaxTitleCells - 3) + "...";
  return t;
}

// A field of nodes.tsv, appended to its text: the table's own separators become blanks.
void append_tsv_field(std::string& t, std::string_view field) {
  const std::size_t from = t.size();
  t += field;
  for (std::size_t i = from; i < t.size(); ++i)
    if (t[i] == '\t' || t[i] == '\n' || t[i] == '\r') t[i] = ' ';
}

class Converter {
 public:
  explicit Converter(const ConversionRequest& r) : request_(r) {}

  ConversionResult run() {
    std::string error;
    if (!make_output_dir(request_.output_dir, &error)) {
      result_.problems.push_back(error);
      return result_;
    }
    read_manuals();
    if (manuals_.empty() && !request_.with_directory) {
      result_.problems.push_back("no manual could be read");
      return result_;
    }
    name_documents();
    lay_out();
    write_library();
    return result_;
  }

 private:
  // Several manuals are read at once, each on its own; which of them are kept is
  // decided after, in the order asked for.
  void read_manuals() {
    const std::vector<std::string>& paths = request_.manual_paths;
    std::vector<std::optional<Manual>> read(paths.size());
    std::vector<std::string> errors(paths.size());
    const auto read_one = [&](std::size_t i) { read[i] = read_manual(paths[i], &errors[i], request_.limits); };
    for_each_item(paths.size(), read_one, 1);
    std::set<std::string> names{"menus"};
    std::set<std::string> seen_manuals;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const std::string& path = paths[i];
      std::optional<Manual>& m = read[i];
      if (!m) {
        result_.problems.push_back(errors[i]);
        continue;
      }
      for (const std::string& p : m->problems) result_.problems.push_back(p);
      if (request_.on_manual_read) request_.on_manual_read(*m);
      // The layout reads menus and references from each node's markup: the lists made
      // for other readers of the manual are not kept.
      for (Node& n : m->nodes) {
        std::vector<MenuEntry>().swap(n.menu);
        std::vector<CrossReference>().swap(n.references);
        std::vector<IndexEntry>().swap(n.index);
      }
      if (!seen_manuals.insert(lower_case(m->name)).second) continue;
      if (manuals_.size() == static_cast<std::size_t>(kMaxManualVolumes)) {
        result_.problems.push_back(path + ": more than " + std::to_string(kMaxManualVolumes) + " manuals; left out");
        continue;
      }
      if (m->nodes.empty()) continue;
      ConvertedManual c;
      c.number = static_cast<int>(manuals_.size()) + 1;
      std::string stem = plain_name(m->name, kMaxVolumeStem, true);
      for (int n = 2; !names.insert(lower_case(stem)).second; ++n) stem = plain_name(m->name, kMaxVolumeStem - 4, true) + "-" + std::to_string(n);
      c.volume_file = stem + ".vol";
      c.volume_path = volume_path(c.volume_file);
      c.manual = std::move(*m);
      m.reset();
      by_name_.emplace(lower_case(c.manual.name), manuals_.size());
      manuals_.push_back(std::move(c));
    }
  }

  void name_documents() {
    for (ConvertedManual& c : manuals_) {
      NameSet names;
      const Node* top = c.manual.find_node(kTopNode);
      c.top = top ? top->name : c.manual.nodes.front().name;
      for (const Node& n : c.manual.nodes) {
        if (n.name == c.top) {
          c.documents[n.name] = menus_names_.take(plain_name(c.manual.name, kMaxDocumentName - 4, true) + ":Top",
                                                  kMaxDocumentName);
        } else {
          c.documents[n.name] = names.take(plain_name(n.name, kMaxDocumentName, false), kMaxDocumentName);
        }
      }
    }
    if (request_.with_directory) dir_document_ = menus_names_.take(kDirectoryDocument, kMaxDocumentName);
  }

  std::string_view volume_of(const ConvertedManual& c, const std::string& node) const {
    return node == c.top ? std::string_view(menus_path_) : std::string_view(c.volume_path);
  }

  const ConvertedManual* manual_named(const std::string& name) const {
    auto it = by_name_.find(lower_case(manual_name_of(name)));
    return it == by_name_.end() ? nullptr : &manuals_[it->second];
  }

  LinkTarget target_of(const ConvertedManual& c, const Node& n, bool at_line, std::size_t line) const {
    return LinkTarget{volume_of(c, n.name), c.documents.at(n.name), static_cast<std::size_t>(&c - manuals_.data()),
                      static_cast<std::size_t>(&n - c.manual.nodes.data()), at_line, line};
  }

  Resolution resolve(const ConvertedManual* from, const NodeRef& ref) const {
    Resolution r;
    const ConvertedManual* in = from;
    if (!ref.manual.empty()) {
      if (lower_case(ref.manual) == "dir") {
        if (!request_.with_directory) {
          r.why = Unfollowable::no_directory;
          return r;
        }
        r.target = LinkTarget{menus_path_, dir_document_, LinkTarget::kNoManual, 0, false, 0};
        return r;
      }
      in = manual_named(ref.manual);
      if (in == nullptr) {
        r.why = Unfollowable::other_manual;
        return r;
      }
    }
    if (in == nullptr) {
      r.why = Unfollowable::no_such_node;
      return r;
    }
    const Manual& m = in->manual;
    if (const Node* n = m.find_node(ref.node)) {
      r.target = target_of(*in, *n, false, 0);
      return r;
    }
    if (const Anchor* a = m.find_anchor(ref.node)) {
      if (const Node* n = m.find_node(a->node)) {
        r.target = target_of(*in, *n, true, a->line);
        return r;
      }
    }
    r.why = Unfollowable::no_such_node;
    return r;
  }

  void lay_out() {
    std::vector<std::vector<NodeLayout>> layouts = lay_out_nodes();
    laid_out_.resize(manuals_.size());
    for (std::size_t m = 0; m < manuals_.size(); ++m) {
      std::vector<LaidOutNode>& laid_out = laid_out_[m];
      laid_out.reserve(layouts[m].size());
      // Merged in the order of the manuals and their nodes, as one pass over them would
      // have it.
      for (std::size_t i = 0; i < layouts[m].size(); ++i) {
        NodeLayout& l = layouts[m][i];
        add_counts(&result_.counts, l.counts);
        for (std::string& line : l.unfollowable) result_.unfollowable.push_back(std::move(line));
        laid_out.push_back(std::move(l.layout));
      }
    }
    if (request_.with_directory) {
      const Resolver resolver = [&](const NodeRef& ref) { return resolve(nullptr, ref); };
      dir_layout_ = lay_out_node("Directory of Info manuals", directory_node(), resolver, nullptr);
    }
  }

  struct NodeLayout {
    LaidOutNode layout;
    LinkCounts counts;
    std::vector<std::string> unfollowable;
  };

  // The layouts of the nodes do not depend on one another: those of every manual are
  // made on a few cores at once, so that many small manuals keep them busy too.
  // The text of each node lives on in its layout: the node's own copy and its markup
  // are let go as soon as it is laid out. (Only the names of nodes are asked of the
  // manuals while their nodes are laid out.)
  std::vector<std::vector<NodeLayout>> lay_out_nodes() {
    struct Item {
      std::size_t manual, node;
    };
    std::vector<Item> items;
    std::vector<Resolver> resolvers;
    std::vector<std::vector<NodeLayout>> layouts(manuals_.size());
    for (std::size_t m = 0; m < manuals_.size(); ++m) {
      const ConvertedManual* c = &manuals_[m];
      resolvers.push_back([this, c](const NodeRef& ref) { return resolve(c, ref); });
      layouts[m].resize(c->manual.nodes.size());
      for (std::size_t n = 0; n < c->manual.nodes.size(); ++n) items.push_back(Item{m, n});
    }
    const auto node_of = [&](const Item& item) -> Node& { return manuals_[item.manual].manual.nodes[item.node]; };
    const std::vector<std::size_t> largest =
        largest_first(items.size(), [&](std::size_t k) { return node_of(items[k]).text.size(); });
    for_each_item_in_order(largest, [&](std::size_t k) {
      const Item& item = items[k];
      Node& node = node_of(item);
      NodeLayout& l = layouts[item.manual][item.node];
      l.layout = lay_out_node(title_of(manuals_[item.manual].manual.name, node.name), node, resolvers[item.manual],
                              &l.counts, &l.unfollowable);
      std::string().swap(node.text);
      node.markup.reset();
    });
    return layouts;
  }

  static void add_counts(LinkCounts* to, const LinkCounts& from) {
    static constexpr std::size_t LinkCounts::*kCounts[] = {
        &LinkCounts::menu_followed,          &LinkCounts::menu_unfollowable,    &LinkCounts::pointer_followed,
        &LinkCounts::pointer_unfollowable,   &LinkCounts::xref_followed,        &LinkCounts::xref_unfollowable,
        &LinkCounts::index_followed,         &LinkCounts::index_unfollowable,   &LinkCounts::to_other_manual_missing,
        &LinkCounts::to_missing_node,        &LinkCounts::to_directory_missing, &LinkCounts::landed_on_line};
    static_assert(sizeof kCounts / sizeof kCounts[0] * sizeof(std::size_t) == sizeof(LinkCounts),
                  "every count of LinkCounts is added");
    for (std::size_t LinkCounts::*count : kCounts) to->*count += from.*count;
  }

  Node directory_node() const {
    Node dir;
    dir.name = "(dir)";
    dir.text = "\nThis is the directory of the Info manuals on this system.\n\n* Menu:\n";
    for (const DirSection& s : request_.directory.sections) {
      dir.text += "\n";
      if (!s.title.empty()) dir.text += s.title + "\n";
      for (const DirEntry& e : s.entries) {
        const std::string node = e.node == kTopNode ? "" : e.node;
        std::string entry = "* " + e.label + ": (" + e.manual + ")" + node + ".";
        if (!e.description.empty()) entry += std::string(entry.size() < 32 ? 32 - entry.size() : 1, ' ') + e.description;
        dir.text += entry + "\n";
      }
    }
    return dir;
  }

  // The document line (1 = its first) a target lands on: an anchor's or an index
  // entry's line of its node's text, placed where the node's layout put it.
  std::uint32_t landing_line(const LinkTarget& t) const {
    if (!t.at_line || t.manual >= laid_out_.size()) return 0;
    const std::vector<std::size_t>& map = laid_out_[t.manual][t.node].line_of_text_line;
    if (map.empty()) return 0;
    return static_cast<std::uint32_t>(map[std::min(t.node_line, map.size() - 1)] + 1);
  }

  // The layout's lines go into the document; its map of lines stays for the links
  // that land in it.
  void add_document(authoring::Volume& v, const std::string& name, LaidOutNode& layout) {
    authoring::Document& d = v.add(name, layout.kind);
    // Each choice line is a piece, with at most one run of text before it.
    d.make_room(layout.links.size(), 2 * layout.choice_targets.size() + 1);
    // A target in the document's own volume is found there first anyway: such links and
    // references name no volume, which spares a copy of its path in each of them.
    const auto volume_named = [&](std::string_view file) { return file == v.file() ? std::string() : std::string(file); };
    for (authoring::Link& l : layout.links) {
      if (l.target_volume == v.file()) l.target_volume.clear();
      d.link(std::move(l));
    }
    // Links to an anchor land on its line: the landing block holds a line for each
    // link up to the last that has one.
    std::string landings;
    std::size_t used = 0;
    for (const LinkTarget& t : layout.link_targets) {
      const std::uint32_t line = landing_line(t);
      for (int shift = 24; shift >= 0; shift -= 8) landings.push_back(static_cast<char>(line >> shift & 0xFF));
      if (line != 0) used = landings.size();
    }
    if (used > 0) d.block(lumo::volume_format::kLandingTag, landings.substr(0, used));
    // Lines that are not choice lines go in as runs of the layout's text, LFs and all.
    std::size_t run = 0;
    for (const OutLine& line : layout.lines) {
      if (!line.is_reference()) continue;
      if (run < line.begin) d.text(std::string_view(layout.text).substr(run, line.begin - run));
      run = line.end + 1;
      // A choice line to an index entry's line also lands on that line.
      const LinkTarget& t = layout.choice_targets[static_cast<std::size_t>(line.target)];
      d.reference_at(std::string(layout.line_bytes(line)), std::string(t.document), volume_named(t.volume_file),
                     landing_line(t));
    }
    if (run == 0) d.take_text(std::move(layout.text));
    else if (run < layout.text.size()) d.text(std::string_view(layout.text).substr(run));
    // Only the map of lines stays, for the links that land in this node.
    std::string().swap(layout.text);
    std::vector<OutLine>().swap(layout.lines);
    std::vector<authoring::Link>().swap(layout.links);
    std::vector<LinkTarget>().swap(layout.link_targets);
    std::vector<LinkTarget>().swap(layout.choice_targets);
  }

  std::string volume_path(std::string_view file) const { return request_.output_dir + "/" + std::string(file); }

  void write_library() {
    authoring::Library library;
    authoring::Volume& menus = library.volume(menus_path_, kMenusVolumeNumber, kVolumeSlots);
    if (request_.with_directory) {
      add_document(menus, dir_document_, dir_layout_);
      result_.nodes.push_back(NodeLocation{"dir", "Top", kMenusVolume, dir_document_, 1, false});
    }
    for (ConvertedManual& c : manuals_) {
      authoring::Volume& v = library.volume(c.volume_path, static_cast<std::uint16_t>(c.number), kVolumeSlots);
      for (const Node& n : c.manual.nodes) {
        const bool top = n.name == c.top;
        const std::string& doc = c.documents.at(n.name);
        add_document(top ? menus : v, doc, laid_out_[c.number - 1][static_cast<std::size_t>(&n - c.manual.nodes.data())]);
        result_.nodes.push_back(NodeLocation{c.manual.name, n.name, top ? kMenusVolume : c.volume_file, doc, 1, false});
      }
      for (const Anchor& a : c.manual.anchors) {
        const Node* n = c.manual.find_node(a.node);
        if (n == nullptr) continue;
        const LinkTarget t = target_of(c, *n, true, a.line);
        result_.nodes.push_back(NodeLocation{c.manual.name, a.name, n->name == c.top ? kMenusVolume : c.volume_file,
                                             std::string(t.document), landing_line(t), true});
      }
    }
    std::string error;
    const auto write = [&](const std::string& name, std::string_view bytes) {
      if (write_output_file(request_.output_dir, name, bytes, &error)) return true;
      result_.problems.push_back(error);
      return false;
    };
    std::map<std::string, WrittenVolume> volumes{{volume_path(kMenusVolume), {"", kMenusVolume, kMenusVolumeNumber}}};
    for (const ConvertedManual& c : manuals_)
      volumes.emplace(volume_path(c.volume_file), WrittenVolume{c.manual.name, c.volume_file, c.number});
    // Each volume is written as soon as its image is made, and its image let go.
    bool write_failed = false;
    const auto take = [&](const authoring::Volume& v, const std::vector<std::uint8_t>& bytes) {
      const WrittenVolume& w = volumes.at(v.file());
      write_failed = !write(w.volume_file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      if (!write_failed) result_.volumes.push_back(w);
      return !write_failed;
    };
    std::vector<authoring::Problem> problems;
    if (!library.build_each(take, &problems)) {
      if (!write_failed)
        for (const authoring::Problem& p : problems) result_.problems.push_back("cannot write the library: " + p.message);
      return;
    }
    result_.entry_document = request_.with_directory ? dir_document_ : manuals_.front().documents.at(manuals_.front().top);
    if (!write(kConfigFile, config_text())) return;
    if (!write(kNodesFile, nodes_text())) return;
    result_.config_file = kConfigFile;
    result_.ok = true;
  }

  std::string config_text() const {
    std::string t = "Config: GNU Info manuals\nentry " + result_.entry_document + "\ndomain info\nentry " +
                    result_.entry_document + "\nvolumes\n";
    for (const WrittenVolume& v : result_.volumes) t += std::to_string(v.number) + " " + v.volume_file + "\n";
    return t + "endvolumes\nenddomain\nendconfig\n";
  }

  std::string nodes_text() const {
    std::string t;
    // Each field goes straight onto the end of the text: a table of thousands of nodes
    // makes no string of its own for each field or line.
    for (const NodeLocation& n : result_.nodes) {
      append_tsv_field(t, n.manual);
      t += '\t';
      append_tsv_field(t, n.name);
      t += '\t';
      t += n.volume_file;
      t += '\t';
      append_tsv_field(t, n.document);
      t += '\t';
      t += std::to_string(n.line);
      t += '\n';
    }
    return t;
  }

  const ConversionRequest& request_;
  ConversionResult result_;
  std::vector<ConvertedManual> manuals_;
  std::unordered_map<std::string, std::size_t> by_name_;
  NameSet menus_names_;
  std::string dir_document_;
  const std::string menus_path_ = volume_path(kMenusVolume);
  std::vector<std::vector<LaidOutNode>> laid_out_;  // of each manual, in the order of its nodes
  LaidOutNode dir_layout_;
};

}  // namespace

ConversionResult convert_manuals(const ConversionRequest& request) { return Converter(request).run(); }

}  // namespace infoconv
