// The inline-code text writer: plain runs, backspace, blanks, the backslash escape
// and the bracket highlight, written at the cursor, which is left behind the text.
#include "screen/text_writer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "screen/bios_services.h"
#include "screen/char_classes.h"
#include "screen/screen_state.h"
#include "screen/screen_writer.h"

namespace lumo {

namespace {

constexpr std::uint16_t MAX_RUN = 0xFFFF;  // put_text takes a 16-bit count

struct coded_text {
  const unsigned char* bytes;
  std::size_t length;  // bytes that may be read; the NUL ends the text before that
  int last_col;        // no cell right of this column is written

  int class_at(std::size_t i) const {
    if (i >= length || bytes[i] == 0) return CLASS_END;
    return char_class[bytes[i]];
  }

  // How many plain bytes from i (itself plain) on, counting no further than `most`.
  // Where the length is known, every byte in it may be read, and most are passed over
  // sixteen at a time.
  std::size_t plain_run(std::size_t i, std::size_t most) const {
    const bool readable = length != SIZE_MAX;
    const std::size_t end = i + std::min(most, length - i);
    std::size_t j = i + 1;
    for (;; ++j) {
      if (readable) j = skip_surely_plain(bytes, j, end);
      if (j >= end || class_at(j) != CLASS_PLAIN) return j - i;
    }
  }
};

struct write_position {
  int row = 0, col = 0;

  void put_cell(unsigned char c, text_kind_t kind) {
    const char cell = static_cast<char>(c);
    put_text(row, col, 1, &cell, kind);
    ++col;
    set_cursor(row, col);
  }
};

void write_coded(const coded_text& text) {
  text_kind = KIND_NORMAL;
  write_position at;
  get_cursor(&at.row, &at.col);
  std::size_t i = 0;
  for (;;) {
    const int cls = text.class_at(i);
    if (cls == CLASS_END) return;
    if (at.col > text.last_col && cls != CLASS_BACKSPACE) return;
    switch (cls) {
      case CLASS_PLAIN: {
        // Bytes right of the last column are not looked at: a long line shows only its
        // first screenful.
        std::size_t most = MAX_RUN;
        if (text.last_col != INT_MAX)
          most = std::min<std::size_t>(most, static_cast<std::size_t>(text.last_col - at.col + 1));
        const std::size_t run = text.plain_run(i, most);
        put_text(at.row, at.col, static_cast<std::uint16_t>(run),
                 reinterpret_cast<const char*>(text.bytes + i), text_kind);
        at.col += static_cast<int>(run);
        set_cursor(at.row, at.col);
        i += run;
        break;
      }
      case CLASS_BACKSPACE:
        // Column 0 has no cell before it: there the byte does nothing.
        if (at.col > 0) {
          --at.col;
          set_cursor(at.row, at.col);
          const char blank = ' ';
          put_text(at.row, at.col, 1, &blank, text_kind);
        }
        ++i;
        break;
      case CLASS_BLANK:
        at.put_cell(' ', text_kind);
        ++i;
        break;
      case CLASS_ESCAPE:
        // A backslash with nothing after it (the text's last byte) shows itself.
        if (i + 1 >= text.length || text.bytes[i + 1] == 0) {
          at.put_cell('\\', text_kind);
          ++i;
        } else {
          at.put_cell(text.bytes[i + 1], text_kind);
          i += 2;
        }
        break;
      case CLASS_HIGHLIGHT_ON:
        text_kind = KIND_HIGHLIGHT;
        at.put_cell(' ', KIND_HIGHLIGHT);
        ++i;
        break;
      case CLASS_HIGHLIGHT_OFF:
        // The closing bracket still belongs to the highlighted block.
        text_kind = KIND_NORMAL;
        at.put_cell(' ', KIND_HIGHLIGHT);
        ++i;
        break;
      default:
        ++i;
        break;
    }
  }
}

}  // namespace

void scr_puts(const char* text) {
  write_coded({reinterpret_cast<const unsigned char*>(text), SIZE_MAX, INT_MAX});
}

void scr_puts_clipped(const char* text, std::size_t length, int last_col) {
  write_coded({reinterpret_cast<const unsigned char*>(text), length, last_col});
}

void scr_putc(int c) {
  const auto byte = static_cast<unsigned char>(c);
  write_coded({&byte, 1, INT_MAX});
}

}  // namespace lumo
