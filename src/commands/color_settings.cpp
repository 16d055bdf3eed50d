// The colours file: the nine words of the colour table, little-endian, 18 bytes.
#include "commands/color_settings.h"

#include <string>

#include "platform/pc.h"
#include "screen/color_table.h"
#include "screen/fatal.h"
#include "screen/screen_state.h"
#include "settings/settings_state.h"

namespace lumo {

namespace {

constexpr std::size_t color_file_bytes = COLOR_WORDS * 2;
constexpr const char* NEW_FILE_SUFFIX = ".$$$";

// A write of the new colours failed: a half-written file beside the old one goes,
// and the program ends as it does for any failed write of the colours.
[[noreturn]] void give_up_colors(pc::Stream* file, const char* beside) {
  if (file) pc::dos_fclose(file);
  if (beside) pc::dos_unlink(beside);
  fatal("put: write error");
}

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
  // The new colours are written beside the file and then renamed over it, so that a
  // write that fails half-way (a full disk, a file-size limit) leaves the old file
  // whole instead of cut short. A device, a pipe or a link is written in place.
  const bool beside = pc::dos_rewritable_beside(color_file);
  const std::string written = beside ? std::string(color_file) + NEW_FILE_SUFFIX : color_file;
  pc::Stream* file = pc::dos_fopen(written.c_str(), "wb");
  if (!file) return 0;
  for (std::uint16_t word : color_table) {
    if (pc::dos_fputc(word & 0xFF, file) == pc::DOS_EOF ||
        pc::dos_fputc(word >> 8, file) == pc::DOS_EOF)
      give_up_colors(file, beside ? written.c_str() : nullptr);
  }
  // The stream is buffered: a failing write may only show when it is flushed.
  if (pc::dos_fflush(file) == pc::DOS_EOF) give_up_colors(file, beside ? written.c_str() : nullptr);
  const int closed = pc::dos_fclose(file) == 0;
  if (!beside) return 1;
  if (!closed) give_up_colors(nullptr, written.c_str());
  if (pc::dos_rename(written.c_str(), color_file) != 0) {
    pc::dos_unlink(written.c_str());
    return 0;
  }
  return 1;
}

std::uint16_t stepped_color(std::uint16_t word, int entry, int step) {
  if (entry % 2 == 0)
    return static_cast<std::uint16_t>((word & 0x00F0) | (((word & 0x000F) + step) & 0x000F));
  return static_cast<std::uint16_t>(((((word >> 4) & 7) + step) & 7) << 4 | (word & 0x000F));
}

}  // namespace lumo
