// The two rings of reading states: the history of documents left (F6) and the
// higher-document stack of volumes 1000 and up (Esc), with their push and pop rules.
#include "navigation/history_rings.h"

#include "navigation/navigation_state.h"
#include "store/docid.h"
#include "store/text_buffers.h"

namespace lumo {

namespace {

// Only documents of volumes numbered this high enter the higher-document stack.
constexpr std::uint16_t HIGHER_VOLUME_MIN = 1000;

}  // namespace

void push_history() {
  if (history_ring.count() > 0 && docid_equal(history_ring.newest().docid, cur_state.docid))
    return;
  // A move that did not change the document (a link to itself) is not one to go back over.
  if (docid_equal(cur_state.docid, current_doc().docid)) return;
  history_ring.push(cur_state);
}

int pop_history() { return history_ring.pop(cur_state); }

void push_higher() {
  if (higher_ring.started() && docid_volume(cur_state.docid) < HIGHER_VOLUME_MIN) return;
  // No repeats: a document already on the stack is replaced together with every state
  // pushed after it, so the stack keeps only the way down to it.
  for (int newer = 0; newer < higher_ring.count(); ++newer) {
    if (docid_equal(higher_ring.newest(newer).docid, cur_state.docid)) {
      higher_ring.drop_newest(newer + 1);
      break;
    }
  }
  higher_ring.push(cur_state);
}

int pop_higher() { return higher_ring.pop(cur_state); }

}  // namespace lumo
