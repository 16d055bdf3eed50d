// Names for key codes: the table's own names, then the rules for the other characters.
#include "keynames/key_names.h"

#include <algorithm>
#include <vector>

namespace keynames {
namespace {

constexpr std::uint16_t KEY_CODE_LIMIT = 0x200;

// Letters to add, drop or change to make one name the other, case aside.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = detail::ascii_lower(a[i - 1]) == detail::ascii_lower(b[j - 1]);
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::size_t common_prefix(std::string_view a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && detail::ascii_lower(a[n]) == detail::ascii_lower(b[n])) ++n;
  return n;
}

}  // namespace

std::string key_name(std::uint16_t code) {
  for (const NamedKey& key : named_keys)
    if (key.code == code) return std::string(key.name);
  if (code >= 0x01 && code <= 0x1A) return std::string("Ctrl-") + static_cast<char>('A' + code - 1);
  if (code > 0x20 && code < 0x7F) return std::string("'") + static_cast<char>(code) + "'";
  if (code >= 0x80 && code <= 0xFF) return "Alt-Keypad " + std::to_string(code);
  return {};
}

std::string nearest_key_name(std::string_view unknown) {
  // A name more than half wrong is no longer a slip of the hand. Between names as near,
  // one that begins alike is the likelier ("Escape": Esc, not Space), then one of the
  // same length (a letter mistyped rather than left out).
  const std::size_t most = std::max<std::size_t>(1, unknown.size() / 2);
  std::string nearest;
  std::size_t best = most + 1, best_prefix = 0, best_length_gap = 0;
  for (std::uint16_t code = 0; code < KEY_CODE_LIMIT; ++code) {
    const std::string name = key_name(code);
    if (name.empty()) continue;
    const std::size_t distance = edit_distance(unknown, name);
    const std::size_t prefix = common_prefix(unknown, name);
    const std::size_t length_gap = name.size() > unknown.size() ? name.size() - unknown.size() : unknown.size() - name.size();
    const bool nearer = distance < best ||
                        (distance == best && (prefix > best_prefix || (prefix == best_prefix && length_gap < best_length_gap)));
    if (!nearer) continue;
    best = distance;
    best_prefix = prefix;
    best_length_gap = length_gap;
    nearest = name;
  }
  return nearest;
}

}  // namespace keynames
