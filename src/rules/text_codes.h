// The bytes and limits that give document text its meaning, for the reader and its
// tools alike: the reference line's lead byte, the blank code, the columns and the
// longest names and numbers a line may carry.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rules {

inline constexpr std::uint8_t REFERENCE_START = 0x1E;  // RS: a reference line's first byte
inline constexpr std::uint8_t BLANK_CODE = 0xFA;       // shown as a blank, like RS
inline constexpr std::uint8_t CTRL_Z = 0x1A;           // padding at a plain file's end
inline constexpr std::uint8_t BAR = '|';               // a bar index file's first byte; its lines' bar

// The codes a line shows as a blank cell: the highlight's brackets, RS and the blank code.
inline bool shows_as_blank(std::uint8_t b) { return b == '[' || b == ']' || b == REFERENCE_START || b == BLANK_CODE; }

inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int LAST_COLUMN = SCREEN_COLUMNS - 1;

inline constexpr int LINK_NAME_MAX = 6;  // letters and digits of a mark's name
inline constexpr int COLON_COLUMN = 12;  // where a colon line has its ':'

// A plain file's name in a docid: '2', the name and its NUL in 64 bytes.
inline constexpr std::size_t MAX_FILE_NAME = 62;

// The numbers after a reference line's CR: a record offset and a volume number.
inline constexpr int MAX_OFFSET_DIGITS = 10;
inline constexpr int MAX_VOLUME_DIGITS = 5;

// Title lines may take at most this many rows, so that at least the window's last row
// is left to scroll.
inline constexpr int MAX_TITLE_ROWS = 23;

}  // namespace rules
