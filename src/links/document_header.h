// Reading a document's first buffer into a header description, checked against the
// bytes the buffer holds, before anything about the current document changes.
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

// 1 with *out filled when the first buffer b of the document `docid` holds a whole,
// well-formed header; 0 when the document is unreadable.
int parse_header(const std::uint8_t* docid, const buf& b, doc_header* out);

}  // namespace lumo
