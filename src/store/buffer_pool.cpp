// The pool of four text buffers, least recently used first, and the buffers of the
// current document: filling one from the open document and finding the first, the
// following or the preceding stretch of the document.
#include <cstring>

#include "screen/fatal.h"
#include "store/boundary_marks.h"
#include "store/open_document.h"
#include "store/store_state.h"
#include "store/stretch_scan.h"
#include "store/text_buffers.h"

namespace lumo {

namespace {

constexpr int kPoolBuffers = 4;
constexpr std::uint8_t LF = '\n';

// The head node and the buffers, allocated together once.
struct pool_block {
  buf_head head;
  buf bufs[kPoolBuffers];
};

// Links of a list node, where the node may be the head (seen as buf_pool_end()).
void set_next(buf* node, buf* to) {
  if (node == buf_pool_end())
    buf_pool->next = to;
  else
    node->next = to;
}
void set_prev(buf* node, buf* to) {
  if (node == buf_pool_end())
    buf_pool->prev = to;
  else
    node->prev = to;
}

// The least recently used buffer of the document `docid` that satisfies `fits`.
template <typename Fits>
buf* find_in_pool(const std::uint8_t* docid, Fits fits) {
  for (buf* b = buf_pool->next; b != buf_pool_end(); b = b->next)
    if (docid_equal(b->docid, docid) && fits(b)) return b;
  return nullptr;
}

buf* fill_at(std::uint32_t offset) {
  buf* b = get_buf();
  doc_seek(offset);
  fill_buf(b);
  docid_copy(b->docid, cur_doc.docid);
  note_stretch(b->pos, b->count);
  return b;
}

void make_current(buf* b) {
  buf_append(b);
  cur_doc.cur_buf = b;
}

}  // namespace

buf* buf_pool_end() { return reinterpret_cast<buf*>(buf_pool); }

void buf_pool_init() {
  pool_block* block = static_cast<pool_block*>(xcalloc(1, sizeof(pool_block)));
  buf_pool = &block->head;
  buf_pool->next = buf_pool->prev = buf_pool_end();
  for (buf& b : block->bufs) {
    b.lead = LF;
    b.data[0] = LF;
    buf_append(&b);
  }
}

buf* get_buf() {
  buf* b = buf_pool->next;
  if (b == buf_pool_end()) fatal("get_buf: no free buffer");
  buf_unlink(b);
  return b;
}

void buf_unlink(buf* b) {
  set_next(b->prev, b->next);
  set_prev(b->next, b->prev);
  b->next = b->prev = nullptr;
}

void buf_append(buf* b) {
  buf* const mru = buf_pool->prev;
  b->prev = mru;
  b->next = buf_pool_end();
  set_next(mru, b);
  buf_pool->prev = b;
}

std::uint16_t full_stretch_length(const std::uint8_t* data) {
  const void* last_lf = memrchr(data, LF, BUF_SIZE);
  return static_cast<std::uint16_t>(
      last_lf ? static_cast<const std::uint8_t*>(last_lf) - data + 1 : BUF_SIZE);
}

void fill_buf(buf* b) {
  b->last = 0;
  b->lead = LF;
  b->pos = doc_tell();
  const long got = doc_read(b->data, BUF_SIZE + 1);
  if (got < 0) fatal("fill_buf:read err");
  if (got <= BUF_SIZE) {
    b->last = 1;
    b->count = static_cast<std::uint16_t>(got);
  } else {
    b->count = full_stretch_length(b->data);
  }
  b->data[b->count] = LF;
}

const current_doc_t& current_doc() { return cur_doc; }

void set_doc_mode(std::uint16_t kind, std::uint16_t bar) {
  cur_doc.kind = kind;
  cur_doc.bar = bar;
}

void set_current_doc(const std::uint8_t* docid, buf* b, const doc_header& h) {
  buf_append(b);
  docid_copy(cur_doc.docid, docid);
  docid_copy(b->docid, docid);
  // What was read of the document before, and what was found about its boundaries
  // and its end, belongs to it as it was then; even the same file may have changed
  // since, and stale stretches mixed with new ones would show neither.
  for (buf* c = buf_pool->next; c != buf_pool_end(); c = c->next)
    if (c != b && docid_equal(c->docid, docid)) std::memset(c->docid, 0, sizeof c->docid);
  forget_boundaries(cur_doc.doc_len);
  forget_read_block();
  note_stretch(b->pos, b->count);
  cur_doc.cur_buf = b;
  cur_doc.text_off = h.text_off;
  cur_doc.cur_ptr = b->data + h.text_off;
  cur_doc.link_off = h.link_off;
  cur_doc.link_len = h.link_len;
  cur_doc.landing_off = h.landing_off;
  cur_doc.landing_len = h.landing_len;
  set_doc_mode(h.kind, h.bar);
}

saved_place remember_place() {
  saved_place saved{};
  docid_copy(saved.docid, cur_doc.docid);
  saved.stretch = cur_doc.cur_buf->pos;
  saved.offset =
      cur_doc.cur_buf->pos + static_cast<std::uint32_t>(cur_doc.cur_ptr - cur_doc.cur_buf->data);
  return saved;
}

void restore_place(const saved_place& saved) {
  if (!docid_equal(saved.docid, cur_doc.docid)) return;
  const std::uint32_t stretch = saved.stretch;
  buf* b = find_in_pool(cur_doc.docid, [stretch](const buf* c) { return c->pos == stretch; });
  if (b)
    buf_unlink(b);
  else
    b = fill_at(stretch);  // the same stretch: fills from a stretch's start cut alike
  make_current(b);
  // A file changed under the reader may give a shorter stretch: the place stays
  // inside it, at the latest on its closing line feed.
  const std::uint32_t within = saved.offset - stretch;
  cur_doc.cur_ptr = b->data + (within <= b->count ? within : b->count);
}

buf* find_whole_buf(const std::uint8_t* docid) {
  return find_in_pool(docid, [](const buf* c) { return c->pos == 0 && c->last; });
}

void first_buf() {
  buf* b = find_in_pool(cur_doc.docid, [](const buf* c) { return c->pos == 0; });
  if (b)
    buf_unlink(b);
  else
    b = fill_at(0);
  make_current(b);
  cur_doc.cur_ptr = b->data;
}

void next_buf() {
  if (cur_doc.cur_buf->last) fatal("next_buf:unexpected eof");
  const std::uint32_t wanted = cur_doc.cur_buf->pos + cur_doc.cur_buf->count;
  buf* b = find_in_pool(cur_doc.docid, [wanted](const buf* c) { return c->pos == wanted; });
  if (b)
    buf_unlink(b);
  else
    b = fill_at(wanted);
  make_current(b);
  cur_doc.cur_ptr = b->data;
}

void prev_buf() {
  if (cur_doc.cur_buf->pos == 0) fatal("prev_buf:cannot back up");
  const std::uint32_t wanted_end = cur_doc.cur_buf->pos;
  buf* b = find_in_pool(cur_doc.docid, [wanted_end](const buf* c) {
    return c->count > 0 && c->pos + c->count == wanted_end;
  });
  if (b) {
    buf_unlink(b);
    make_current(b);
  } else if (!goto_stretch_ending(wanted_end)) {
    // Stretches begin where the one before ended, so reading on from a boundary found
    // before meets the same boundaries. A document changed under the reader might
    // not: stop rather than read on without end.
    fatal("prev_buf:cannot back up");
  }
  b = cur_doc.cur_buf;
  cur_doc.cur_ptr = b->data + b->count - 1;
}

}  // namespace lumo
