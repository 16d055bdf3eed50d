// What document text means to the reader: link names, link extents, choice lines.
#pragma once

#include <cstdint>

#include "rules/link_marks.h"
#include "store/text_buffers.h"

namespace lumo {

// copy_link_name(dest, src) and link_extent(line, c, &first, &last): the rules of link
// marks, shared with the tools.
using rules::copy_link_name;
using rules::link_extent;

// The choice-line test of the current document's kind (bar index file or not).
int is_choice_line(textpos p);
int has_prefix_ci(const char* text, const char* prefix);

}  // namespace lumo
