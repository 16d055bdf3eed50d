// The block reader behind the long scans: blocks of many stretches are read at once
// and cut into stretches by the same rule as fill_buf, every boundary met is noted,
// and the stretch a scan ends in becomes a pool buffer without being read again. The
// last block stays for the next scan of the same document, so paging back through
// what a block holds reads nothing.
#include "store/stretch_scan.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "rules/end_mark.h"
#include "screen/fatal.h"
#include "store/boundary_marks.h"
#include "store/open_document.h"
#include "store/store_state.h"

namespace lumo {

namespace {

constexpr std::uint8_t LF = '\n';
constexpr std::uint32_t kBlockSize = 16 * BUF_SIZE;
// Paging back reads smaller blocks: a page needs a stretch or two, and the press that
// reads should cost little more than one that does not.
constexpr std::uint32_t kBackBlockSize = 4 * BUF_SIZE;
// How often (in blocks) a stoppable scan asks whether to stop.
constexpr int kBlocksPerStopCheck = 16;

struct block_reader {
  std::uint8_t bytes[kBlockSize];
  std::uint32_t start = 0;   // document offset of bytes[0]
  std::uint32_t length = 0;  // bytes held (of the current document as it was made current)
  int ends_doc = 0;          // the document (or what could be read of it) ends there
  std::uint32_t next = 0;    // where the next stretch begins
  int done = 1;
  int blocks_read = 0;
  std::uint32_t read_size = kBlockSize;  // how much one read of this scan brings
};

block_reader& reader() {
  static block_reader r;
  return r;
}

// Refills the block from `pos` on; the bytes from there that the block already holds
// move to its front and are not read again.
void read_block_at(std::uint32_t pos) {
  block_reader& r = reader();
  std::uint32_t kept = 0;
  if (r.length > 0 && pos >= r.start && pos <= r.start + r.length) {
    kept = r.start + r.length - pos;
    std::memmove(r.bytes, r.bytes + (pos - r.start), kept);
  }
  doc_seek(pos + kept);
  const std::uint32_t wanted = r.read_size - kept;
  const long got = doc_read(r.bytes + kept, wanted);
  if (got < 0) fatal("fill_buf:read err");
  r.start = pos;
  r.length = kept + static_cast<std::uint32_t>(got);
  // doc_read stops at the document's end; a shorter read means a file cut short
  // under the reader, which a fill would also have seen as the end.
  r.ends_doc = static_cast<std::uint32_t>(got) < wanted;
  ++r.blocks_read;
}

// The stretch at r.next cut as fill_buf cuts: more than BUF_SIZE bytes ahead means a
// full buffer, cut after its last line feed (or at BUF_SIZE when it has none).
void cut_stretch(stretch* s) {
  block_reader& r = reader();
  const std::uint32_t ahead = r.start + r.length - r.next;
  s->pos = r.next;
  s->data = r.bytes + (r.next - r.start);
  if (ahead <= static_cast<std::uint32_t>(BUF_SIZE)) {
    s->last = 1;
    s->count = static_cast<std::uint16_t>(ahead);
    return;
  }
  s->last = 0;
  s->count = full_stretch_length(s->data);
}

buf* pool_buffer_at(std::uint32_t pos) {
  for (buf* b = buf_pool->next; b != buf_pool_end(); b = b->next)
    if (b->pos == pos && docid_equal(b->docid, cur_doc.docid)) return b;
  return nullptr;
}

bool holds(const buf& b, std::uint32_t offset) {
  return b.pos <= offset &&
         (offset < b.pos + b.count || (b.last && offset == b.pos + b.count));
}

buf* pool_buffer_holding(std::uint32_t offset) {
  for (buf* b = buf_pool->next; b != buf_pool_end(); b = b->next)
    if (docid_equal(b->docid, cur_doc.docid) && holds(*b, offset)) return b;
  return nullptr;
}

void make_current(buf* b) {
  buf_append(b);
  cur_doc.cur_buf = b;
}

// Whether the block holds what cutting the stretch at `pos` looks at: the bytes up to
// one past a full buffer, or all that is left of the document.
bool block_covers_stretch_at(std::uint32_t pos) {
  const block_reader& r = reader();
  if (r.length == 0 || pos < r.start) return false;
  const std::uint32_t held_end = r.start + r.length;
  return pos + BUF_SIZE < held_end || (r.ends_doc && pos <= held_end);
}

// How far back from a stretch's end a walk may start and still reach that stretch
// within one block read back: the block must hold one byte past a full buffer after the
// wanted stretch's start, which lies less than a buffer before its end.
constexpr std::uint32_t kOneBlockReach = kBackBlockSize - BUF_SIZE - 1;

// Where a walk to the stretch ending at `end` starts: at that stretch when the block
// holds it; otherwise, when boundaries nearly a block back are known, there, so that
// one read also brings the stretches before it (paging back needs them next).
std::uint32_t walk_start_before(std::uint32_t end) {
  const std::uint32_t near = boundary_before(end - 1);
  if (block_covers_stretch_at(near)) return near;
  const std::uint32_t back = end > kOneBlockReach - BUF_SIZE ? end - (kOneBlockReach - BUF_SIZE) : 0;
  const std::uint32_t far = boundary_before(back);
  return far < near && end - far <= kOneBlockReach ? far : near;
}

// Walks stretches from the latest known boundary before `offset` until `reached`
// says the stretch is the one wanted; 0 when the document ends first.
template <typename Reached>
int walk_to(std::uint32_t from, Reached reached, std::uint32_t read_size = kBlockSize) {
  start_stretches(from, read_size);
  stretch s;
  while (read_stretch(&s)) {
    const int r = reached(s);
    if (r > 0) {
      settle_in_stretch(s, 0);
      return 1;
    }
    if (r < 0) return 0;
  }
  return 0;
}

}  // namespace

void forget_read_block() {
  block_reader& r = reader();
  r.length = 0;
  r.start = 0;
  r.ends_doc = 0;
  r.done = 1;
}

void start_stretches(std::uint32_t pos, std::uint32_t read_size) {
  block_reader& r = reader();
  r.next = pos;
  r.done = 0;
  r.blocks_read = 0;
  r.read_size = read_size != 0 ? read_size : kBlockSize;
  if (r.length > 0 && pos >= r.start && pos <= r.start + r.length) return;  // read already
  r.length = 0;
  r.start = pos;
  r.ends_doc = 0;
}

int read_stretch(stretch* s, scan_stop_fn stop, int* stopped) {
  block_reader& r = reader();
  if (r.done) return 0;
  const std::uint32_t ahead = r.start + r.length - r.next;
  if (r.length == 0 || (ahead <= static_cast<std::uint32_t>(BUF_SIZE) && !r.ends_doc)) {
    if (stop && r.blocks_read % kBlocksPerStopCheck == kBlocksPerStopCheck - 1 && stop()) {
      r.done = 1;
      if (stopped) *stopped = 1;
      return 0;
    }
    read_block_at(r.next);
  }
  cut_stretch(s);
  note_stretch(s->pos, s->count);
  r.next = s->pos + s->count;
  if (s->last) r.done = 1;
  return 1;
}

textpos settle_in_stretch(const stretch& s, std::uint16_t index) {
  buf* b = pool_buffer_at(s.pos);
  if (b) {
    buf_unlink(b);
  } else {
    b = get_buf();
    b->last = s.last;
    b->pos = s.pos;
    b->count = s.count;
    b->lead = LF;
    std::memcpy(b->data, s.data, s.count);
    b->data[s.count] = LF;
    docid_copy(b->docid, cur_doc.docid);
  }
  make_current(b);
  cur_doc.cur_ptr = b->data + index;
  return static_cast<textpos>(s.pos + index) + POS_BIAS;
}

void goto_stretch_holding(std::uint32_t offset) {
  if (buf* b = pool_buffer_holding(offset)) {
    buf_unlink(b);
    make_current(b);
    cur_doc.cur_ptr = b->data;
    return;
  }
  std::uint32_t from = boundary_before(offset);
  const std::uint32_t cur_end = cur_doc.cur_buf->pos + cur_doc.cur_buf->count;
  if (offset >= cur_end && cur_end > from) from = cur_end;
  const int found = walk_to(from, [offset](const stretch& s) {
    if (offset < s.pos + s.count || (s.last && offset == s.pos + s.count)) return 1;
    return s.last ? -1 : 0;
  });
  if (!found) fatal("next_buf:unexpected eof");
}

int goto_stretch_ending(std::uint32_t end) {
  return walk_to(
      walk_start_before(end),
      [end](const stretch& s) {
        const std::uint32_t s_end = s.pos + s.count;
        if (s_end == end) return 1;
        return (s_end > end || s.last) ? -1 : 0;
      },
      kBackBlockSize);
}

namespace {

// Whether the 'Q' or 'q' at q is the letter of a mark: after '.' or '/' that begins a line.
bool letter_ends_a_mark(const std::uint8_t* q) {
  return rules::is_end_mark_lead(q[-1]) && q[-2] == LF;
}

}  // namespace

bool is_end_mark(const std::uint8_t* p, const std::uint8_t* end) {
  return rules::starts_with_end_mark(p, static_cast<std::size_t>(end - p));
}

const std::uint8_t* find_end_mark(const std::uint8_t* from, const std::uint8_t* end) {
  // p is where the mark's letter would be: the mark's first byte before it, and before
  // that the line feed that starts its line. Sixteen places are tested at once; where
  // the letter is rare, sixty-four places are passed over at a time.
  const std::uint8_t* p = from + 2;
#ifdef __SSE2__
  const __m128i case_bit = _mm_set1_epi8(0x20);
  const __m128i letter = _mm_set1_epi8('q');
  const __m128i dot = _mm_set1_epi8('.');
  const __m128i slash = _mm_set1_epi8('/');
  const __m128i line_feed = _mm_set1_epi8(static_cast<char>(LF));
  auto bytes_at = [](const std::uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  };
  auto letters_at = [&](const std::uint8_t* at) {
    return _mm_cmpeq_epi8(_mm_or_si128(bytes_at(at), case_bit), letter);
  };
  // The places among sixteen from `at` whose letter (already tested) ends a mark.
  auto marks_at = [&](const std::uint8_t* at, __m128i letters) {
    const __m128i before = bytes_at(at - 1);
    const __m128i firsts = _mm_or_si128(_mm_cmpeq_epi8(before, dot), _mm_cmpeq_epi8(before, slash));
    const __m128i starts = _mm_cmpeq_epi8(bytes_at(at - 2), line_feed);
    return _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(letters, firsts), starts));
  };
  for (; end - p >= 64; p += 64) {
    const __m128i l0 = letters_at(p), l1 = letters_at(p + 16), l2 = letters_at(p + 32),
                  l3 = letters_at(p + 48);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(l0, l1), _mm_or_si128(l2, l3))) == 0) continue;
    const __m128i letters[] = {l0, l1, l2, l3};
    for (int k = 0; k < 4; ++k)
      if (const int marks = marks_at(p + 16 * k, letters[k]); marks != 0)
        return p + 16 * k + __builtin_ctz(static_cast<unsigned>(marks)) - 1;
  }
  for (; end - p >= 16; p += 16)
    if (const int marks = marks_at(p, letters_at(p)); marks != 0)
      return p + __builtin_ctz(static_cast<unsigned>(marks)) - 1;
#endif
  // The rest one at a time, the letter tested by its case bit as above (the fast form
  // of rules::is_end_mark_letter).
  for (; p < end; ++p)
    if ((*p | 0x20) == 'q' && letter_ends_a_mark(p)) return p - 1;
  return nullptr;
}

}  // namespace lumo
