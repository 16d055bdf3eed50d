// Scanning a node's text for Info's markup.
#include "info_markup.h"

#include <cctype>
#include <algorithm>
#include <cstring>
#include <string_view>

namespace infoconv {
namespace {

constexpr char kQuote = 0x7F;
// How far a label or target may reach: a "*Note" with no ':' in sight is plain text.
constexpr std::size_t kMaxLabel = 1000;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether a name is blank, as normalized_name would make it: asked of every label, so
// told without making the name.
bool is_blank(const std::string& name) { return std::all_of(name.begin(), name.end(), is_space); }

// Like find, but only within `reach` bytes: a stray quote or parenthesis never makes
// the scan look through the rest of the node.
std::size_t find_near(const std::string& t, const std::string& what, std::size_t from, std::size_t reach) {
  const std::size_t end = std::min(t.size(), from + reach + what.size());
  if (from >= end) return std::string::npos;
  const std::size_t at = std::string_view(t).substr(0, end).find(what, from);
  return at;
}
std::size_t find_near(const std::string& t, char c, std::size_t from, std::size_t reach) {
  return find_near(t, std::string(1, c), from, reach);
}

bool at_line_start(const std::string& t, std::size_t i) { return i == 0 || t[i - 1] == '\n'; }

bool starts_with_ci(const std::string& t, std::size_t i, const char* word) {
  const std::size_t n = std::strlen(word);
  if (i + n > t.size()) return false;
  for (std::size_t k = 0; k < n; ++k)
    if (std::tolower(static_cast<unsigned char>(t[i + k])) != word[k]) return false;
  return true;
}

// Where a label ends: at a ':' before white space or before a second ':' ("Node::");
// in an index, whose entries always name their target (and node names hold no colon),
// at the line's last ':' before white space, so that a topic may hold "::", "a:b" and
// "range: flag".
enum class LabelEnd { colon, index_colon };

// A label up to its ':' (or a quoted one), from t[*p]; false when there is none within
// reach or, unless `across_lines`, before the line ends.
bool read_label(const std::string& t, std::size_t* p, bool across_lines, LabelEnd end, std::string* label,
                std::size_t* label_begin) {
  std::size_t i = *p;
  if (i < t.size() && t[i] == kQuote) {
    const std::size_t close = find_near(t, kQuote, i + 1, kMaxLabel);
    if (close == std::string::npos) return false;
    *label_begin = i + 1;
    *label = t.substr(i + 1, close - i - 1);
    i = close + 1;
    if (i >= t.size() || t[i] != ':') return false;
    *p = i;
    return true;
  }
  *label_begin = i;
  if (end == LabelEnd::index_colon) {
    std::size_t last = std::string::npos;
    for (; i < t.size() && i - *p < kMaxLabel && t[i] != '\n' && t[i] != '\0'; ++i)
      if (t[i] == ':' && i + 1 < t.size() && is_space(t[i + 1])) last = i;
    if (last == std::string::npos) return false;
    *label = t.substr(*p, last - *p);
    *p = last;
    return !is_blank(*label);
  }
  for (; i < t.size() && i - *p < kMaxLabel; ++i) {
    const char after = i + 1 < t.size() ? t[i + 1] : '\n';
    if (t[i] == ':' && (is_space(after) || (end == LabelEnd::colon && after == ':'))) {
      *label = t.substr(*p, i - *p);
      *p = i;
      return !is_blank(*label);
    }
    if (t[i] == '\n' && (!across_lines || (i + 1 < t.size() && t[i + 1] == '\n'))) return false;
    if (t[i] == '\0' || t[i] == 0x1F) return false;
  }
  return false;
}

// A target after "Label:": "(manual)node" ending at a comma, a tab or a period before
// white space (or a line end, for a menu); quoted names run to their closing quote.
bool read_target(const std::string& t, std::size_t* p, bool across_lines, NodeRef* out) {
  std::size_t i = *p;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || (across_lines && t[i] == '\n'))) ++i;
  std::string manual;
  if (i < t.size() && t[i] == '(') {
    const std::size_t close = find_near(t, ')', i, kMaxLabel);
    if (close == std::string::npos) return false;
    manual = t.substr(i + 1, close - i - 1);
    if (manual.find('\n') != std::string::npos) return false;
    i = close + 1;
  }
  std::string node;
  if (i < t.size() && t[i] == kQuote) {
    const std::size_t close = find_near(t, kQuote, i + 1, kMaxLabel);
    if (close == std::string::npos) return false;
    node = t.substr(i + 1, close - i - 1);
    i = close + 1;
  } else {
    const std::size_t from = i;
    for (; i < t.size() && i - from < kMaxLabel; ++i) {
      const char c = t[i];
      if (c == ',' || c == '\t' || c == '\0') break;
      if (c == '.' && (i + 1 >= t.size() || is_space(t[i + 1]) || t[i + 1] == ')')) break;
      if (c == '\n' && (!across_lines || (i + 1 < t.size() && t[i + 1] == '\n'))) break;
    }
    node = t.substr(from, i - from);
  }
  if (i < t.size() && (t[i] == ',' || t[i] == '.' || t[i] == '\t')) ++i;
  node = normalized_name(node);
  manual = normalized_name(manual);
  if (node.empty() && manual.empty()) return false;
  out->manual = manual;
  out->node = node.empty() ? "Top" : node;
  *p = i;
  return true;
}

// "(line N)" after an index entry's target.
std::size_t read_line_hint(const std::string& t, std::size_t* p) {
  std::size_t i = *p;
  // A long target puts the hint on the next line.
  bool newline = false;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || (t[i] == '\n' && !newline))) newline |= t[i++] == '\n';
  if (!starts_with_ci(t, i, "(line")) return 0;
  i += 5;
  while (i < t.size() && t[i] == ' ') ++i;
  std::size_t n = 0;
  int digits = 0;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && digits < 9; ++i, ++digits)
    n = n * 10 + static_cast<std::size_t>(t[i] - '0');
  if (digits == 0 || i >= t.size() || t[i] != ')') return 0;
  *p = i + 1;
  return n;
}

// From the label's ':' at *p: "::" names the label's node (where `node_form` allows
// it), else the target follows.
bool read_target_after_label(const std::string& t, std::size_t* p, bool node_form, bool across_lines,
                             const std::string& label, NodeRef* target) {
  if (node_form && *p + 1 < t.size() && t[*p + 1] == ':') {
    *target = parse_node_ref(label);
    *p += 2;
    return !target->empty();
  }
  ++*p;
  return read_target(t, p, across_lines, target);
}

bool read_menu_entry(const std::string& t, std::size_t start, bool in_index, MenuSpot* out) {
  std::size_t p = start + 2;
  while (p < t.size() && t[p] == ' ') ++p;
  if (!read_label(t, &p, false, in_index ? LabelEnd::index_colon : LabelEnd::colon, &out->label, &out->label_begin))
    return false;
  if (!read_target_after_label(t, &p, !in_index, false, out->label, &out->target)) return false;
  out->start = start;
  out->target_line = read_line_hint(t, &p);
  out->end = p;
  return true;
}

bool read_xref(const std::string& t, std::size_t start, XrefSpot* out) {
  std::size_t p = start + 5;  // "*note"
  if (p >= t.size() || !is_space(t[p])) return false;
  while (p < t.size() && is_space(t[p])) ++p;
  if (!read_label(t, &p, true, LabelEnd::colon, &out->label, &out->label_begin)) return false;
  if (!read_target_after_label(t, &p, true, true, out->label, &out->target)) return false;
  out->label = normalized_name(out->label);
  out->start = start;
  out->end = p;
  return true;
}

std::string attribute(const std::string& body, const char* name) {
  const std::string key = std::string(name) + "=\"";
  const std::size_t at = body.find(key);
  if (at == std::string::npos) return "";
  std::string value;
  for (std::size_t i = at + key.size(); i < body.size() && body[i] != '"'; ++i) {
    if (body[i] == '\\' && i + 1 < body.size()) ++i;
    value.push_back(body[i]);
  }
  return value;
}

bool read_marker(const std::string& t, std::size_t start, MarkerSpot* out) {
  static const std::string open("\0\b[", 3), close("\0\b]", 3);
  if (t.compare(start, 3, open) != 0) return false;
  const std::size_t end = find_near(t, close, start + 3, 4 * kMaxLabel);
  if (end == std::string::npos) return false;
  const std::string body = t.substr(start + 3, end - start - 3);
  out->start = start;
  out->end = end + 3;
  std::size_t k = 0;
  while (k < body.size() && !is_space(body[k])) ++k;
  out->kind = body.substr(0, k);
  if (out->kind == "image") {
    out->alt = attribute(body, "alt");
    if (out->alt.empty()) out->alt = attribute(body, "text");
    if (out->alt.empty()) out->alt = attribute(body, "src");
  }
  return true;
}

}  // namespace

bool is_normalized(const std::string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (!is_space(name[i])) continue;
    // Only a single blank between two other characters stays as it is.
    if (name[i] != ' ' || i == 0 || i + 1 == name.size() || is_space(name[i + 1])) return false;
  }
  return true;
}

std::string normalized_name(const std::string& name) {
  std::string out;
  bool blank = false;
  for (char c : name) {
    if (is_space(c)) {
      blank = !out.empty();
      continue;
    }
    if (blank) out.push_back(' ');
    blank = false;
    out.push_back(c);
  }
  return out;
}

NodeRef parse_node_ref(const std::string& given) {
  std::string text;
  for (char c : given)
    if (c != kQuote) text.push_back(c);
  text = normalized_name(text);
  NodeRef ref;
  if (!text.empty() && text[0] == '(') {
    const std::size_t close = text.find(')');
    if (close != std::string::npos) {
      ref.manual = normalized_name(text.substr(1, close - 1));
      ref.node = normalized_name(text.substr(close + 1));
      if (ref.node.empty()) ref.node = "Top";
      return ref;
    }
  }
  ref.node = text;
  return ref;
}

namespace {

// The next byte at or after `from` that may open markup ('*' or NUL): memchr finds each
// far faster than a test of every byte, and each is looked for again only once passed.
class MarkupBytes {
 public:
  explicit MarkupBytes(const std::string& t) : t_(t), star_(find(0, '*')), nul_(find(0, '\0')) {}
  std::size_t next(std::size_t from) {
    if (star_ < from) star_ = find(from, '*');
    if (nul_ < from) nul_ = find(from, '\0');
    return std::min(star_, nul_);
  }

 private:
  std::size_t find(std::size_t from, char c) const {
    if (from >= t_.size()) return t_.size();
    const void* at = std::memchr(t_.data() + from, c, t_.size() - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - t_.data()) : t_.size();
  }
  const std::string& t_;
  std::size_t star_, nul_;
};

}  // namespace

NodeMarkup scan_markup(const std::string& t) {
  NodeMarkup m;
  bool in_menu = false;
  MarkupBytes bytes(t);
  for (std::size_t i = bytes.next(0); i < t.size(); i = bytes.next(i + 1)) {
    const char c = t[i];
    if (c == '\0') {
      MarkerSpot marker;
      if (read_marker(t, i, &marker)) {
        if (marker.kind == "index") m.is_index = true;
        m.markers.push_back(marker);
        i = marker.end - 1;
      }
      continue;
    }
    if (c != '*') continue;
    if (at_line_start(t, i)) {
      if (starts_with_ci(t, i, "* menu:")) {
        in_menu = true;
        i += 6;
        continue;
      }
      if (in_menu && i + 1 < t.size() && t[i + 1] == ' ') {
        MenuSpot entry;
        if (read_menu_entry(t, i, m.is_index, &entry)) {
          m.menu.push_back(entry);
          i = entry.end - 1;
          continue;
        }
      }
    }
    if (starts_with_ci(t, i, "*note")) {
      XrefSpot x;
      if (read_xref(t, i, &x)) {
        m.xrefs.push_back(x);
        i = x.end - 1;
      }
    }
  }
  return m;
}

}  // namespace infoconv
