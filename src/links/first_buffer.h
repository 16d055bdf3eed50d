// Borrowing the current document's first buffer, where the link table lives, and
// giving the reading place back afterwards.
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

struct saved_place {
  buf* b;
  std::uint8_t* p;
};

inline saved_place remember_place() { return {cur_buf, cur_ptr}; }

// Makes the remembered buffer current again at the most recently used end.
inline void restore_place(const saved_place& saved) {
  buf_unlink(saved.b);
  buf_append(saved.b);
  cur_buf = saved.b;
  cur_ptr = saved.p;
}

}  // namespace lumo
