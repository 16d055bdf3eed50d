// Moving through the current document by lines, forwards and backwards across its
// buffers, and text positions (document offset + 101) for the places reached.
#include "store/store_state.h"
#include "store/text_buffers.h"
#include "window/window_geometry.h"

namespace lumo {

namespace {

constexpr std::uint8_t LF = '\n';

textpos position_of(const std::uint8_t* p) {
  return static_cast<textpos>(cur_buf->pos + (p - cur_buf->data)) + POS_BIAS;
}

std::uint8_t* text_end() { return cur_buf->data + cur_buf->count; }

}  // namespace

void ptr_next_line() {
  // At the end of the last buffer there is no following line to move to.
  if (cur_buf->last && cur_ptr >= text_end()) return;
  while (*cur_ptr != LF) ++cur_ptr;  // data[count] is a line feed: the scan stops
  ++cur_ptr;
  if (cur_ptr >= text_end()) {
    if (cur_buf->last)
      cur_ptr = text_end();  // a last line without a line feed ends at data[count]
    else
      next_buf();
  }
}

void ptr_prev_line() {
  --cur_ptr;
  if (cur_ptr < cur_buf->data) prev_buf();
  // The lead byte before data[0] is a line feed, so the scan stops in the buffer.
  do {
    --cur_ptr;
  } while (*cur_ptr != LF);
  ++cur_ptr;
  if (cur_buf->pos == 0 && cur_ptr < cur_buf->data + text_off) cur_ptr = cur_buf->data + text_off;
}

int at_text_start() { return cur_buf->pos == 0 && cur_ptr == cur_buf->data + text_off; }

int at_text_end() {
  if (cur_buf->last && cur_ptr >= text_end()) return 1;
  if (*cur_ptr != '.' && *cur_ptr != '/') return 0;
  return (cur_ptr[1] == 'Q' || cur_ptr[1] == 'q') ? 1 : 0;
}

void goto_text_start() {
  first_buf();
  cur_ptr = cur_buf->data + text_off;
}

void goto_text_end() {
  while (!at_text_end()) ptr_next_line();
}

std::uint8_t* line_text(textpos p) {
  if (p == 0) return nullptr;
  const std::int64_t offset = static_cast<std::int64_t>(p) - POS_BIAS;
  while (offset < cur_buf->pos) prev_buf();
  // The end of the last buffer is a place too (the end of the text); beyond it,
  // next_buf refuses.
  while (offset >= cur_buf->pos + cur_buf->count &&
         !(cur_buf->last && offset == cur_buf->pos + cur_buf->count))
    next_buf();
  return cur_buf->data + (offset - cur_buf->pos);
}

textpos next_line(textpos p) {
  if (p == 0) {
    goto_text_start();
  } else {
    cur_ptr = line_text(p);
    ptr_next_line();
  }
  return at_text_end() ? 0 : position_of(cur_ptr);
}

textpos prev_line(textpos p) {
  if (p == 0)
    goto_text_end();
  else
    cur_ptr = line_text(p);
  if (at_text_start()) return 0;
  ptr_prev_line();
  return position_of(cur_ptr);
}

void show_line(textpos p) { put_doc_line(line_text(p), p); }

}  // namespace lumo
