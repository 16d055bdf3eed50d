// Menu paths and node names matched as info matches them.

#include "node_matching.h"

#include <algorithm>
#include <string_view>

namespace lumoinfo {
namespace {

// Walks a list of words from the manual's Top to one node of the index. Each word goes through the
// tiers of kTiers in order, and the first tier that yields a candidate settles it: one is
// followed, several end the walk with an ambiguity message. The node reached supplies the menu for
// the next word. Results and candidates are pointers into the NodeIndex, so it must outlive them
// and its vectors must not change meanwhile.
enum class Tier { Exact, Caseless, Prefix };
constexpr Tier kTiers[] = {Tier::Exact, Tier::Caseless, Tier::Prefix};
constexpr std::size_t kNamesShownWhenAmbiguous = 5;

// Only ASCII letters fold, whatever the locale; bytes of accented letters in UTF-8 must match
// exactly.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

// An empty start matches nothing, or an empty word would be a prefix of every label.
bool begins_ignoring_case(std::string_view text, std::string_view start) {
  return !start.empty() && text.size() >= start.size() &&
         same_ignoring_case(text.substr(0, start.size()), start);
}

bool matches(Tier tier, std::string_view name, std::string_view word) {
  switch (tier) {
    case Tier::Exact: return name == word;
    case Tier::Caseless: return same_ignoring_case(name, word);
    case Tier::Prefix: return begins_ignoring_case(name, word);
  }
  return false;
}

// The menu entries (by label) or nodes (by name) a word matches in one tier, each
// target once: two labels for the same node are one answer, not an ambiguity.
struct Candidates {
  std::vector<std::string_view> shown;          // labels or names, for the message
  std::vector<const IndexedMenuEntry*> entries;  // for menu candidates
  std::vector<const IndexedNode*> nodes;         // for node candidates
  std::size_t count() const { return entries.size() + nodes.size(); }
};

Candidates menu_candidates(const IndexedNode& node, Tier tier, const std::string& word) {
  Candidates found;
  for (const IndexedMenuEntry& entry : node.menu) {
    if (!matches(tier, entry.label, word)) continue;
    // Of several labels for one target, only the first in menu order is kept and shown.
    bool repeat = std::any_of(found.entries.begin(), found.entries.end(), [&](const auto* e) {
      return e->manual == entry.manual && e->node == entry.node;
    });
    if (repeat) continue;
    found.entries.push_back(&entry);
    found.shown.push_back(entry.label);
  }
  return found;
}

Candidates node_candidates(const NodeIndex& index, Tier tier, const std::string& word) {
  Candidates found;
  // Nodes without a document are skipped, so they can neither be chosen by name nor make a word
  // ambiguous.
  for (const IndexedNode& node : index.nodes)
    if (!node.document.empty() && matches(tier, node.name, word)) {
      found.nodes.push_back(&node);
      found.shown.push_back(node.name);
    }
  return found;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string ambiguity(const std::string& word, const Candidates& found, const std::string& where) {
  std::string message = quoted(word) + " is ambiguous " + where + ": ";
  // With seven candidates, five names are listed and ", ..." stands for the other two.
  for (std::size_t i = 0; i < found.shown.size() && i < kNamesShownWhenAmbiguous; ++i)
    message += (i ? ", " : "") + quoted(found.shown[i]);
  if (found.shown.size() > kNamesShownWhenAmbiguous) message += ", ...";
  return message;
}

bool names_this_manual(std::string_view manual, std::string_view reference) {
  if (reference.empty()) return true;
  // Compression suffixes come before ".info" in the list, so "coreutils.info.gz" loses ".gz", then
  // ".info". A name that is nothing but a suffix is left whole.
  std::string_view name = reference;
  for (std::string_view suffix : {".gz", ".xz", ".bz2", ".info"})
    if (name.size() > suffix.size() && name.ends_with(suffix)) name.remove_suffix(suffix.size());
  return same_ignoring_case(name, manual);
}

// Where a menu entry leads, or why it leads nowhere this library can show.
NodeMatch follow_entry(const NodeIndex& index, const IndexedMenuEntry& entry) {
  if (!names_this_manual(index.manual, entry.manual))
    return {nullptr, "menu item " + quoted(entry.label) + " leads to another manual: (" +
                         std::string(entry.manual) + ")" + std::string(entry.node)};
  const IndexedNode* target = find_indexed_node(index, entry.node);
  // The lookup can return a node that has no document, which is as unreachable as a missing one.
  if (!target || target->document.empty())
    return {nullptr, "menu item " + quoted(entry.label) + " leads to node " + quoted(entry.node) +
                         ", which manual " + quoted(index.manual) + " does not have"};
  return {target, ""};
}

}  // namespace

// The exact pass covers the whole index before case is ignored, so "top" listed earlier cannot
// hide "Top". Within a pass the first node wins, with no ambiguity reported.
const IndexedNode* find_indexed_node(const NodeIndex& index, std::string_view name) {
  for (Tier tier : {Tier::Exact, Tier::Caseless})
    for (const IndexedNode& node : index.nodes)
      if (matches(tier, node.name, name)) return &node;
  return nullptr;
}

NodeMatch match_node_path(const NodeIndex& index, const std::vector<std::string>& words,
                          bool first_names_node) {
  NodeMatch here{find_indexed_node(index, "Top"), ""};
  if (!here.node) return {nullptr, "manual " + quoted(index.manual) + " has no Top node"};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const std::string where = "in node " + quoted("(" + index.manual + ")" + std::string(here.node->name));
    const bool first = i == 0;
    NodeMatch next;
    // The menu goes before node names within a tier, but a stricter tier beats both. If the first
    // word is "cp", a node named "cp" is taken in the Exact tier before the menu label "cp
    // invocation" could match as a prefix.
    for (Tier tier : kTiers) {
      Candidates in_menu = first && first_names_node ? Candidates{} : menu_candidates(*here.node, tier, word);
      if (in_menu.count() > 1) return {nullptr, ambiguity(word, in_menu, where)};
      if (in_menu.count() == 1) {
        // The loop ends even if the entry leads nowhere; its error is kept and no looser match is
        // tried.
        next = follow_entry(index, *in_menu.entries.front());
        break;
      }
      if (!first) continue;
      Candidates named = node_candidates(index, tier, word);
      if (named.count() > 1)
        return {nullptr, ambiguity(word, named, "in manual " + quoted(index.manual))};
      if (named.count() == 1) {
        next = {named.nodes.front(), ""};
        break;
      }
    }
    // An error already set by follow_entry says more than these general messages, so it is not
    // overwritten.
    if (!next.node && next.error.empty() && first && first_names_node)
      next.error = "no node " + quoted(word) + " in manual " + quoted(index.manual);
    if (!next.node && next.error.empty())
      next.error = first ? "no node or menu item " + quoted(word) + " in manual " + quoted(index.manual)
                         : "no menu item " + quoted(word) + " " + where;
    if (!next.node) return next;
    here = next;
  }
  return here;
}

}  // namespace lumoinfo
