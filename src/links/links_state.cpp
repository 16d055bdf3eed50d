// The links' state, in one place, and its reset to the values at program start.
#include "links/links_state.h"

#include <cstring>

namespace lumo {

std::uint16_t link_off;
std::uint16_t link_len;
char valid_links[256];
std::uint16_t active_links;
std::uint16_t doc_kind;
std::uint16_t bar_index;
buf staging;

void reset_links_state() {
  link_off = link_len = 0;
  std::memset(valid_links, 0, sizeof valid_links);
  active_links = 0;
  doc_kind = 0;
  bar_index = 0;
  std::memset(&staging, 0, sizeof staging);
}

}  // namespace lumo
