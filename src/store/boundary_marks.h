// Buffer boundaries already found in the current document: a fixed number of sparse
// marks spread over its length and the run of consecutive boundaries walked last, so a
// stretch that has left the pool is read from a nearby boundary instead of the start.
#pragma once

#include <cstdint>

namespace lumo {

// Forgets every boundary: another document (or the same one read afresh) is current.
// `length` spreads the sparse marks over the document.
void forget_boundaries(std::uint32_t length);
// A stretch of the current document as fill_buf cut it: both ends are boundaries.
void note_stretch(std::uint32_t pos, std::uint16_t count);
// The latest boundary known at or before `offset`; 0, the first, at worst.
std::uint32_t boundary_before(std::uint32_t offset);

// The end of the text once found: walking on by lines from any place in [from, at]
// reaches it at `at` (document offsets).
void note_text_end(std::uint32_t from, std::uint32_t at);
// 1 with *at when a walk from `offset` is known to end at *at.
int known_text_end(std::uint32_t offset, std::uint32_t* at);

}  // namespace lumo
