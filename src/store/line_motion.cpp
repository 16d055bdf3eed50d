// Moving through the current document by lines, forwards and backwards across its
// buffers, and text positions (document offset + 101) for the places reached.
#include <cstring>

#include "rules/end_mark.h"
#include "screen/fatal.h"
#include "store/boundary_marks.h"
#include "store/store_state.h"
#include "store/stretch_scan.h"
#include "store/text_buffers.h"

namespace lumo {

namespace {

constexpr std::uint8_t LF = '\n';

textpos position_of(const std::uint8_t* p) {
  return static_cast<textpos>(cur_doc.cur_buf->pos + (p - cur_doc.cur_buf->data)) + POS_BIAS;
}

std::uint8_t* text_end() { return cur_doc.cur_buf->data + cur_doc.cur_buf->count; }

std::uint32_t offset_of(const std::uint8_t* p) {
  return cur_doc.cur_buf->pos + static_cast<std::uint32_t>(p - cur_doc.cur_buf->data);
}

void goto_offset(std::uint32_t offset) {
  goto_stretch_holding(offset);
  cur_doc.cur_ptr = cur_doc.cur_buf->data + (offset - cur_doc.cur_buf->pos);
}

// Where the walk by lines from cur_doc.cur_ptr stops, found a block at a time: the first line
// start that marks the end of the text, else the end of the last buffer. Lines start
// after each line feed and at each buffer boundary (where a line too long for a buffer
// goes on). 0 when `stop` ended the scan.
int scan_to_text_end(scan_stop_fn stop, std::uint32_t* at) {
  if (const std::uint8_t* mark = find_end_mark(cur_doc.cur_ptr, text_end())) {
    *at = offset_of(mark);
    return 1;
  }
  if (cur_doc.cur_buf->last) {
    *at = offset_of(text_end());
    return 1;
  }
  start_stretches(cur_doc.cur_buf->pos + cur_doc.cur_buf->count);
  stretch s;
  int stopped = 0;
  while (read_stretch(&s, stop, &stopped)) {
    const std::uint8_t* end = s.data + s.count;
    const std::uint8_t* mark =
        s.count > 0 && is_end_mark(s.data, end) ? s.data : find_end_mark(s.data, end);
    if (mark) {
      *at = s.pos + static_cast<std::uint32_t>(mark - s.data);
      settle_in_stretch(s, static_cast<std::uint16_t>(mark - s.data));
      return 1;
    }
    if (s.last) {
      *at = s.pos + s.count;
      settle_in_stretch(s, s.count);
      return 1;
    }
  }
  if (!stopped) fatal("next_buf:unexpected eof");
  return 0;
}

}  // namespace

void ptr_next_line() {
  // At the end of the last buffer there is no following line to move to.
  if (cur_doc.cur_buf->last && cur_doc.cur_ptr >= text_end()) return;
  // data[count] is a line feed: the search ends in the buffer.
  const auto searched = static_cast<std::size_t>(text_end() - cur_doc.cur_ptr) + 1;
  cur_doc.cur_ptr = static_cast<std::uint8_t*>(std::memchr(cur_doc.cur_ptr, LF, searched)) + 1;
  if (cur_doc.cur_ptr >= text_end()) {
    if (cur_doc.cur_buf->last)
      cur_doc.cur_ptr = text_end();  // a last line without a line feed ends at data[count]
    else
      next_buf();
  }
}

void ptr_prev_line() {
  --cur_doc.cur_ptr;
  if (cur_doc.cur_ptr < cur_doc.cur_buf->data) prev_buf();
  // The lead byte directly before data[0] is a line feed, so the search ends in the buffer.
  std::uint8_t* lead = &cur_doc.cur_buf->lead;
  const auto searched = static_cast<std::size_t>(cur_doc.cur_ptr - lead);
  cur_doc.cur_ptr = static_cast<std::uint8_t*>(memrchr(lead, LF, searched)) + 1;
  std::uint8_t* text_start = cur_doc.cur_buf->data + cur_doc.text_off;
  if (cur_doc.cur_buf->pos == 0 && cur_doc.cur_ptr < text_start) cur_doc.cur_ptr = text_start;
}

int at_text_start() {
  return cur_doc.cur_buf->pos == 0 && cur_doc.cur_ptr == cur_doc.cur_buf->data + cur_doc.text_off;
}

int at_text_end() {
  if (cur_doc.cur_buf->last && cur_doc.cur_ptr >= text_end()) return 1;
  if (!rules::is_end_mark_lead(*cur_doc.cur_ptr)) return 0;
  return rules::is_end_mark_letter(cur_doc.cur_ptr[1]) ? 1 : 0;
}

void goto_text_start() {
  first_buf();
  cur_doc.cur_ptr = cur_doc.cur_buf->data + cur_doc.text_off;
}

void goto_text_end() { find_text_end(nullptr); }

int find_text_end(scan_stop_fn stop) {
  if (at_text_end()) return 1;
  const std::uint32_t from = offset_of(cur_doc.cur_ptr);
  std::uint32_t at = 0;
  if (known_text_end(from, &at)) {
    goto_offset(at);
    return 1;
  }
  if (!scan_to_text_end(stop, &at)) return 0;
  goto_offset(at);
  note_text_end(from, at);
  return 1;
}

std::uint8_t* line_text(textpos p) {
  if (p == 0) return nullptr;
  const std::int64_t offset = static_cast<std::int64_t>(p) - POS_BIAS;
  if (offset < 0) fatal("prev_buf:cannot back up");
  // A place before the current buffer, or well past the one after it, is reached
  // from the nearest boundary known before it, not buffer by buffer.
  const std::uint32_t here = cur_doc.cur_buf->pos;
  if (offset < here || offset >= static_cast<std::int64_t>(here) + 2 * BUF_SIZE)
    goto_stretch_holding(static_cast<std::uint32_t>(offset));
  // The end of the last buffer is a place too (the end of the text); beyond it,
  // next_buf refuses.
  while (offset >= cur_doc.cur_buf->pos + cur_doc.cur_buf->count &&
         !(cur_doc.cur_buf->last && offset == cur_doc.cur_buf->pos + cur_doc.cur_buf->count))
    next_buf();
  return cur_doc.cur_buf->data + (offset - cur_doc.cur_buf->pos);
}

textpos next_line(textpos p) {
  if (p == 0) {
    goto_text_start();
  } else {
    cur_doc.cur_ptr = line_text(p);
    ptr_next_line();
  }
  return at_text_end() ? 0 : position_of(cur_doc.cur_ptr);
}

textpos prev_line(textpos p) {
  if (p == 0)
    goto_text_end();
  else
    cur_doc.cur_ptr = line_text(p);
  if (at_text_start()) return 0;
  ptr_prev_line();
  return position_of(cur_doc.cur_ptr);
}

}  // namespace lumo
