// Laying a node out as document lines.
#include "node_layout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>

#include "info_markup.h"
#include "pc_text.h"
#include "rules/end_mark.h"
#include "rules/link_marks.h"

namespace infoconv {
namespace {

constexpr std::size_t kTabWidth = 8;
constexpr std::uint16_t kNextKey = 'n', kPrevKey = 'p', kUpKey = 'u';
// Labels never begin with N, P or U: typing those letters goes to Next, Prev and Up.
constexpr std::string_view kFirstLetters = "ABCDEFGHIJKLMOQRSTVWXYZ123456789";
constexpr std::string_view kSecondLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kFirstTextLine = 2;
constexpr std::size_t kEntryIndent = 8;
constexpr std::size_t kMaxIndent = 40;
// Room for the title's and the pointers' lines in a layout's text.
constexpr std::size_t kPointersLineReserve = 256;

// The label of the i-th link of a document with `count` links: one letter while they
// all fit, so that each is one keystroke; else two, so that none waits on another.
std::string label_for(std::size_t i, std::size_t count) {
  if (count <= kFirstLetters.size()) return std::string(1, kFirstLetters[i]);
  return {kFirstLetters[i / kSecondLetters.size()], kSecondLetters[i % kSecondLetters.size()]};
}

// Cells a line's bytes take: a backslash shows the byte after it and no cell itself.
std::size_t cells_of(const std::string& b) {
  std::size_t cells = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (b[i] == '\\' && i + 1 < b.size()) ++i;
    ++cells;
  }
  return cells;
}

// A printable ASCII character that goes into a line as it is and starts no mark.
constexpr std::array<bool, 256> kOrdinary = [] {
  std::array<bool, 256> t{};
  for (int c = 0x20; c < 0x7F; ++c) t[c] = c != '\\' && c != '[' && c != ']' && c != '<' && c != '>';
  return t;
}();

bool is_ordinary(char c) { return kOrdinary[static_cast<unsigned char>(c)]; }

// Builds the document's lines from text, marks and choice lines: each line is made in
// one buffer, then put after the others into the layout's text.
class LineBuilder {
 public:
  explicit LineBuilder(LaidOutNode& out) : out_(out) {}

  void text(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
      if (run_ == kNoRun && is_ordinary(utf8[i])) {
        // Most text needs no escape and no stand-in: a run of it goes in as one piece.
        std::size_t end = i + 1;
        while (end < utf8.size() && is_ordinary(utf8[end])) ++end;
        line_.append(utf8.data() + i, end - i);
        cells_ += end - i;
        i = end;
        continue;
      }
      const char32_t u = next_code_point(utf8, &i);
      if (u == '\n') {
        end_line();
      } else if (u == '\t') {
        const std::size_t to = (cells_ / kTabWidth + 1) * kTabWidth;
        while (cells_ < to) plain(' ');
      } else if (u < 0x20 || u == 0x7F) {
        // Info's quotes around names and the bytes of markers are not text.
      } else if (u < 0x80) {
        plain(static_cast<char>(u));
      } else {
        for (char c : pc_form(u)) plain(c);
      }
    }
  }

  // A link mark for `label`, written as is.
  void mark(const std::string& label) {
    line_ += '<';
    line_ += label;
    line_ += '>';
    cells_ += label.size() + 2;
    run_ = kNoRun;
  }

  // A highlighted span: the reader's brackets, not escaped.
  void highlight(std::string_view utf8) {
    line_ += '[';
    ++cells_;
    run_ = kNoRun;
    text(utf8);
    line_ += ']';
    ++cells_;
  }

  void make_reference(const LinkTarget& target) {
    target_ = static_cast<int>(out_.choice_targets.size());
    out_.choice_targets.push_back(target);
  }

  void end_line() {
    // Most lines fit the window: they go in as they are, without being measured again.
    if (cells_ <= kLineCells) push(line_, target_);
    else wrap(std::move(line_), target_);
    line_.clear();
    target_ = -1;
    cells_ = 0;
    run_ = kNoRun;
  }

  bool line_empty() const { return line_.empty(); }

 private:
  static constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);

  void plain(char c) {
    if (c == '\\' || c == '[' || c == ']') line_ += '\\';
    // "<", letters or digits and ">" in the text would read as a link mark.
    if (c == '>' && run_ != kNoRun && run_ >= 1) line_ += '\\';
    line_ += c;
    ++cells_;
    if (c == '<') run_ = 0;
    else if (run_ != kNoRun && rules::is_link_name_byte(static_cast<std::uint8_t>(c))) ++run_;
    else run_ = kNoRun;
  }

  // A line wider than the window goes on in lines of its own, broken at a blank where
  // there is one; a choice line keeps its target on its first part. The lines it goes
  // on in are indented as it is, or under the description of a menu entry.
  void wrap(std::string b, int target) {
    std::size_t indent = b.find_first_not_of(' ');
    if (indent == std::string::npos) indent = 0;
    if (target >= 0 || (!b.empty() && b[0] == '<')) indent = kEntryIndent;
    indent = std::min(indent, kMaxIndent);
    for (bool first_part = true;; first_part = false) {
      if (!first_part) b.insert(0, indent, ' ');
      if (cells_of(b) <= kLineCells) break;
      std::size_t cells = 0, cut = 0, blank = 0;
      for (std::size_t i = 0; i < b.size(); ++i) {
        const std::size_t width = (b[i] == '\\' && i + 1 < b.size()) ? 2 : 1;
        if (cells == kLineCells) {
          cut = i;
          break;
        }
        if (b[i] == ' ' && cells > indent) blank = i;
        i += width - 1;
        ++cells;
      }
      const std::size_t at = blank > 0 ? blank : cut;
      push(std::string_view(b).substr(0, at), target);
      target = -1;
      b.erase(0, blank > 0 ? at + 1 : at);
    }
    push(b, target);
  }

  // A line that would begin with the reader's end mark (".Q", "/q") is escaped.
  void push(std::string_view b, int target) {
    OutLine line;
    line.target = target;
    line.begin = static_cast<std::uint32_t>(out_.text.size());
    if (rules::starts_with_end_mark(reinterpret_cast<const std::uint8_t*>(b.data()), b.size())) out_.text += '\\';
    out_.text.append(b);
    line.end = static_cast<std::uint32_t>(out_.text.size());
    out_.text += '\n';
    out_.lines.push_back(line);
  }

  LaidOutNode& out_;
  std::string line_;
  int target_ = -1;
  std::size_t cells_ = 0;
  std::size_t run_ = kNoRun;
};

struct Event {
  std::size_t at;
  enum { menu, xref, marker } what;
  std::size_t index;
};

void count(LinkCounts* c, std::size_t LinkCounts::*followed, std::size_t LinkCounts::*unfollowable,
           const Resolution& r) {
  if (c == nullptr) return;
  if (r.target) {
    ++(c->*followed);
    if (r.target->at_line) ++c->landed_on_line;
    return;
  }
  ++(c->*unfollowable);
  if (r.why == Unfollowable::other_manual) ++c->to_other_manual_missing;
  if (r.why == Unfollowable::no_such_node) ++c->to_missing_node;
  if (r.why == Unfollowable::no_directory) ++c->to_directory_missing;
}

const char* reason_text(Unfollowable why) {
  switch (why) {
    case Unfollowable::other_manual: return "names a manual that is not converted";
    case Unfollowable::no_such_node: return "no such node or anchor";
    case Unfollowable::no_directory: return "the directory is not converted";
  }
  return "";
}

authoring::Link link_to(const LinkTarget& t) {
  authoring::Link l;
  l.target = t.document;
  l.target_volume = t.volume_file;
  return l;
}

}  // namespace

LaidOutNode lay_out_node(const std::string& title, const Node& node, const Resolver& resolve, LinkCounts* counts,
                         std::vector<std::string>* unfollowable) {
  LaidOutNode out;
  const auto tell = [&](const char* what, const NodeRef& ref, const Resolution& r) {
    if (unfollowable == nullptr || r.target) return;
    unfollowable->push_back(title + ": " + what + " '" + (ref.manual.empty() ? "" : "(" + ref.manual + ")") + ref.node +
                            "': " + reason_text(r.why));
  };
  const std::shared_ptr<const NodeMarkup> markup_found =
      node.markup ? node.markup : std::make_shared<const NodeMarkup>(scan_markup(node.text));
  const NodeMarkup& markup = *markup_found;
  std::vector<Event> events;
  events.reserve(markup.menu.size() + markup.xrefs.size() + markup.markers.size());
  for (std::size_t i = 0; i < markup.menu.size(); ++i) events.push_back({markup.menu[i].start, Event::menu, i});
  for (std::size_t i = 0; i < markup.xrefs.size(); ++i)
    events.push_back({markup.xrefs[i].label_begin, Event::xref, i});
  for (std::size_t i = 0; i < markup.markers.size(); ++i)
    events.push_back({markup.markers[i].start, Event::marker, i});
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });

  std::vector<Resolution> menu_targets, xref_targets;
  menu_targets.reserve(markup.menu.size());
  xref_targets.reserve(markup.xrefs.size());
  std::size_t followable = 0;
  for (const MenuSpot& s : markup.menu) {
    Resolution r = resolve(s.target);
    // "(line N)" counts the node's header line as line 1; the text after it starts at 2.
    if (markup.is_index && s.target_line != 0 && r.target && !r.target->at_line) {
      r.target->at_line = true;
      r.target->node_line = s.target_line >= kFirstTextLine ? s.target_line - kFirstTextLine : 0;
    }
    menu_targets.push_back(r);
    followable += r.target.has_value();
  }
  for (const XrefSpot& x : markup.xrefs) {
    xref_targets.push_back(resolve(x.target));
    followable += xref_targets.back().target.has_value();
  }
  // Menus and references are marks of a link table while the table fits; an index, or
  // a node with more links than that, has choice lines for its entries instead.
  out.kind = markup.is_index ? 'I' : followable > kMaxLinks ? 'L' : 'M';
  const bool marks = out.kind == 'M';

  // The layout is about as long as the node's text, and has about as many lines: made
  // in one piece, mostly.
  out.text.reserve(node.text.size() + title.size() + kPointersLineReserve);
  const auto text_lines = static_cast<std::size_t>(std::count(node.text.begin(), node.text.end(), '\n'));
  out.lines.reserve(text_lines + kFirstTextLine + 1);
  out.line_of_text_line.reserve(text_lines + 1);
  LineBuilder lines(out);
  lines.highlight(title);
  lines.end_line();

  // Next, Prev and Up: one key each, and in a link document also a mark on the second
  // line.
  struct Pointer {
    const NodeRef* ref;
    const char* name;
    std::uint16_t key;
    const char* label;
  };
  const Pointer pointers[] = {{&node.next, "Next: ", kNextKey, "N"},
                              {&node.prev, "Prev: ", kPrevKey, "P"},
                              {&node.up, "Up: ", kUpKey, "U"}};
  std::vector<authoring::Link> labels;
  std::vector<LinkTarget> label_targets;
  bool first_pointer = true;
  for (const Pointer& p : pointers) {
    if (p.ref->empty()) continue;
    const Resolution r = resolve(*p.ref);
    count(counts, &LinkCounts::pointer_followed, &LinkCounts::pointer_unfollowable, r);
    tell(p.name, *p.ref, r);
    if (!first_pointer) lines.text("   ");
    first_pointer = false;
    // As the header writes it: "(dir)" rather than "(dir)Top".
    const std::string shown = p.ref->manual.empty() ? p.ref->node
                              : "(" + p.ref->manual + ")" + (p.ref->node == "Top" ? "" : p.ref->node);
    if (r.target) {
      authoring::Link key = link_to(*r.target);
      key.key_code = p.key;
      out.links.push_back(key);
      out.link_targets.push_back(*r.target);
      if (marks) {
        authoring::Link label = link_to(*r.target);
        label.label = p.label;
        labels.push_back(label);
        label_targets.push_back(*r.target);
        lines.mark(p.label);
        lines.text(" ");
      }
    }
    lines.text(std::string(p.name) + shown);
  }
  // A node without pointers (the directory) has no line for them.
  if (!first_pointer) lines.end_line();
  out.line_of_text_line.push_back(out.lines.size());

  std::size_t label_count = 0;
  std::size_t pos = 0;
  // In a document of choice lines a cross-reference cannot be a mark: it gets a choice
  // line of its own after the line it ends on.
  struct PendingReference {
    std::size_t end;
    std::string label;
    LinkTarget target;
  };
  std::vector<PendingReference> pending_references;
  const auto put_pending_references = [&](std::size_t done) {
    while (!pending_references.empty() && pending_references.front().end <= done) {
      lines.make_reference(pending_references.front().target);
      lines.text("   See: " + pending_references.front().label);
      lines.end_line();
      pending_references.erase(pending_references.begin());
    }
  };
  const auto copy_to = [&](std::size_t to) {
    to = std::min(to, node.text.size());
    const std::string_view text(node.text);
    // Line by line: memchr finds each line's end far faster than a test of every byte.
    for (std::size_t i = pos; i < to;) {
      const void* lf = std::memchr(text.data() + i, '\n', to - i);
      if (lf == nullptr) break;
      i = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
      lines.text(text.substr(pos, i + 1 - pos));
      pos = ++i;
      put_pending_references(pos);
      out.line_of_text_line.push_back(out.lines.size());
    }
    if (pos < to) lines.text(text.substr(pos, to - pos));
    pos = std::max(pos, to);
  };
  for (const Event& e : events) {
    if (e.at < pos) continue;
    copy_to(e.at);
    if (e.what == Event::marker) {
      const MarkerSpot& m = markup.markers[e.index];
      if (!m.alt.empty()) lines.highlight(m.alt);
      // Lines inside a marker still count, so that later lines keep their numbers.
      for (std::size_t i = m.start; i < m.end; ++i)
        if (node.text[i] == '\n') out.line_of_text_line.push_back(out.lines.size());
      pos = m.end;
      continue;
    }
    const bool is_menu = e.what == Event::menu;
    const Resolution& r = is_menu ? menu_targets[e.index] : xref_targets[e.index];
    const NodeRef& ref = is_menu ? markup.menu[e.index].target : markup.xrefs[e.index].target;
    if (is_menu) {
      if (markup.is_index)
        count(counts, &LinkCounts::index_followed, &LinkCounts::index_unfollowable, r);
      else
        count(counts, &LinkCounts::menu_followed, &LinkCounts::menu_unfollowable, r);
      tell(markup.is_index ? "index entry to" : "menu entry to", ref, r);
    } else {
      count(counts, &LinkCounts::xref_followed, &LinkCounts::xref_unfollowable, r);
      tell("cross-reference to", ref, r);
      if (!marks) {
        if (r.target) pending_references.push_back({markup.xrefs[e.index].end, markup.xrefs[e.index].label, *r.target});
        continue;
      }
    }
    if (!r.target) continue;
    if (marks) {
      const std::string label = label_for(label_count++, followable);
      authoring::Link l = link_to(*r.target);
      l.label = label;
      labels.push_back(l);
      label_targets.push_back(*r.target);
      lines.mark(label);
      if (is_menu) {
        lines.text(" ");
        pos = e.at + 2;  // the "* " the mark stands in for
      }
    } else if (lines.line_empty()) {
      // An entry as a choice line: its topic starts in the column the index's
      // letter jump looks at, where lumovol source and build put it too.
      lines.make_reference(*r.target);
      lines.text("   ");
      pos = e.at + 2;
    }
  }
  copy_to(node.text.size());
  if (!lines.line_empty()) lines.end_line();
  put_pending_references(static_cast<std::size_t>(-1));
  // Blank lines at the end show nothing.
  while (out.lines.size() > 2 && out.lines.back().begin == out.lines.back().end && !out.lines.back().is_reference()) {
    out.lines.pop_back();
    out.text.pop_back();  // its LF
  }
  out.links.insert(out.links.end(), std::make_move_iterator(labels.begin()), std::make_move_iterator(labels.end()));
  out.link_targets.insert(out.link_targets.end(), label_targets.begin(), label_targets.end());
  return out;
}

}  // namespace infoconv
