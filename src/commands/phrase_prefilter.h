// Finding the places where a phrase may stand, for the searches that look through
// whole blocks of text before applying their line rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lumo {

// Two bytes of the target are tested at every place at once, the two least common in
// ordinary text; the whole target is compared only where both are. A letter is tested
// in either case: with 20h set, only its two cases give its lower-case byte.
struct anchor_byte {
  std::size_t index;  // in the target
  std::uint8_t fold;  // 20h for a letter, else 0
  std::uint8_t want;  // the byte with fold set
};

struct phrase_anchors {
  anchor_byte one, two;
};

// The rarest byte of the target, and the rarest at another place (the same one for a
// target of one byte). The target is not empty.
phrase_anchors anchors_of(const char* target);
// The first place in [p, stop) where both anchor bytes of the target are, or nullptr.
// Every byte a place's anchors are read from lies before stop + the target's length - 1.
const std::uint8_t* next_candidate(const std::uint8_t* p, const std::uint8_t* stop,
                                   const phrase_anchors& k);
// The whole target (of `length` bytes) at `start`, letters in either case.
bool target_at(const std::uint8_t* start, const char* target, std::size_t length);
// The first place in [p, end) where the whole target stands, line ends and all, or
// nullptr.
const std::uint8_t* find_phrase(const char* target, std::size_t length, const phrase_anchors& k,
                                const std::uint8_t* p, const std::uint8_t* end);

// The start of the line that `at` lies in, not before `floor` (a line start).
inline const std::uint8_t* line_start_before(const std::uint8_t* at, const std::uint8_t* floor) {
  while (at > floor && at[-1] != '\n') --at;
  return at;
}
// The start of the line after the one `at` lies in, or `end` where that line runs to it.
inline const std::uint8_t* line_end_after(const std::uint8_t* at, const std::uint8_t* end) {
  const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
  return lf ? static_cast<const std::uint8_t*>(lf) + 1 : end;
}

}  // namespace lumo
