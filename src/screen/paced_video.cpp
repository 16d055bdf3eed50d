// Writes and moves in video memory, paced to the colour adapter's retraces so that
// the picture shows no snow: one cell per horizontal retrace, up to 400 cells or
// bytes per vertical retrace.
#include "screen/paced_video.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/pc.h"

namespace lumo {

namespace {

constexpr std::uint8_t STATUS_RETRACE = 0x01;   // horizontal or vertical retrace
constexpr std::uint8_t STATUS_VERTICAL = 0x08;  // vertical retrace
constexpr std::uint16_t CELLS_PER_VERTICAL = 400;
constexpr std::uint16_t CELLS_PER_ROW = 80;

bool crt_status(std::uint8_t bit) { return (pc::inportb(pc::CRT_STATUS_PORT) & bit) != 0; }

// Returns inside a horizontal retrace with interrupts disabled, so that the one access
// that follows cannot be pushed past its end; the caller enables them after it.
void enter_horizontal_retrace() {
  while (crt_status(STATUS_RETRACE)) {
  }
  pc::disable();
  while (!crt_status(STATUS_RETRACE)) {
  }
}

// Returns at the start of a vertical retrace, which is long enough for a burst.
void enter_vertical_retrace() {
  while (crt_status(STATUS_VERTICAL)) {
  }
  while (!crt_status(STATUS_VERTICAL)) {
  }
}

std::uint16_t cell_offset(int row, int col) {
  return static_cast<std::uint16_t>(row * 160 + col * 2);
}

std::uint16_t cell_word(char c, std::uint8_t attr) {
  return static_cast<std::uint16_t>(attr << 8 | static_cast<unsigned char>(c));
}

bool unpaced(std::uint16_t seg, int fast) { return fast || seg != pc::COLOR_SEG; }

// n cells of `text` in one attribute as video memory holds them, sixteen at a time
// where SSE2 can pair the bytes.
void make_cell_words(const char* text, std::uint8_t attr, std::uint16_t* words, std::uint16_t n) {
  std::uint16_t i = 0;
#if defined(__SSE2__)
  const __m128i attrs = _mm_set1_epi8(static_cast<char>(attr));
  for (; i + 16 <= n; i += 16) {
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i), _mm_unpacklo_epi8(chars, attrs));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i + 8), _mm_unpackhi_epi8(chars, attrs));
  }
#endif
  for (; i < n; ++i) words[i] = cell_word(text[i], attr);
}

// The pacing shared by cell and attribute writes: a lone cell inside one horizontal
// retrace with interrupts held off, otherwise up to 400 cells per vertical retrace.
// `write_run` (n) writes the next n cells.
template <typename WriteRun>
void paced_writes(std::uint16_t count, WriteRun write_run) {
  while (count > 0) {
    if (count == 1) {
      enter_horizontal_retrace();
      write_run(1);
      pc::enable();
      count = 0;
    } else {
      const std::uint16_t n = std::min(count, CELLS_PER_VERTICAL);
      enter_vertical_retrace();
      write_run(n);
      count = static_cast<std::uint16_t>(count - n);
    }
  }
}

}  // namespace

void write_cells(std::uint16_t seg, int row, int col, std::uint16_t count, const char* text,
                 std::uint8_t attr, int fast) {
  std::uint16_t off = cell_offset(row, col);
  // A run goes to video memory in one string move, a row's worth of cells at a time.
  auto write_run = [&](std::uint16_t n) {
    std::uint16_t words[CELLS_PER_ROW];
    while (n > 0) {
      const auto chunk = std::min<std::uint16_t>(n, CELLS_PER_ROW);
      make_cell_words(text, attr, words, chunk);
      text += chunk;
      pc::poke_words(seg, off, words, chunk);
      off = static_cast<std::uint16_t>(off + 2 * chunk);
      n = static_cast<std::uint16_t>(n - chunk);
    }
  };
  if (unpaced(seg, fast))
    write_run(count);
  else
    paced_writes(count, write_run);
}

void write_attrs(std::uint16_t seg, int row, int col, std::uint16_t count, std::uint8_t attr,
                 int fast) {
  std::uint16_t off = static_cast<std::uint16_t>(cell_offset(row, col) + 1);
  auto write_run = [&](std::uint16_t n) {
    for (std::uint16_t i = 0; i < n; ++i, off = static_cast<std::uint16_t>(off + 2))
      pc::pokeb(seg, off, attr);
  };
  if (unpaced(seg, fast))
    write_run(count);
  else
    paced_writes(count, write_run);
}

namespace {

// One direction of a block move. Forward, the offsets name the first byte still to
// move and grow; backward, they name the character byte of the last cell still to
// move and shrink, so that overlapping areas are copied safely either way.
struct block_move {
  std::uint16_t dst_seg, dst_off, src_seg, src_off;
  bool forward;
  int direction;  // +1 forward, -1 backward: the trickle steps by it with no test

  void step(std::uint16_t by) {
    dst_off = static_cast<std::uint16_t>(dst_off + direction * by);
    src_off = static_cast<std::uint16_t>(src_off + direction * by);
  }

  // Inside one vertical retrace: whole cells as words in one block move (the direction
  // of the move makes the overlap safe, as a word-by-word copy in that direction would),
  // an odd last byte on its own.
  void burst(std::uint16_t bytes) {
    enter_vertical_retrace();
    const auto words_bytes = static_cast<std::uint16_t>(bytes & ~1u);
    if (words_bytes > 0) {
      // Backward, the block ends with the cell the offsets name.
      const auto below = static_cast<std::uint16_t>(forward ? 0 : words_bytes - 2);
      pc::movedata(src_seg, static_cast<std::uint16_t>(src_off - below), dst_seg,
                   static_cast<std::uint16_t>(dst_off - below), words_bytes);
      step(words_bytes);
    }
    if (bytes % 2 != 0) {
      const std::uint16_t at = forward ? 0 : 1;  // backward: the cell's attribute byte
      pc::pokeb(dst_seg, static_cast<std::uint16_t>(dst_off + at),
                pc::peekb(src_seg, static_cast<std::uint16_t>(src_off + at)));
      step(1);
    }
  }

  // One byte per horizontal retrace. Backward the bytes run from the attribute byte
  // of the current cell downwards and end on a cell boundary again.
  void trickle(std::uint16_t bytes) {
    const std::uint16_t at = forward ? 0 : 1;
    for (std::uint16_t i = 0; i < bytes; ++i) {
      enter_horizontal_retrace();
      pc::pokeb(dst_seg, static_cast<std::uint16_t>(dst_off + at),
                pc::peekb(src_seg, static_cast<std::uint16_t>(src_off + at)));
      pc::enable();
      step(1);
    }
  }
};

}  // namespace

void move_cells(std::uint16_t dst_seg, std::uint16_t dst_off, std::uint16_t src_seg,
                std::uint16_t src_off, std::uint16_t count) {
  const bool forward = dst_seg < src_seg || (dst_seg == src_seg && dst_off < src_off);
  block_move move{dst_seg, dst_off, src_seg, src_off, forward, forward ? 1 : -1};
  while (count >= burst_bytes + trickle_bytes) {
    count = static_cast<std::uint16_t>(count - (burst_bytes + trickle_bytes));
    move.burst(burst_bytes);
    move.trickle(trickle_bytes);
  }
  if (count > burst_bytes) {
    move.burst(burst_bytes);
    count = static_cast<std::uint16_t>(count - burst_bytes);
  }
  if (count > 0) move.burst(count);
}

}  // namespace lumo
