// The text of a document's link labels, shown after "Valid links are: ".
#pragma once

#include <cstdint>

namespace lumo {

// The label of a key link: "<Esc>", "<F1>" to "<F4>", or "" for any other key.
const char* key_label(std::int16_t key);
// Fills valid_links and active_links from the link block at `block` (its whole
// length lies in the buffer), then cuts the text for the message line.
void build_valid_links(const std::uint8_t* block);

}  // namespace lumo
