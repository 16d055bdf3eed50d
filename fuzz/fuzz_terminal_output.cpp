// Fuzz target: the terminal output side. The input is a terminal and a series of
// changes to the PC's screen; each picture goes to the terminal writer as the display
// sends it (the band that moved scrolled, the changed spans of the rows written, the
// cursor placed), and what the writer sent is replayed through a terminal model.
// Oracle: after every picture the model shows that picture, every cell with the glyph
// and colours the display gives its byte and attribute.
//
// Input: a first byte (bits 0-1 the terminal: xterm-256color, xterm, xterm-mono,
// screen; bit 2 a UTF-8 locale, else the C locale with line drawing and stand-ins;
// bits 3-4 the code page), then changes, each a byte and its operands: a run of cells
// (row, column, attribute, count, characters), a band scrolled (top, bottom, distance,
// fill attribute), rows filled (first, last, attribute, character), a picture sent
// (cursor row, column), a picture sent after the terminal was cleared by others.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include "fuzz_harness.h"
#include "platform/cp437.h"
#include "platform/terminal/color_map.h"
#include "platform/terminal/curses_wide.h"
#include "platform/terminal/screen_changes.h"
#include "platform/terminal/terminal_glyphs.h"
#include "platform/terminal/terminal_writer.h"
#include "platform/terminal/terminfo_strings.h"
#include "terminal_model.h"

#include <term.h>  // after curses.h
// terminfo's names of its numbers, which this file uses as words.
#undef lines
#undef columns

namespace {

namespace pt = pc::terminal;

constexpr const char* TERMINALS[] = {"xterm-256color", "xterm", "xterm-mono", "screen"};
constexpr int CODE_PAGES[] = {437, 850, 852, 866};
constexpr int MAX_PICTURES = 24;

// The terminal's description made current, for one input (del_curterm after it).
bool use_terminal(const char* name) {
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  int error = 0;
  if (setupterm(const_cast<char*>(name), STDERR_FILENO, &error) != OK) return false;
  LINES = pt::SCREEN_ROWS;
  COLS = pt::SCREEN_COLUMNS;
  return true;
}

// The bytes the writer sends with flush(), which writes to the standard output.
std::string flushed(pt::TerminalWriter& writer) {
  const int file = open("terminal.out", O_RDWR | O_CREAT | O_TRUNC, 0600);
  const int saved = dup(STDOUT_FILENO);
  if (file < 0 || saved < 0) std::abort();
  dup2(file, STDOUT_FILENO);
  writer.flush();
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(file);
  return fuzz::file_bytes("terminal.out");
}

// What a cell holding `byte` shows: the writer's glyph for it.
struct ExpectedGlyph {
  std::string text;
  bool line_drawing = false;
};

ExpectedGlyph expected_glyph(std::uint8_t byte) {
  const pt::TerminalGlyph glyph = pt::terminal_glyph(byte);
  if (pt::terminal_glyphs_are_utf8()) return {pc::utf8_encode(static_cast<char32_t>(glyph.character))};
  if ((glyph.attributes & A_ALTCHARSET) == 0) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(bytes, glyph.character, &state);
    return {length == static_cast<std::size_t>(-1) ? "?" : std::string(bytes, length)};
  }
  const std::string smacs = pt::terminfo_string("smacs");
  if (smacs.empty()) return {std::string(1, pt::ascii_stand_in(pc::cp437_to_unicode(byte)))};
  const std::string acsc = pt::terminfo_string("acsc");
  char shown = static_cast<char>(glyph.character);
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
    if (acsc[i] == shown) {
      shown = acsc[i + 1];
      break;
    }
  return {std::string(1, shown), true};
}

class Replay {
 public:
  Replay(int colors, bool fills_with_background, bool utf8)
      : colors_(colors), model_(fills_with_background, utf8), has_blink_(!pt::terminfo_string("blink").empty()) {
    for (int i = 0; i < pt::SCREEN_BYTES; i += 2) {
      cells_[i] = ' ';
      cells_[i + 1] = 0x07;
    }
    writer_.start(colors > 0, colors);
  }

  std::array<std::uint8_t, pt::SCREEN_BYTES>& cells() { return cells_; }

  // The display's update for the current picture; `cleared`: the terminal was cleared
  // by others (ncurses), so every row is written.
  void send(int cursor_row, int cursor_col, bool cleared) {
    std::bitset<pt::SCREEN_ROWS> stale;
    if (first_ || cleared) {
      if (!writer_.clear_whole_screen()) {
        model_.clear_to_default();
        writer_.forget_state();
      }
      stale.set();
      first_ = false;
    } else if (writer_.can_scroll()) {
      const pt::RowShift shift = pt::find_row_shift(shadow_.data(), cells_.data());
      if (shift.lines != 0) {
        const std::uint8_t blank = cells_[shift.freed_first() * pt::ROW_BYTES + pt::ROW_BYTES - 1];
        const bool blanked = writer_.scroll_band(shift.top, shift.bottom, shift.lines, blank);
        pt::apply_row_shift(shadow_.data(), shift);
        for (int freed = shift.freed_first(); freed <= shift.freed_last(); ++freed) {
          if (blanked)
            for (int col = 0; col < pt::SCREEN_COLUMNS; ++col) {
              shadow_[freed * pt::ROW_BYTES + col * 2] = ' ';
              shadow_[freed * pt::ROW_BYTES + col * 2 + 1] = blank;
            }
          else
            stale[freed] = true;
        }
      }
    }
    for (int row = 0; row < pt::SCREEN_ROWS; ++row) {
      const std::uint8_t* cells = cells_.data() + row * pt::ROW_BYTES;
      const pt::ColumnSpan span = stale[row] ? pt::ColumnSpan{0, pt::SCREEN_COLUMNS - 1}
                                             : pt::changed_span(shadow_.data() + row * pt::ROW_BYTES, cells);
      if (!span.empty()) writer_.put_cells(row, span.first, span.last, cells);
    }
    shadow_ = cells_;
    if (cursor_row < pt::SCREEN_ROWS) writer_.place_cursor(cursor_row, cursor_col);
    std::string fault;
    if (!model_.feed(flushed(writer_), &fault)) fuzz::oracle_failed("the writer sent " + fault);
    check_screen();
  }

 private:
  static int normal(int color, int otherwise) { return color < 0 ? otherwise : color; }

  void check_screen() {
    for (int row = 0; row < pt::SCREEN_ROWS; ++row)
      for (int col = 0; col < pt::SCREEN_COLUMNS; ++col) {
        const std::uint8_t byte = cells_[row * pt::ROW_BYTES + col * 2];
        const std::uint8_t attribute = cells_[row * pt::ROW_BYTES + col * 2 + 1];
        const fuzz::ModelCell& shown = model_.cell(row, col);
        const std::string where = "row " + std::to_string(row) + " column " + std::to_string(col) + " (byte " +
                                  std::to_string(byte) + ", attribute " + std::to_string(attribute) + ")";
        const ExpectedGlyph glyph = expected_glyph(byte);
        const bool blank = glyph.text == " " && !glyph.line_drawing;
        if (shown.text != glyph.text || (!blank && shown.line_drawing != glyph.line_drawing))
          fuzz::oracle_failed("the terminal shows '" + shown.text + "' at " + where + ", not '" + glyph.text + "'");
        if (colors_ > 0) {
          const pt::CellColors want = pt::colors_for_attribute(attribute, colors_);
          bool same = normal(shown.background, 0) == want.background && !shown.reverse;
          if (!blank)
            same = same && normal(shown.foreground, 7) == want.foreground && shown.bold == want.bold &&
                   shown.blink == (want.blink && has_blink_);
          if (!same) fuzz::oracle_failed("the terminal shows other colours at " + where);
        } else {
          const bool reverse = (attribute & 0x70) != 0 && (attribute & 0x07) == 0;
          bool same = shown.reverse == reverse;
          if (!blank) same = same && shown.bold == ((attribute & 0x08) != 0) && shown.blink == ((attribute & 0x80) != 0 && has_blink_);
          if (!same) fuzz::oracle_failed("the terminal shows other attributes at " + where);
        }
      }
  }

  int colors_;
  fuzz::TerminalModel model_;
  bool has_blink_;
  pt::TerminalWriter writer_;
  std::array<std::uint8_t, pt::SCREEN_BYTES> cells_{}, shadow_{};
  bool first_ = true;
};

// The changes of the input, applied to the picture one by one.
class Changes {
 public:
  explicit Changes(std::string_view bytes) : bytes_(bytes) {}
  bool done() const { return at_ >= bytes_.size(); }
  std::uint8_t next() { return done() ? 0 : static_cast<std::uint8_t>(bytes_[at_++]); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

void put_run(std::array<std::uint8_t, pt::SCREEN_BYTES>& cells, Changes& in) {
  const int row = in.next() % pt::SCREEN_ROWS, col = in.next() % pt::SCREEN_COLUMNS;
  const std::uint8_t attribute = in.next();
  const int count = in.next() % (pt::SCREEN_COLUMNS + 1);
  for (int k = 0; k < count && !in.done(); ++k) {
    const std::uint8_t byte = in.next();
    if (col + k >= pt::SCREEN_COLUMNS) continue;
    cells[row * pt::ROW_BYTES + (col + k) * 2] = byte;
    cells[row * pt::ROW_BYTES + (col + k) * 2 + 1] = attribute;
  }
}

// Rows top..bottom moved by a few rows, the freed ones filled: a scroll of the PC's.
void scroll_band(std::array<std::uint8_t, pt::SCREEN_BYTES>& cells, Changes& in) {
  int top = in.next() % pt::SCREEN_ROWS, bottom = in.next() % pt::SCREEN_ROWS;
  if (top > bottom) std::swap(top, bottom);
  const int by = in.next() % 7 - 3;
  const std::uint8_t fill = in.next();
  const int height = bottom - top + 1;
  if (by == 0 || (by > 0 ? by : -by) >= height) return;
  std::uint8_t* band = cells.data() + top * pt::ROW_BYTES;
  const std::size_t moved = static_cast<std::size_t>(height - (by > 0 ? by : -by)) * pt::ROW_BYTES;
  if (by > 0)
    std::memmove(band, band + by * pt::ROW_BYTES, moved);
  else
    std::memmove(band - by * pt::ROW_BYTES, band, moved);
  const int freed = by > 0 ? bottom - by + 1 : top;
  for (int r = freed; r < freed + (by > 0 ? by : -by); ++r)
    for (int col = 0; col < pt::SCREEN_COLUMNS; ++col) {
      cells[r * pt::ROW_BYTES + col * 2] = ' ';
      cells[r * pt::ROW_BYTES + col * 2 + 1] = fill;
    }
}

void fill_rows(std::array<std::uint8_t, pt::SCREEN_BYTES>& cells, Changes& in) {
  int first = in.next() % pt::SCREEN_ROWS, last = in.next() % pt::SCREEN_ROWS;
  if (first > last) std::swap(first, last);
  const std::uint8_t attribute = in.next(), byte = in.next();
  for (int r = first; r <= last; ++r)
    for (int col = 0; col < pt::SCREEN_COLUMNS; ++col) {
      cells[r * pt::ROW_BYTES + col * 2] = byte;
      cells[r * pt::ROW_BYTES + col * 2 + 1] = attribute;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::enter_work_dir();
  const std::uint8_t setting = data[0];
  if (!use_terminal(TERMINALS[setting & 3])) {
    fuzz::leave_work_dir();
    return 0;
  }
  pc::select_code_page(CODE_PAGES[(setting >> 3) & 3]);
  const bool utf8 = (setting & 4) != 0;
  pt::choose_terminal_glyphs(utf8);
  const int colors = tigetnum("colors") > 0 ? tigetnum("colors") : 0;
  Replay replay(colors, tigetflag("bce") > 0, utf8);
  Changes in(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  int pictures = 0;
  while (!in.done() && pictures < MAX_PICTURES) {
    switch (in.next() % 5) {
      case 0: put_run(replay.cells(), in); break;
      case 1: scroll_band(replay.cells(), in); break;
      case 2: fill_rows(replay.cells(), in); break;
      default: {
        const bool cleared = in.next() % 5 == 4;
        const int row = in.next() % (pt::SCREEN_ROWS + 1), col = in.next() % pt::SCREEN_COLUMNS;
        replay.send(row, col, cleared);
        ++pictures;
      }
    }
  }
  replay.send(pt::SCREEN_ROWS, 0, false);
  pc::select_code_page(437);
  del_curterm(cur_term);
  fuzz::check_descriptors();
  fuzz::leave_work_dir();
  return 0;
}
