// The store's state: the buffer pool and the current document (its reading place, its
// header and its open file). The store's own files write these; other folders read
// the current document through current_doc() and change it only through the store's
// functions (set_current_doc, set_doc_mode, restore_place, doc_open, ...).
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

// The pool's list head; null until buf_pool_init allocates the pool.
extern buf_head* buf_pool;
// The current document. Its docid and header are written by set_current_doc (the
// loader) and set_doc_mode (the history); its reading place by set_current_doc, the
// line motions and restore_place; its file by doc_open and doc_seek.
extern current_doc_t cur_doc;
// The bytes of the last xread.
extern std::uint8_t xbuf[64];
// Where mdocopen found the document it opened, taken over by doc_open.
extern std::uint32_t opened_start;
extern std::uint32_t opened_len;

// Puts every variable above back to its value at program start, giving the pool's
// memory back. Files are not closed here: that is the machine's own reset.
void reset_store_state();

}  // namespace lumo
