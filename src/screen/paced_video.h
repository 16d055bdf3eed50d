// Cell and attribute writes into video memory, paced by the colour adapter's retrace
// so that they show no snow, and block moves of cells.
#pragma once

#include <cstdint>

namespace lumo {

inline constexpr std::uint16_t burst_bytes = 400;
inline constexpr std::uint16_t trickle_bytes = 100;

void write_cells(std::uint16_t seg, int row, int col, std::uint16_t count, const char* text,
                 std::uint8_t attr, int fast);
void write_attrs(std::uint16_t seg, int row, int col, std::uint16_t count, std::uint8_t attr,
                 int fast);
void move_cells(std::uint16_t dst_seg, std::uint16_t dst_off, std::uint16_t src_seg,
                std::uint16_t src_off, std::uint16_t count);

}  // namespace lumo
