// Reading the displayed page back for tests: characters, attributes, the cursor.
#include <cstdio>

#include "platform/scripted/scripted_backend.h"

namespace pc {

namespace {

// Turns the displayed video memory into text and attributes for checks. Every reader fetches a
// fresh screen_view, so results follow the program's latest writes. The row and screen builders go
// through ch and attr, which rely on cell for the bounds check.
constexpr int ROWS = 25;
constexpr int COLUMNS = 80;

// Cells outside the screen read as a blank in attribute 0.
const std::uint8_t* cell(int row, int col) {
  if (row < 0 || row >= ROWS || col < 0 || col >= COLUMNS) return nullptr;
  // A row is 80 cells of two bytes, character first: row 2, column 5 is at 330, its attribute at
  // 331.
  return screen_view().cells + row * 160 + col * 2;
}

}  // namespace

char ScriptedBackend::ch(int row, int col) const {
  const std::uint8_t* c = cell(row, col);
  return c ? static_cast<char>(c[0]) : ' ';
}

std::uint8_t ScriptedBackend::attr(int row, int col) const {
  const std::uint8_t* c = cell(row, col);
  return c ? c[1] : 0;
}

std::string ScriptedBackend::row_text(int row) const {
  std::string text;
  for (int col = 0; col < COLUMNS; ++col) text += ch(row, col);
  return text;
}

std::string ScriptedBackend::row_trimmed(int row) const {
  std::string text = row_text(row);
  // On an all-blank row the search gives npos, and adding 1 wraps to 0, so the whole row is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ScriptedBackend::screen_text() const {
  std::string text;
  for (int row = 0; row < ROWS; ++row) {
    // Separators go between rows only, so blank rows still count: always 24 line feeds.
    if (row) text += '\n';
    text += row_trimmed(row);
  }
  return text;
}

std::string ScriptedBackend::attr_row(int row) const {
  std::string text;
  char hex[4];
  for (int col = 0; col < COLUMNS; ++col) {
    std::snprintf(hex, sizeof hex, "%02x", attr(row, col));
    if (col) text += ' ';
    text += hex;
  }
  return text;
}

int ScriptedBackend::cursor_row() const { return screen_view().cursor_row; }
int ScriptedBackend::cursor_col() const { return screen_view().cursor_col; }
bool ScriptedBackend::cursor_visible() const { return screen_view().cursor_visible; }

}  // namespace pc
