// The text writer's class of every byte value: which bytes end a text, step back,
// show as blanks, escape the next byte or switch the highlight.
#include "screen/char_classes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "rules/text_codes.h"
#include "screen/screen_state.h"

namespace lumo {

void init_char_class() {
  for (auto& c : char_class) c = CLASS_PLAIN;
  char_class[0x00] = CLASS_END;
  char_class[0x0A] = CLASS_END;
  char_class[0x0D] = CLASS_END;
  char_class[0x08] = CLASS_BACKSPACE;
  char_class[rules::REFERENCE_START] = CLASS_BLANK;
  char_class[rules::BLANK_CODE] = CLASS_BLANK;
  char_class[0x5C] = CLASS_ESCAPE;
  char_class[0x5B] = CLASS_HIGHLIGHT_ON;
  char_class[0x5D] = CLASS_HIGHLIGHT_OFF;
}

void bar_end_on() { char_class[rules::BAR] = CLASS_END; }

void bar_end_off() { char_class[rules::BAR] = CLASS_PLAIN; }

int contains_before_end(int c, const char* text) {
  const auto wanted = static_cast<unsigned char>(c);
  for (const char* p = text;; ++p) {
    const auto b = static_cast<unsigned char>(*p);
    if (b == wanted) return 1;
    // The NUL ends every text, even before the class table has been set up.
    if (b == 0 || char_class[b] == CLASS_END) return 0;
  }
}

// Sixteen bytes at a time: a byte below 20h, in 5Bh..5Dh, or equal to 7Ch or FAh stops
// the skip. Without SSE2 nothing is skipped and the class table sees every byte.
std::size_t skip_surely_plain(const unsigned char* bytes, std::size_t from, std::size_t end) {
#if defined(__SSE2__)
  const __m128i controls_top = _mm_set1_epi8(0x1F);
  const __m128i brackets_from = _mm_set1_epi8(0x5B);
  const __m128i brackets_span = _mm_set1_epi8(0x02);
  const __m128i bar = _mm_set1_epi8(static_cast<char>(rules::BAR));
  const __m128i dot = _mm_set1_epi8(static_cast<char>(rules::BLANK_CODE));
  while (from + 16 <= end) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
    // Unsigned "at most" tests: min(x, top) == x.
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(b, controls_top), b);
    const __m128i above = _mm_sub_epi8(b, brackets_from);
    const __m128i bracket = _mm_cmpeq_epi8(_mm_min_epu8(above, brackets_span), above);
    const __m128i other = _mm_or_si128(_mm_cmpeq_epi8(b, bar), _mm_cmpeq_epi8(b, dot));
    const int flagged = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(control, bracket), other));
    if (flagged != 0) return from + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(flagged)));
    from += 16;
  }
#else
  (void)bytes;
  (void)end;
#endif
  return from;
}

}  // namespace lumo
