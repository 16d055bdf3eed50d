// Opening a document by docid or by a "**" special name, and the Alt-X exit
// confirmation.
#include "navigation/special_docs.h"

#include <cstdint>
#include <cstdio>

#include "links/text_conventions.h"
#include "navigation/history.h"
#include "screen/exit_sequence.h"
#include "screen/keyboard.h"
#include "screen/message_line.h"
#include "screen/text_writer.h"
#include "settings/settings_state.h"
#include "store/docid.h"
#include "store/volume_lookup.h"

namespace lumo {

int open_named_doc(const char* name) {
  // A docid begins with '1', '2' or a zero byte, so "**" can only start a name.
  if (has_prefix_ci(name, "**")) {
    docid_t id{};
    if (!find_name(name, id.data())) return 0;
    return enter_doc(id.data());
  }
  return enter_doc(reinterpret_cast<const std::uint8_t*>(name));
}

int open_docid(const unsigned char* docid) {
  return open_named_doc(reinterpret_cast<const char*>(docid));
}

void exit_cmd() {
  char prompt[64];
  std::snprintf(prompt, sizeof prompt, "Press Y to exit %s.", prog_name);
  show_message(prompt);
  const std::uint16_t key = get_key();
  scr_putc(key & 0xFF);
  if (key == 'y' || key == 'Y') exit_program();
  show_message("Exit cancelled.");
}

}  // namespace lumo
