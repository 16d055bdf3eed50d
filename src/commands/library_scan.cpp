// Searching one document from its file for the library search. The text is read in
// large blocks, cut into the same stretches the buffer pool would read (so a line too
// long for a buffer is cut where the reader cuts it), and a stretch is looked at line by
// line only when the word search's prefilter finds the phrase in its text at all.
#include "commands/library_scan.h"

#include <algorithm>
#include <cstring>

#include "commands/phrase_prefilter.h"
#include "commands/searchable_text.h"
#include "format/volume_format.h"
#include "links/document_header.h"
#include "platform/pc.h"
#include "rules/text_codes.h"
#include "store/stretch_scan.h"
#include "store/text_buffers.h"

namespace lumo {

namespace {

constexpr std::uint8_t LF = '\n';
constexpr std::uint32_t STOP_POLL_BYTES = 1u << 20;

// The window of the document held in the block: document offsets [base, base + have).
// The window is the caller's block, filled from the file, or the document's bytes in
// the image of its file, which hold it whole from the start.
struct reader_window {
  int fd;
  std::uint32_t start;   // file offset of the document's first byte
  std::uint32_t length;  // the document's length as its record or file gives it
  const std::uint8_t* data;
  scan_block* block;     // null when the window lies in an image
  std::uint32_t base = 0;
  std::uint32_t have = 0;
  bool at_end = false;  // the window reaches the end of what the file holds
};

reader_window window_on_file(int fd, std::uint32_t start, std::uint32_t length, scan_block& block) {
  return reader_window{fd, start, length, block.data, &block};
}

reader_window window_on_image(const file_image& image, std::uint32_t start, std::uint32_t length) {
  const std::size_t have = image.available(start, length);
  reader_window w{-1, start, length, have ? image.data.get() + start : image.data.get(), nullptr};
  w.have = static_cast<std::uint32_t>(have);
  w.at_end = true;
  return w;
}

// Makes the window hold a full stretch's look-ahead (BUF_SIZE + 1 bytes) from offset s,
// or everything up to the end of the document. A window in an image holds that already.
bool fill_from(reader_window& w, std::uint32_t s) {
  if (w.at_end || s + BUF_SIZE + 1 <= w.base + w.have) return true;
  const std::uint32_t keep = w.base + w.have - s;
  std::memmove(w.block->data, w.block->data + (s - w.base), keep);
  w.base = s;
  w.have = keep;
  if (pc::dos_lseek(w.fd, static_cast<long>(w.start) + w.base + w.have, pc::DOS_SEEK_SET) < 0)
    return false;
  while (w.have < w.block->size) {
    const std::uint32_t left = w.length - (w.base + w.have);
    const unsigned want = static_cast<unsigned>(
        std::min<std::size_t>(w.block->size - w.have, left));
    const long got = want == 0 ? 0 : pc::dos_read(w.fd, w.block->data + w.have, want);
    if (got < 0) return false;
    w.have += static_cast<std::uint32_t>(got);
    // A short read is where the file ends: the reader's buffers stop there too.
    if (static_cast<unsigned>(got) < want || want == 0) {
      w.at_end = true;
      break;
    }
  }
  return true;
}

// The end of the stretch starting at s, cut as the pool's fill cuts it; the whole rest
// when no more than BUF_SIZE bytes are left.
std::uint32_t stretch_end(const reader_window& w, std::uint32_t s, bool* last) {
  const std::uint32_t avail = w.base + w.have - s;
  *last = w.at_end && avail <= static_cast<std::uint32_t>(BUF_SIZE);
  if (*last) return s + avail;
  return s + full_stretch_length(w.data + (s - w.base));
}

// Copies text without its control bytes, '[' and ']' and backslash escapes, trimmed.
void copy_plain_text(const std::uint8_t* text, std::size_t length, char* out) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < length && n + 1 < SHORT_TEXT; ++i) {
    std::uint8_t c = text[i];
    if (c == '[' || c == ']') continue;
    if (c == '\\' && i + 1 < length) c = text[++i];
    if (c == rules::REFERENCE_START) c = ' ';
    if (n == 0 && c == ' ') continue;
    out[n++] = static_cast<char>(c);
  }
  while (n > 0 && out[n - 1] == ' ') --n;
  out[n] = '\0';
}

void note_record_name(const std::uint8_t* data, std::uint32_t count, doc_hits* out) {
  using namespace volume_format;
  if (count < kNameField) return;
  const std::uint32_t dir_len = get_be32(data + kDirBlock) & 0xFFFF;
  if (dir_len <= kDirFixed) return;
  std::uint32_t field = std::min(dir_len - kDirFixed, kMaxNameField);
  field = std::min(field, count - kNameField);
  std::size_t n = 0;
  while (n < field && n + 1 < SHORT_TEXT && data[kNameField + n] != 0) {
    out->name[n] = static_cast<char>(data[kNameField + n]);
    ++n;
  }
  out->name[n] = '\0';
}

void note_first_hit(const std::uint8_t* line, std::size_t length, std::size_t hit,
                    doc_hits* out) {
  constexpr std::size_t LEAD = 40;
  const std::size_t from = hit > LEAD ? hit - LEAD : 0;
  out->line_len = std::min(length - from, HIT_CONTEXT);
  std::memcpy(out->line, line + from, out->line_len);
  out->hit_col = hit - from;
}

// Counts the lines in [p, end) (p a line start) whose searchable text holds the target,
// noting the first. A line can hold a hit only where the whole target stands in it, so
// the lines before the next such place are passed over without being looked at.
void count_hit_lines(const std::uint8_t* p, const std::uint8_t* end, const scan_target& target,
                     doc_hits* out) {
  while (p < end) {
    const std::uint8_t* place = find_phrase(target.text, target.length, target.anchors, p, end);
    if (place == nullptr) return;
    p = line_start_before(place, p);
    const std::uint8_t* next = line_end_after(p, end);
    const std::size_t len = searchable_length(p, static_cast<std::size_t>(next - p));
    const long hit = hit_in_searchable_text(p, len, target.text, target.length);
    if (hit >= 0) {
      if (out->lines == 0) note_first_hit(p, len, static_cast<std::size_t>(hit), out);
      ++out->lines;
    }
    p = next;
  }
}

// The document's header, read from its first stretch as the loader reads it: the
// offset of its text, or -1 when the loader would refuse the document.
long header_text_offset(const std::uint8_t* docid, const reader_window& w, std::uint32_t count,
                        bool last) {
  static buf first;  // a pool-sized buffer: the header check reads one
  std::memcpy(first.data, w.data, count);
  first.count = static_cast<std::uint16_t>(count);
  first.last = last ? 1 : 0;
  first.pos = 0;
  first.lead = LF;
  first.data[count] = LF;
  doc_header h;
  if (!parse_header(docid, first, &h)) return -1;
  return h.text_off;
}

}  // namespace

namespace {

scan_result scan_window(const std::uint8_t* docid, reader_window& w, const scan_target& target,
                        int (*stop)(), doc_hits* out) {
  std::uint32_t since_poll = 0;
  bool first_stretch = true;
  bool last = false;
  for (std::uint32_t s = 0; !last;) {
    if (!fill_from(w, s)) return SCAN_UNREADABLE;
    const std::uint32_t e = stretch_end(w, s, &last);
    const std::uint8_t* stretch = w.data + (s - w.base);
    const std::uint8_t* end = w.data + (e - w.base);
    const std::uint8_t* p = stretch;
    if (first_stretch) {
      const long text_off = header_text_offset(docid, w, e - s, last);
      if (text_off < 0) return SCAN_UNREADABLE;
      if (docid[0] == '1') note_record_name(stretch, e - s, out);
      p += text_off;
      if (p < end && *p == '[') copy_plain_text(p, searchable_length(p, static_cast<std::size_t>(end - p)), out->title);
      first_stretch = false;
    }
    // The stretch starts a line; the text ends at the first mark from there on.
    const std::uint8_t* mark = p < end && is_end_mark(p, end) ? p : find_end_mark(p, end);
    const std::uint8_t* text_end = mark ? mark : end;
    if (target.length > 0) count_hit_lines(p, text_end, target, out);
    if (mark) {
      out->bytes += static_cast<std::uint64_t>(mark - stretch);
      return SCAN_DONE;
    }
    out->bytes += e - s;
    since_poll += e - s;
    if (since_poll >= STOP_POLL_BYTES) {
      since_poll = 0;
      if (stop != nullptr && stop()) return SCAN_STOPPED;
    }
    s = e;
  }
  return SCAN_DONE;
}

}  // namespace

scan_target target_of(const char* text) {
  scan_target target{text, std::strlen(text), {}};
  if (target.length > 0) target.anchors = anchors_of(text);
  return target;
}

scan_result scan_document(const std::uint8_t* docid, int fd, std::uint32_t start,
                          std::uint32_t length, const scan_target& target, scan_block& block,
                          int (*stop)(), doc_hits* out) {
  reader_window w = window_on_file(fd, start, length, block);
  return scan_window(docid, w, target, stop, out);
}

scan_result scan_document(const std::uint8_t* docid, const file_image& image, std::uint32_t start,
                          std::uint32_t length, const scan_target& target, int (*stop)(),
                          doc_hits* out) {
  reader_window w = window_on_image(image, start, length);
  return scan_window(docid, w, target, stop, out);
}

}  // namespace lumo
