// The two rings of reading states: the history of documents left (F6) and the
// higher-document stack of volumes 1000 and up (Esc), with their push and pop rules.
#include "navigation/history_rings.h"

#include "navigation/navigation_state.h"
#include "store/docid.h"
#include "store/store_state.h"

namespace lumo {

namespace {

// Only documents of volumes numbered this high enter the higher-document stack.
constexpr std::uint16_t HIGHER_VOLUME_MIN = 1000;

std::uint16_t ring_step_back(std::uint16_t index) {
  return static_cast<std::uint16_t>((index + RING_SIZE - 1) % RING_SIZE);
}

std::uint16_t ring_step_on(std::uint16_t index) {
  return static_cast<std::uint16_t>((index + 1) % RING_SIZE);
}

}  // namespace

void push_history() {
  if (hist_count > 0 && docid_equal(history[ring_step_back(hist_next)].docid, cur_state.docid))
    return;
  // A move that did not change the document (a link to itself) is not one to go back over.
  if (docid_equal(cur_state.docid, cur_docid)) return;
  // The state taken before the first document is blank: it only raises the count to 0.
  if (++hist_count == 0) return;
  if (hist_count > RING_SIZE) hist_count = RING_SIZE;
  history[hist_next] = cur_state;
  hist_next = ring_step_on(hist_next);
}

int pop_history() {
  // Below 1 also covers the count of -1 before the first document: nothing to give.
  if (hist_count <= 0) return 0;
  --hist_count;
  hist_next = ring_step_back(hist_next);
  cur_state = history[hist_next];
  return 1;
}

void push_higher() {
  if (higher_count >= 0 && docid_volume(cur_state.docid) < HIGHER_VOLUME_MIN) return;
  if (++higher_count == 0) return;
  const int examined = higher_count - 1;  // the states held before this push
  if (higher_count > RING_SIZE) higher_count = RING_SIZE;
  // No repeats: a document already on the stack is replaced together with every state
  // pushed after it, so the stack keeps only the way down to it.
  std::uint16_t index = higher_next;
  for (int newer = 0; newer < examined; ++newer) {
    index = ring_step_back(index);
    if (docid_equal(higher[index].docid, cur_state.docid)) {
      higher_count = static_cast<std::int16_t>(examined - newer);
      higher_next = index;
      break;
    }
  }
  higher[higher_next] = cur_state;
  higher_next = ring_step_on(higher_next);
}

int pop_higher() {
  if (higher_count <= 0) return 0;
  --higher_count;
  higher_next = ring_step_back(higher_next);
  cur_state = higher[higher_next];
  return 1;
}

}  // namespace lumo
