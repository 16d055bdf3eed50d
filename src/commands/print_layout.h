// Page layout by counting lines (top margin, body, bottom margin) and the writing of
// one document line with its left margin, its brackets and its byte filter.
#pragma once

#include <cstdint>

#include "commands/print_settings.h"
#include "platform/pc.h"

namespace lumo {

// One print run, from its start to the close of its device: what the layout functions
// read and count as it goes on.
struct PrintJob {
  PrintSettings settings;
  // 1: only printable ASCII reaches the printer (F5); 0: every byte (Shift-F5).
  std::uint16_t filter = 0;
  pc::Stream* out = nullptr;
  // The lines printed on the current page; counted by page_line.
  std::uint16_t page_lines = 0;
};

int print_line(char* text, PrintJob& job);
void page_line(PrintJob& job);
void page_top(PrintJob& job);
void page_bottom(const PrintJob& job);
// The count of page lines after which the bottom margin follows.
int page_body_end(const PrintJob& job);

}  // namespace lumo
