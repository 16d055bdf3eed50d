// Finding the places where a phrase may stand: two of its bytes, the least common in
// ordinary text, tested at sixteen places at a time, then the whole phrase case-blind.
#include "commands/phrase_prefilter.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "links/text_conventions.h"

namespace lumo {

namespace {

// Letters from the most to the least common; anything else counts as uncommon.
int rarity(std::uint8_t c) {
  // Rank is the index here: 'e' gives 0 and 'z' 25. The 20 for other bytes equals the rank of 'v',
  // so a digit beats 'b' (19) but loses to 'k' (21).
  constexpr const char* BY_FREQUENCY = "etaoinshrdlcumwfgypbvkjxqz";
  if (c == ' ') return -1;
  const std::uint8_t lower = (c >= 'A' && c <= 'Z') ? static_cast<std::uint8_t>(c - 'A' + 'a') : c;
  for (int i = 0; BY_FREQUENCY[i] != '\0'; ++i)
    if (BY_FREQUENCY[i] == lower) return i;
  return 20;
}

bool is_letter(std::uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

anchor_byte anchor_byte_at(const char* target, std::size_t index) {
  const std::uint8_t c = static_cast<std::uint8_t>(target[index]);
  // Setting bit 0x20 maps both cases of a letter to lower case; other bytes get no fold and must
  // match exactly, or '[' would also match '{'.
  const std::uint8_t fold = is_letter(c) ? 0x20 : 0;
  return {index, fold, static_cast<std::uint8_t>(c | fold)};
}

bool anchor_byte_at_place(const std::uint8_t* start, const anchor_byte& a) {
  return (start[a.index] | a.fold) == a.want;
}

char folded(std::uint8_t c) {
  return static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
}

}  // namespace

// The target must hold at least one byte, since the scan starts at index 1. For "the key" the
// anchors are 'k' at 4 (rank 21) and 'y' at 6 (rank 17); ties keep the earlier index.
phrase_anchors anchors_of(const char* target) {
  auto rarer = [target](std::size_t i, std::size_t j) {
    return rarity(static_cast<std::uint8_t>(target[i])) > rarity(static_cast<std::uint8_t>(target[j]));
  };
  std::size_t best = 0;
  for (std::size_t i = 1; target[i] != '\0'; ++i)
    if (rarer(i, best)) best = i;
  std::size_t second = best == 0 ? 1 : 0;
  // A one-byte target has no second place, so both anchors test the same byte.
  if (target[second] == '\0') second = best;
  for (std::size_t i = 0; target[i] != '\0'; ++i)
    if (i != best && rarer(i, second)) second = i;
  return {anchor_byte_at(target, best), anchor_byte_at(target, second)};
}

const std::uint8_t* next_candidate(const std::uint8_t* p, const std::uint8_t* stop,
                                   const phrase_anchors& k) {
#ifdef __SSE2__
  const __m128i fold1 = _mm_set1_epi8(static_cast<char>(k.one.fold));
  const __m128i want1 = _mm_set1_epi8(static_cast<char>(k.one.want));
  const __m128i fold2 = _mm_set1_epi8(static_cast<char>(k.two.fold));
  const __m128i want2 = _mm_set1_epi8(static_cast<char>(k.two.want));
  // The sixteen places from `at` where both anchors are, as a vector of matches.
  auto places_at = [&](const std::uint8_t* at) {
    const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + k.one.index));
    const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + k.two.index));
    return _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(b1, fold1), want1),
                         _mm_cmpeq_epi8(_mm_or_si128(b2, fold2), want2));
  };
  // Candidates are rare: sixty-four places are passed over with one test.
  for (; stop - p >= 64; p += 64) {
    const __m128i m0 = places_at(p), m1 = places_at(p + 16), m2 = places_at(p + 32),
                  m3 = places_at(p + 48);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(m0, m1), _mm_or_si128(m2, m3))) == 0) continue;
    const __m128i matches[] = {m0, m1, m2, m3};
    for (int i = 0; i < 4; ++i)
      if (const int bits = _mm_movemask_epi8(matches[i]); bits != 0)
        return p + 16 * i + __builtin_ctz(static_cast<unsigned>(bits));
  }
  for (; stop - p >= 16; p += 16) {
    const int bits = _mm_movemask_epi8(places_at(p));
    if (bits != 0) return p + __builtin_ctz(static_cast<unsigned>(bits));
  }
#endif
  for (; p < stop; ++p)
    if (anchor_byte_at_place(p, k.one) && anchor_byte_at_place(p, k.two)) return p;
  return nullptr;
}

// The last byte is compared first, as near-misses often share the beginning.
bool target_at(const std::uint8_t* start, const char* target, std::size_t length) {
  if (folded(start[length - 1]) != folded(static_cast<std::uint8_t>(target[length - 1])))
    return false;
  return has_prefix_ci(reinterpret_cast<const char*>(start), target) != 0;
}

const std::uint8_t* find_phrase(const char* target, std::size_t length, const phrase_anchors& k,
                                const std::uint8_t* p, const std::uint8_t* end) {
  if (length == 0 || length > static_cast<std::size_t>(end - p)) return nullptr;
  const std::uint8_t* stop = end - length + 1;
  for (; (p = next_candidate(p, stop, k)) != nullptr; ++p)
    if (target_at(p, target, length)) return p;
  return nullptr;
}

}  // namespace lumo
