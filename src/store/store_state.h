// The store's state: the buffer pool and the reading place in the current document,
// and the one open document file. The store's own files write these; other folders
// read them and change them only through the store's functions (set_current_doc,
// restore_place, doc_open, ...).
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

// The pool's list head; null until buf_pool_init allocates the pool.
extern buf_head* buf_pool;
// The buffer and the byte in it where reading the current document stands; moved by
// the line motions, set by set_current_doc (the loader) and restore_place.
extern buf* cur_buf;
extern std::uint8_t* cur_ptr;
// Offset of the current document's text in its first buffer, after the header.
extern std::uint16_t text_off;
// The current document; zeros before the first. Written by set_current_doc.
extern std::uint8_t cur_docid[64];

// The open document file, -1 while none is open, and where its document lies in it:
// the file offset of its first byte, its length, and the position read from,
// relative to doc_start. Written by doc_open and doc_seek.
extern int doc_fd;
extern std::uint32_t doc_start;
extern std::uint32_t doc_len;
extern std::uint32_t doc_cur;
// The bytes of the last xread.
extern std::uint8_t xbuf[64];
// Where mdocopen found the document it opened, taken over by doc_open.
extern std::uint32_t opened_start;
extern std::uint32_t opened_len;

// Puts every variable above back to its value at program start, giving the pool's
// memory back. Files are not closed here: that is the machine's own reset.
void reset_store_state();

}  // namespace lumo
