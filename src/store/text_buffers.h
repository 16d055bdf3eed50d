// The pool of four text buffers through which the current document is read by lines,
// the current document's record (current_doc_t), and text positions (document offset
// + 101; 0 = no place).
#pragma once

#include <cstddef>
#include <cstdint>

#include "store/docid.h"

namespace lumo {

using textpos = std::int32_t;
inline constexpr textpos POS_BIAS = 101;
inline constexpr int BUF_SIZE = 4096;

struct buf {
  buf* next;               // towards the most recently used end
  buf* prev;               // towards the least recently used end
  std::uint8_t docid[64];
  int last;                // the fill reached the end of the document
  std::uint32_t pos;       // document offset of data[0]
  std::uint16_t count;     // text bytes held, 0..4096
  std::uint8_t lead;       // always LF, directly before data[0]
  std::uint8_t data[BUF_SIZE + 1];  // data[count] is always LF
};
// A line's start is searched for backwards from data into lead as one run of bytes.
static_assert(offsetof(buf, lead) + 1 == offsetof(buf, data), "the lead byte sits directly before data");

// The pool list is circular through its head: the least recently used buffer's prev
// and the most recently used buffer's next are the head, seen as buf_pool_end(). That
// pointer is only compared, never dereferenced:
//   for (buf* b = buf_pool->next; b != buf_pool_end(); b = b->next) ...
struct buf_head {
  buf* next;  // least recently used buffer
  buf* prev;  // most recently used buffer
};

// What a document's header tells: its kind, whether it is a bar index file, where its
// text begins in its first buffer and where its link table and landing lines lie there.
struct doc_header {
  std::uint16_t kind;
  std::uint16_t bar;
  std::uint16_t text_off;
  std::uint16_t link_off;  // 0: no link table
  std::uint16_t link_len;
  std::uint16_t landing_off;  // the landing block; 0: none
  std::uint16_t landing_len;
};

// The current document as one thing: which document it is, the reading place in its
// buffers, what its header told, and the open document file it is read from.
struct current_doc_t {
  std::uint8_t docid[64] = {};  // zeros before the first document
  // The buffer and the byte in it where reading stands.
  buf* cur_buf = nullptr;
  std::uint8_t* cur_ptr = nullptr;
  // From the header: the text's offset in the first buffer, the link table there
  // (link_off 0: none) and its landing lines (landing_off 0: none), the kind
  // (doc_kind_t) and the bar index flag.
  std::uint16_t text_off = 0;
  std::uint16_t link_off = 0;
  std::uint16_t link_len = 0;
  std::uint16_t landing_off = 0;
  std::uint16_t landing_len = 0;
  std::uint16_t kind = 0;
  std::uint16_t bar = 0;
  // The open document file, -1 while none is open, and where its document lies in it:
  // the file offset of its first byte, its length, and the position read from,
  // relative to doc_start. While the loader tries a document it is that document's.
  int doc_fd = -1;
  std::uint32_t doc_start = 0;
  std::uint32_t doc_len = 0;
  std::uint32_t doc_cur = 0;
};

// The current document, for reading; the store alone changes it.
const current_doc_t& current_doc();
// A reading state given back (the history): the kind and bar mode the document was
// shown in when it was left.
void set_doc_mode(std::uint16_t kind, std::uint16_t bar);

void buf_pool_init();
buf* buf_pool_end();
buf* get_buf();
void fill_buf(buf* b);
// Where a stretch that is not the document's last is cut (from BUF_SIZE + 1 or more bytes
// at `data`): after the last line feed of its first BUF_SIZE bytes, so that the next one
// starts at a line; at BUF_SIZE when a line is longer than that, its rest coming back as
// the next line. Every reading of the text cuts it here.
std::uint16_t full_stretch_length(const std::uint8_t* data);
void buf_unlink(buf* b);
void buf_append(buf* b);
buf* find_whole_buf(const std::uint8_t* docid);
// Makes docid the current document with the header h, read from b (taken out of the
// pool list) as its first buffer: b goes to the most recently used end, reading starts
// at the header's text_off.
void set_current_doc(const std::uint8_t* docid, buf* b, const doc_header& h);

// A reading place, kept while the current document's first buffer is borrowed (the
// link table lives there) and given back afterwards. It is kept by where it lies in
// the text, not by buffer and pointer: whatever runs in between may refill every
// buffer of the pool with other stretches.
struct saved_place {
  std::uint8_t docid[64];
  std::uint32_t stretch;  // document offset of the stretch the place lies in
  std::uint32_t offset;   // document offset of the place
};
saved_place remember_place();
// Makes the stretch of the remembered place current again at the most recently used
// end (from the pool, or read again) and the place the reading place. A place in a
// document that is no longer current is not given back.
void restore_place(const saved_place& saved);
void first_buf();
void next_buf();
void prev_buf();
void ptr_next_line();
void ptr_prev_line();
int at_text_start();
int at_text_end();
void goto_text_start();
void goto_text_end();
// A long scan that may be stopped: called now and then while it reads, 1 stops it.
using scan_stop_fn = int (*)();
// goto_text_end that `stop` may end early: then 0, with the place as it was.
int find_text_end(scan_stop_fn stop);
std::uint8_t* line_text(textpos p);
textpos next_line(textpos p);
textpos prev_line(textpos p);

}  // namespace lumo
