// Reading the current document stretch by stretch (one buffer's worth each, cut where
// fill_buf cuts) in large blocks outside the pool, for the scans that look through much
// of it: the end of the text, search, and finding a stretch that has left the pool.
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

struct stretch {
  std::uint32_t pos;          // document offset of its first byte: a boundary
  std::uint16_t count;        // the bytes a buffer filled here holds
  int last;                   // it reaches the end of the document
  const std::uint8_t* data;   // its bytes, valid until the next read_stretch
};

// Drops the block read last: another document (or the same one read afresh) is current.
void forget_read_block();
// Starts reading stretches at `pos`, a boundary of the current document, in reads of
// `read_size` bytes (a block, unless given).
void start_stretches(std::uint32_t pos, std::uint32_t read_size = 0);
// The next stretch, 0 after the last one (or when `stop` says so; then *stopped is 1).
int read_stretch(stretch* s, scan_stop_fn stop = nullptr, int* stopped = nullptr);
// Makes the stretch the current buffer (taken from the pool when it is there) with
// cur_doc.cur_ptr at data[index], and returns that place.
textpos settle_in_stretch(const stretch& s, std::uint16_t index);

// Makes the current buffer the stretch that holds `offset` (the end of the last one
// included), read directly or from the nearest boundary already known before it.
void goto_stretch_holding(std::uint32_t offset);
// Makes the current buffer the stretch that ends at `end`; 0 when no stretch does
// (the document changed under the reader).
int goto_stretch_ending(std::uint32_t end);

// The first line start after `from` and before `end` that marks the end of the text
// (".Q" or "/q" at its start), or nullptr. The byte at `end` counts as a line feed.
const std::uint8_t* find_end_mark(const std::uint8_t* from, const std::uint8_t* end);
// Whether the line starting at p (before end) marks the end of the text.
bool is_end_mark(const std::uint8_t* p, const std::uint8_t* end);

}  // namespace lumo
