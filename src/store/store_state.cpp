// The store's state, in one place, and its reset to the values at program start.
#include "store/store_state.h"

#include "store/boundary_marks.h"
#include "store/stretch_scan.h"

#include <cstdlib>
#include <cstring>

namespace lumo {

buf_head* buf_pool = nullptr;
current_doc_t cur_doc;
std::uint8_t xbuf[64];
std::uint32_t opened_start = 0;
std::uint32_t opened_len = 0;

void reset_store_state() {
  // The head is the first member of the block buf_pool_init allocated with xcalloc,
  // so its address is the block's.
  std::free(buf_pool);
  buf_pool = nullptr;
  cur_doc = current_doc_t{};
  std::memset(xbuf, 0, sizeof xbuf);
  opened_start = opened_len = 0;
  forget_boundaries(0);
  forget_read_block();
}

}  // namespace lumo
