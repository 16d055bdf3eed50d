// Saving the current document (F9 in the viewer edition): its lines, exactly as
// stored, appended to a file the user names, each ended by CR LF.
#include "commands/save_document.h"

#include "commands/doc_line_copy.h"
#include "commands/stop_key.h"
#include "screen/bios_services.h"
#include "screen/keys.h"
#include "screen/screen_writer.h"
#include "store/text_buffers.h"
#include "window/window_geometry.h"

namespace lumo {

char save_name[128];
char save_line[128];

namespace {

pc::Stream* save_fp;

}  // namespace

void read_input(char* buffer, int size) {
  int n = 0;
  std::uint16_t key = get_key();
  while (n < size - 1 && key != KEY_ENTER) {
    if (key == KEY_BACKSPACE) {
      if (n > 0) {
        scr_puts("\b \b");
        --n;
      }
    } else {
      const auto c = static_cast<char>(key & 0xFF);
      scr_putc(static_cast<unsigned char>(c));
      buffer[n++] = c;
    }
    key = get_key();
  }
  buffer[n] = '\0';
}

int save_put_line(pc::Stream* file) {
  if (pc::dos_fputs(save_line, file) == pc::DOS_EOF) return -1;
  if (pc::dos_fputs("\n", file) == pc::DOS_EOF) return -1;
  return 0;
}

void save_doc(pc::Stream* file) {
  show_message("Saving document...");
  for (textpos p = next_line(0); p != 0; p = next_line(p)) {
    if (stop_key_pressed()) {
      show_message("Save stopped by user.");
      return;
    }
    copy_doc_line(save_line, line_text(p));
    if (save_put_line(file) == -1) {
      show_message("Save error.");
      return;
    }
  }
  show_message("Saved.");
}

void save_cmd() {
  show_message("Enter filename for save:");
  read_input(save_name, sizeof save_name);
  save_fp = pc::dos_fopen(save_name, "a");
  if (!save_fp) {
    show_message("Can't open file -- not saved.");
    return;
  }
  save_doc(save_fp);
  if (pc::dos_fclose(save_fp) != 0) show_message("Can't close file -- probably not saved.");
  save_fp = nullptr;
}

}  // namespace lumo
