// The terminal model: the VT100 and xterm controls the writer's terminals use, and
// nothing else, so that a stray byte in the writer's output is found.
#include "terminal_model.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace fuzz {

namespace {

// Interprets a stream of output bytes and keeps the resulting screen as cells. feed splits the
// stream into text, single control bytes and escapes; control_sequence acts on those begun by ESC
// [, and put_text stamps the pen and one character onto a cell. The cursor, pending wrap, scroll
// region, pen and character set persist in the object, so output may be fed in several calls as
// long as no escape or UTF-8 character is split between them. A refusal stops feed at once, with
// everything before it already applied.
constexpr char ESC = '\x1b';
constexpr char SHIFT_OUT = '\x0e', SHIFT_IN = '\x0f';

// An omitted number is -1 and the result never comes back empty: "" gives {-1} and "5;" gives {5,
// -1}. control_sequence relies on this when it reads n[0] unchecked.
std::vector<int> numbers_of(std::string_view params) {
  std::vector<int> numbers(1, -1);
  for (const char c : params) {
    if (c == ';') {
      numbers.push_back(-1);
    } else if (c >= '0' && c <= '9') {
      int& n = numbers.back();
      n = (n < 0 ? 0 : n) * 10 + (c - '0');
      // Capped after each digit, so a long run of digits cannot overflow the int.
      if (n > 10000) n = 10000;
    }
  }
  return numbers;
}

// Zero counts as omitted, so ESC[0;0H addresses the same cell as ESC[H.
int number_or(const std::vector<int>& numbers, std::size_t i, int otherwise) {
  return i < numbers.size() && numbers[i] > 0 ? numbers[i] : otherwise;
}

// The length of the UTF-8 sequence a lead byte begins; 0 for no lead byte.
int sequence_length(unsigned char lead) {
  // C0 and C1 could only begin overlong forms and F5 upward would pass U+10FFFF, so they give 0,
  // as continuation bytes do.
  return lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                     : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

}  // namespace

// What erasing leaves in a cell: defaults throughout, except that with bce_ the pen's background
// is kept.
ModelCell TerminalModel::blank() const {
  ModelCell cell;
  if (bce_) cell.background = pen_.background;
  return cell;
}

void TerminalModel::clear_to_default() {
  for (auto& row : cells_) row.fill(ModelCell{});
  row_ = col_ = 0;
  wrap_pending_ = false;
  top_ = 0;
  bottom_ = ROWS - 1;
  pen_ = ModelCell{};
  g0_line_drawing_ = shifted_out_ = false;
}

// Rows are copied from the top down, so each source row is read before it is overwritten. With top
// 0, bottom 24 and count 3, rows 0 to 21 take rows 3 to 24, and rows 22 to 24 become blank. A
// count beyond the height blanks the whole band.
void TerminalModel::scroll_up(int top, int bottom, int count) {
  for (int r = top; r <= bottom; ++r)
    cells_[r] = r + count <= bottom ? cells_[r + count] : std::array<ModelCell, COLUMNS>{};
  for (int r = std::max(top, bottom - count + 1); r <= bottom; ++r) cells_[r].fill(blank());
}

// The mirror of scroll_up: copying runs from the bottom up, for the same reason.
void TerminalModel::scroll_down(int top, int bottom, int count) {
  for (int r = bottom; r >= top; --r)
    cells_[r] = r - count >= top ? cells_[r - count] : std::array<ModelCell, COLUMNS>{};
  for (int r = top; r <= std::min(bottom, top + count - 1); ++r) cells_[r].fill(blank());
}

// Only the region's last row scrolls. Below the region the cursor moves down until the last screen
// row and then stays; the column is kept.
void TerminalModel::line_feed() {
  if (row_ == bottom_)
    scroll_up(top_, bottom_, 1);
  else if (row_ < ROWS - 1)
    ++row_;
}

// The wrap is deferred: a character put in column 79 leaves the cursor there, and only the next
// character moves to a new line. Filling the last cell of the screen therefore does not scroll it.
void TerminalModel::put_text(const std::string& text) {
  if (wrap_pending_) {
    col_ = 0;
    line_feed();
    wrap_pending_ = false;
  }
  ModelCell& cell = cells_[row_][col_];
  cell = pen_;
  cell.text = text;
  cell.line_drawing = g0_line_drawing_ || shifted_out_;
  if (col_ == COLUMNS - 1)
    wrap_pending_ = true;
  else
    ++col_;
}

void TerminalModel::select_graphic_rendition(std::string_view params) {
  const std::vector<int> n = numbers_of(params);
  for (std::size_t i = 0; i < n.size(); ++i) {
    const int p = n[i] < 0 ? 0 : n[i];
    if (p == 0) {
      pen_ = ModelCell{};
    } else if (p == 1) {
      pen_.bold = true;
    } else if (p == 5) {
      pen_.blink = true;
    } else if (p == 7) {
      pen_.reverse = true;
    } else if (p == 22) {
      pen_.bold = false;
    } else if (p == 25) {
      pen_.blink = false;
    } else if (p == 27) {
      pen_.reverse = false;
    } else if (p >= 30 && p <= 37) {
      pen_.foreground = p - 30;
    } else if (p == 39) {
      pen_.foreground = -1;
    } else if (p >= 40 && p <= 47) {
      pen_.background = p - 40;
    } else if (p == 49) {
      pen_.background = -1;
    } else if (p >= 90 && p <= 97) {
      // The bright colours follow the eight plain ones: 90 gives 8 and 97 gives 15.
      pen_.foreground = p - 90 + 8;
    } else if (p >= 100 && p <= 107) {
      pen_.background = p - 100 + 8;
    } else if ((p == 38 || p == 48) && i + 2 < n.size() && n[i + 1] == 5) {
      (p == 38 ? pen_.foreground : pen_.background) = n[i + 2] < 0 ? 0 : n[i + 2];
      // The two extra parameters are consumed here, or the 1 in 38;5;1 would be read again as
      // bold.
      i += 2;
    }
  }
}

// The reason in *fault carries no position; feed appends it.
bool TerminalModel::control_sequence(std::string_view params, char final, std::string* fault) {
  const std::vector<int> n = numbers_of(params);
  const int count = number_or(n, 0, 1);
  if (!params.empty() && params[0] == '?') {
    *fault = "private mode sequence";
    return false;
  }
  switch (final) {
    case 'H': {
      // Addresses count from 1 in the sequence and from 0 in the model: ESC[25;80H is row 24,
      // column 79.
      const int row = number_or(n, 0, 1) - 1, col = number_or(n, 1, 1) - 1;
      if (row >= ROWS || col >= COLUMNS) {
        *fault = "a cursor address outside the screen";
        return false;
      }
      row_ = row;
      col_ = col;
      break;
    }
    case 'C': col_ = std::min(COLUMNS - 1, col_ + count); break;
    case 'K':
      if (n[0] > 0) {
        *fault = "an erase other than to the end of the line";
        return false;
      }
      for (int c = col_; c < COLUMNS; ++c) cells_[row_][c] = blank();
      break;
    case 'J':
      if (n[0] == 2) {
        for (auto& row : cells_) row.fill(blank());
      } else {
        for (int c = col_; c < COLUMNS; ++c) cells_[row_][c] = blank();
        for (int r = row_ + 1; r < ROWS; ++r) cells_[r].fill(blank());
      }
      break;
    case 'r': {
      // Omitted bounds restore the whole screen: ESC[r gives rows 0 to 24. A region of a single
      // row is refused.
      const int top = number_or(n, 0, 1) - 1, bottom = number_or(n, 1, ROWS) - 1;
      if (top >= bottom || bottom >= ROWS) {
        *fault = "a scroll region that is no band of the screen";
        return false;
      }
      top_ = top;
      bottom_ = bottom;
      row_ = col_ = 0;
      break;
    }
    case 'L':
    case 'M':
      // Rows above the cursor stay put, since the shifted band begins at the cursor's row. Outside
      // the region no row moves.
      if (row_ >= top_ && row_ <= bottom_) {
        if (final == 'L')
          scroll_down(row_, bottom_, count);
        else
          scroll_up(row_, bottom_, count);
      }
      col_ = 0;
      break;
    case 'S': scroll_up(top_, bottom_, count); break;
    case 'T': scroll_down(top_, bottom_, count); break;
    case 'm': select_graphic_rendition(params); break;
    default:
      *fault = std::string("control sequence ending in '") + final + "'";
      return false;
  }
  wrap_pending_ = false;
  return true;
}

bool TerminalModel::feed(std::string_view bytes, std::string* fault) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // Taken before i advances, so a fault names the byte where the sequence began.
    const std::string at = " at byte " + std::to_string(i);
    if (c == ESC) {
      if (i + 1 >= bytes.size()) return *fault = "an escape at the end" + at, false;
      const char next = bytes[++i];
      if (next == '[') {
        const std::size_t start = ++i;
        // Leaves i on the final byte, which selects the action; the outer loop then steps past it.
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x20 &&
               static_cast<unsigned char>(bytes[i]) < 0x40)
          ++i;
        if (i >= bytes.size()) return *fault = "a control sequence cut short" + at, false;
        if (!control_sequence(bytes.substr(start, i - start), bytes[i], fault)) return *fault += at, false;
      } else if (next == '(') {
        if (i + 1 >= bytes.size()) return *fault = "a character set cut short" + at, false;
        const char set = bytes[++i];
        if (set != '0' && set != 'B') return *fault = std::string("character set ") + set + at, false;
        g0_line_drawing_ = set == '0';
      } else if (next == 'M') {
        wrap_pending_ = false;
        // The reverse of line_feed: scrolls down on the region's first row, otherwise moves up and
        // stops at row 0.
        if (row_ == top_)
          scroll_down(top_, bottom_, 1);
        else if (row_ > 0)
          --row_;
      } else {
        return *fault = std::string("escape sequence ESC ") + next + at, false;
      }
    } else if (c == SHIFT_OUT || c == SHIFT_IN) {
      shifted_out_ = c == SHIFT_OUT;
    } else if (c == '\r') {
      col_ = 0;
      wrap_pending_ = false;
    } else if (c == '\n') {
      line_feed();
      wrap_pending_ = false;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
      return *fault = "control byte " + std::to_string(static_cast<unsigned char>(c)) + at, false;
    } else {
      const int length = utf8_ ? sequence_length(static_cast<unsigned char>(c)) : 1;
      if (length == 0 || i + length > bytes.size()) return *fault = "text that is not UTF-8" + at, false;
      for (int k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return *fault = "text that is not UTF-8" + at, false;
      put_text(std::string(bytes.substr(i, length)));
      i += length - 1;
    }
  }
  return true;
}

}  // namespace fuzz
