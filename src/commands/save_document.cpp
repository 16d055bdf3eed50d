// Saving the current document (F9 in the viewer edition): its lines, exactly as
// stored, appended to a file the user names, each ended by CR LF.
#include "commands/save_document.h"

#include "commands/commands_state.h"
#include "commands/doc_line_copy.h"
#include "commands/print_settings.h"
#include "screen/keyboard.h"
#include "screen/message_line.h"
#include "screen/stop_key.h"
#include "store/text_buffers.h"
#include "window/reading_cursor.h"
#include "window/typed_text.h"

namespace lumo {

void read_input(char* buffer, int size) { read_typed_text(first_typed_key(), buffer, size); }

int save_put_line(pc::Stream* file) {
  if (pc::dos_fputs(save_line, file) == pc::DOS_EOF) return -1;
  if (pc::dos_fputs("\n", file) == pc::DOS_EOF) return -1;
  return 0;
}

int save_doc(pc::Stream* file) {
  show_message("Saving document...");
  for (textpos p = next_line(0); p != 0; p = next_line(p)) {
    if (stop_key_pressed()) {
      show_message("Save stopped by user.");
      return 1;
    }
    copy_doc_line(save_line, line_text(p));
    if (save_put_line(file) == -1) {
      show_message("Save error.");
      return 0;
    }
  }
  show_message("Saved.");
  return 1;
}

namespace {

constexpr long UNKNOWN_LENGTH = -1;

// The length of the named file before the save, or UNKNOWN_LENGTH when there is no
// such file, or it cannot be read, or it is a device or pipe with no length.
long length_before_save(const char* name) {
  if (names_print_device(name)) return UNKNOWN_LENGTH;
  const int fd = pc::dos_open(name, pc::DOS_RDONLY);
  if (fd < 0) return UNKNOWN_LENGTH;
  const long length = pc::dos_lseek(fd, 0, pc::DOS_SEEK_END);
  pc::dos_close(fd);
  return length < 0 ? UNKNOWN_LENGTH : length;
}

// A save that failed half-way is taken back: the file is cut to the length it had,
// so it never ends in part of a document. A file of no known length is left alone,
// never cut or removed on a guess.
void take_back_save(const char* name, long length) {
  if (length == UNKNOWN_LENGTH) return;
  const int fd = pc::dos_open(name, pc::DOS_WRONLY);
  if (fd < 0) return;
  pc::dos_chsize(fd, length);
  pc::dos_close(fd);
}

}  // namespace

void save_cmd() {
  show_message("Enter filename for save:");
  read_input(save_name, sizeof save_name);
  const long length = length_before_save(save_name);
  pc::Stream* file = pc::dos_fopen(save_name, "a");
  if (!file) {
    show_message("Can't open file -- not saved.");
    return;
  }
  const int written = save_doc(file);
  const int closed = pc::dos_fclose(file) == 0;
  if (!closed) show_message("Can't close file -- probably not saved.");
  if (!written || !closed) take_back_save(save_name, length);
}

}  // namespace lumo
