// The links' state, in one place, and its reset to the values at program start.
#include "links/links_state.h"

#include <cstring>

namespace lumo {

char valid_links[256];
std::uint16_t active_links;
buf staging;

void reset_links_state() {
  std::memset(valid_links, 0, sizeof valid_links);
  active_links = 0;
  std::memset(&staging, 0, sizeof staging);
}

}  // namespace lumo
