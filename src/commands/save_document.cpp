// Saving the current document (F9 in the viewer edition): its lines, exactly as
// stored, appended to a file the user names, each ended by CR LF.
#include "commands/save_document.h"

#include "commands/commands_state.h"
#include "commands/doc_line_copy.h"
#include "commands/stop_key.h"
#include "screen/keyboard.h"
#include "store/text_buffers.h"
#include "window/message_line.h"

namespace lumo {

void read_input(char* buffer, int size) { read_typed_text(get_key(), buffer, size); }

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
  pc::Stream* file = pc::dos_fopen(save_name, "a");
  if (!file) {
    show_message("Can't open file -- not saved.");
    return;
  }
  save_doc(file);
  if (pc::dos_fclose(file) != 0) show_message("Can't close file -- probably not saved.");
}

}  // namespace lumo
