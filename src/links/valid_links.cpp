// valid_links and active_links from a link block: one blank and one label per entry,
// cut near 52 characters for the message line.
#include "links/valid_links.h"

#include <cstring>
#include <initializer_list>

#include "format/volume_format.h"
#include "links/document_loader.h"
#include "links/links_state.h"

namespace lumo {
namespace {

// Entries are dropped once the text would pass this length, so that the "..." of
// the cut still fits within the 255 characters valid_links holds.
constexpr std::size_t BUILD_LIMIT = sizeof valid_links - 1 - 3;
constexpr std::size_t CUT_ABOVE = 52;

// The label of one entry's key bytes: a key's name, or the letters of a letter label.
void entry_label(std::uint8_t b1, std::uint8_t b2, char out[6]) {
  auto k = static_cast<std::int16_t>(static_cast<std::uint8_t>(b1 - 1) << 8 | b2);
  if (k < 0x20 || (k >= 0x100 && k < 0x200)) {
    std::strcpy(out, key_label(k));
    return;
  }
  out[0] = static_cast<char>(b1);
  out[1] = static_cast<char>(b2);
  out[2] = '\0';
}

// Longer texts end at the blank found first at 50, 49 or 48, and get "...".
void cut_for_display() {
  if (std::strlen(valid_links) <= CUT_ABOVE) return;
  for (std::size_t at : {std::size_t{50}, std::size_t{49}, std::size_t{48}}) {
    if (valid_links[at] == ' ') {
      valid_links[at] = '\0';
      break;
    }
  }
  std::strcat(valid_links, "...");
}

}  // namespace

const char* key_label(std::int16_t key) {
  switch (key) {
    case 0x1B: return "<Esc>";
    case 0x13B: return "<F1>";
    case 0x13C: return "<F2>";
    case 0x13D: return "<F3>";
    case 0x13E: return "<F4>";
    default: return "";
  }
}

void build_valid_links(const std::uint8_t* block) {
  std::uint32_t length = get_be32(block) & 0xFFFF;
  std::uint32_t entries = get_be16(block + volume_format::kLinkCount);
  std::size_t used = std::strlen(valid_links);
  bool full = false;
  // Only entries that begin inside the block belong to the table.
  for (std::uint32_t i = 0;
       i < entries && volume_format::entry_at(i) < volume_format::kLengthSize + length; ++i) {
    const std::uint8_t* key = block + volume_format::entry_at(i) + volume_format::kEntryKey;
    if (key[0] != 'Z') ++active_links;
    char label[6];
    entry_label(key[0], key[1], label);
    std::size_t add = 1 + std::strlen(label);
    if (full || used + add > BUILD_LIMIT) {
      full = true;
      continue;
    }
    valid_links[used] = ' ';
    std::strcpy(valid_links + used + 1, label);
    used += add;
  }
  cut_for_display();
}

}  // namespace lumo
