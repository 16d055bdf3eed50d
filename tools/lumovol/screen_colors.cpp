// The colours file's words and the sixteen colours of the PC's text modes.
#include "screen_colors.h"

namespace lumovol {
namespace {

// Lays a colours file's bytes over the default attribute words and looks up CSS colours by PC
// colour number, which is the index into this table.
constexpr std::array<const char*, 16> PC_COLORS = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

}  // namespace

ScreenColors colors_from_bytes(const std::string& bytes) {
  ScreenColors colors;
  const std::size_t held = std::min(bytes.size(), colors.words.size() * 2);
  for (std::size_t i = 0; i < held; ++i) {
    const std::uint16_t b = static_cast<std::uint8_t>(bytes[i]);
    std::uint16_t& word = colors.words[i / 2];
    // Low byte first: 1Fh, 00h give 0x001F. The half not written keeps its default.
    word = i % 2 == 0 ? static_cast<std::uint16_t>((word & 0xFF00) | b)
                      : static_cast<std::uint16_t>((word & 0x00FF) | b << 8);
  }
  return colors;
}

// The mask keeps the index inside the table: 16 gives colour 0.
std::string css_color(int pc_color) { return PC_COLORS[static_cast<std::size_t>(pc_color) & 0x0F]; }

}  // namespace lumovol
