// The colours file: the nine words of the colour table, little-endian, 18 bytes.
#include "commands/color_settings.h"

#include "frame/fatal.h"
#include "frame/frame_state.h"
#include "platform/pc.h"
#include "screen/color_table.h"
#include "screen/screen_state.h"

namespace lumo {

namespace {

constexpr std::size_t color_file_bytes = COLOR_WORDS * 2;

}  // namespace

void load_colors() {
  pc::Stream* file = pc::dos_fopen(color_file, "rb");
  if (!file) return;
  std::uint8_t bytes[color_file_bytes];
  const std::size_t got = pc::dos_fread(bytes, 1, color_file_bytes, file);
  // A short file replaces only the bytes it holds; the rest keep their values.
  for (std::size_t i = 0; i < got; ++i) {
    const std::uint16_t word = color_table[i / 2];
    if (i % 2 == 0)
      set_color_word(i / 2, static_cast<std::uint16_t>((word & 0xFF00) | bytes[i]));
    else
      set_color_word(i / 2, static_cast<std::uint16_t>((word & 0x00FF) | bytes[i] << 8));
  }
  pc::dos_fclose(file);
}

int save_colors() {
  pc::Stream* file = pc::dos_fopen(color_file, "wb");
  if (!file) return 0;
  for (std::uint16_t word : color_table) {
    if (pc::dos_fputc(word & 0xFF, file) == pc::DOS_EOF ||
        pc::dos_fputc(word >> 8, file) == pc::DOS_EOF)
      fatal("put: write error");
  }
  // The stream is buffered: a failing write may only show when it is flushed.
  if (pc::dos_fflush(file) == pc::DOS_EOF) fatal("put: write error");
  pc::dos_fclose(file);
  return 1;
}

std::uint16_t stepped_color(std::uint16_t word, int entry, int step) {
  if (entry % 2 == 0)
    return static_cast<std::uint16_t>((word & 0x00F0) | (((word & 0x000F) + step) & 0x000F));
  return static_cast<std::uint16_t>(((((word >> 4) & 7) + step) & 7) << 4 | (word & 0x000F));
}

}  // namespace lumo
