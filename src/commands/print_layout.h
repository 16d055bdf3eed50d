// Page layout by counting lines (top margin, body, bottom margin) and the writing of
// one document line with its left margin, its brackets and its byte filter.
#pragma once

#include "platform/pc.h"

namespace lumo {

int print_line(char* text, pc::Stream* out);
void page_line(pc::Stream* out);
void page_top(pc::Stream* out);
void page_bottom(pc::Stream* out);
// The count of page lines after which the bottom margin follows.
int page_body_end();

}  // namespace lumo
