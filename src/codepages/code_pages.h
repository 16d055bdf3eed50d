// The PC code pages this program knows: the glyph of every byte from 80h to FFh in
// each. Depends on nothing, so the reader and lumovol share the same tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace codepages {

inline constexpr int DEFAULT_CODE_PAGE = 437;
// The numbers of the tables, as a user would list them: "437, 850, 852, 866".
inline constexpr std::string_view KNOWN_CODE_PAGES = "437, 850, 852, 866";

bool is_known_code_page(int number);
// A code page number written in decimal ("850"): the number when a table has it.
std::optional<int> parse_code_page(std::string_view text);
// The Unicode glyph of `byte` (80h-FFh) in code page `number`, which must be known.
char32_t upper_half_glyph(int number, std::uint8_t byte);

}  // namespace codepages
