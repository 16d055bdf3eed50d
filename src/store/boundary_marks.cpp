// The boundary marks: one slot per stretch of `spacing` bytes holds a boundary found in
// it, and a run of consecutive boundaries holds those walked last. Memory stays the
// same whatever the document's length.
#include "store/boundary_marks.h"

#include <algorithm>
#include <array>

#include "store/docid.h"
#include "store/store_state.h"
#include "store/text_buffers.h"

namespace lumo {

namespace {

constexpr std::size_t kMarkSlots = 4096;
constexpr std::uint32_t kMinSpacing = 16 * BUF_SIZE;
constexpr std::size_t kRunLength = 1024;

struct marks_state {
  std::uint8_t docid[64] = {};  // the document they were found in
  std::uint32_t spacing = kMinSpacing;
  std::array<std::uint32_t, kMarkSlots> mark{};  // 0: none yet (slot 0 is always 0)
  std::array<std::uint32_t, kRunLength> run{};   // consecutive boundaries, ascending
  std::size_t run_size = 0;
  int end_known = 0;
  std::uint32_t end_from = 0;  // a walk from any place in [end_from, end_at] ends at end_at
  std::uint32_t end_at = 0;
};

marks_state& marks_of_any_doc() {
  static marks_state state;
  return state;
}

// The marks, forgotten first when they were found in another document than the
// current one.
marks_state& marks() {
  marks_state& m = marks_of_any_doc();
  if (!docid_equal(m.docid, cur_doc.docid)) forget_boundaries(cur_doc.doc_len);
  return m;
}

void start_run(std::uint32_t from, std::uint32_t to) {
  marks_state& m = marks();
  m.run[0] = from;
  m.run[1] = to;
  m.run_size = 2;
}

// Extends the run with `to` after its last boundary; a full run keeps its later half,
// the part nearest where reading goes on.
void extend_run(std::uint32_t to) {
  marks_state& m = marks();
  if (m.run_size == kRunLength) {
    const std::size_t keep = kRunLength / 2;
    std::copy(m.run.begin() + (kRunLength - keep), m.run.end(), m.run.begin());
    m.run_size = keep;
  }
  m.run[m.run_size++] = to;
}

void note_in_run(std::uint32_t pos, std::uint32_t end) {
  marks_state& m = marks();
  const auto first = m.run.begin();
  const auto last = first + static_cast<std::ptrdiff_t>(m.run_size);
  const auto at = std::lower_bound(first, last, pos);
  if (at == last || *at != pos) {
    start_run(pos, end);
  } else if (at + 1 == last) {
    extend_run(end);
  } else if (*(at + 1) != end) {
    start_run(pos, end);  // the bytes are no longer those the run was found in
  }
}

}  // namespace

void forget_boundaries(std::uint32_t length) {
  marks_state& m = marks_of_any_doc();
  docid_copy(m.docid, cur_doc.docid);
  m.spacing = std::max(kMinSpacing, static_cast<std::uint32_t>(length / (kMarkSlots - 1) + 1));
  m.mark.fill(0);
  m.run_size = 0;
  m.end_known = 0;
}

void note_stretch(std::uint32_t pos, std::uint16_t count) {
  if (count == 0) return;
  marks_state& m = marks();
  const std::uint32_t end = pos + count;
  const std::size_t slot = end / m.spacing;
  if (slot < kMarkSlots && m.mark[slot] == 0) m.mark[slot] = end;
  note_in_run(pos, end);
}

std::uint32_t boundary_before(std::uint32_t offset) {
  const marks_state& m = marks();
  std::uint32_t best = 0;
  for (std::size_t slot = std::min<std::size_t>(offset / m.spacing, kMarkSlots - 1); slot > 0;
       --slot) {
    if (m.mark[slot] != 0 && m.mark[slot] <= offset) {
      best = m.mark[slot];
      break;
    }
  }
  const auto first = m.run.begin();
  const auto last = first + static_cast<std::ptrdiff_t>(m.run_size);
  const auto after = std::upper_bound(first, last, offset);
  if (after != first) best = std::max(best, *(after - 1));
  return best;
}

}  // namespace lumo

namespace lumo {

void note_text_end(std::uint32_t from, std::uint32_t at) {
  marks_state& m = marks();
  if (m.end_known && m.end_at == at) {
    m.end_from = std::min(m.end_from, from);
  } else {
    m.end_known = 1;
    m.end_from = from;
    m.end_at = at;
  }
}

int known_text_end(std::uint32_t offset, std::uint32_t* at) {
  const marks_state& m = marks();
  if (!m.end_known || offset < m.end_from || offset > m.end_at) return 0;
  *at = m.end_at;
  return 1;
}

}  // namespace lumo
