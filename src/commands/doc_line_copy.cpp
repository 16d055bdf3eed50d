// Taking a document line out of its text buffer for printing and saving.
#include "commands/doc_line_copy.h"

namespace lumo {

void copy_doc_line(char* dest, const std::uint8_t* text) {
  int n = 0;
  // A buffer always holds a line feed behind its text, so the scan ends inside it.
  if (text)
    for (; n < 127 && text[n] != '\r' && text[n] != '\n'; ++n) dest[n] = static_cast<char>(text[n]);
  dest[n] = '\0';
}

}  // namespace lumo
