// Reading terminfo strings and filling in their numbers, each distinct set once.
#include "platform/terminal/terminfo_strings.h"

#include <cstddef>
#include <utility>

#include "platform/terminal/curses_wide.h"

#include <term.h>  // after curses.h: terminfo's capability functions

namespace pc::terminal {

namespace {

// Delays written into terminfo strings ("$<5>") are for hardware terminals long gone;
// they are dropped rather than sent as text.
std::string without_padding(const char* text) {
  std::string plain;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      // A "$<" with no closing '>' is not a delay: `p` stays put and the '$' is added as ordinary
      // text.
      const char* end = p + 2;
      while (*end != '\0' && *end != '>') ++end;
      if (*end == '>') {
        // Leaves `p` on the '>', which the loop's own step then passes.
        p = end;
        continue;
      }
    }
    plain += *p;
  }
  return plain;
}

std::string filled_in(const std::string& format, int a, int b) {
  if (format.empty()) return {};
  // tiparm's result lies in a buffer that its next call reuses, so the text is copied out at once.
  const char* text = tiparm(format.c_str(), a, b);
  return text != nullptr ? without_padding(text) : std::string{};
}

}  // namespace

std::string terminfo_string(const char* name) {
  const char* text = tigetstr(name);
  // tigetstr answers -1 cast to a pointer for a name that is no string capability, and null for
  // one the terminal lacks.
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
  return without_padding(text);
}

ParameterizedString::ParameterizedString(std::string format, int first_count, int second_count)
    : format_(std::move(format)),
      first_count_(format_.empty() ? 0 : first_count),
      second_count_(format_.empty() ? 0 : second_count) {
  const auto pairs = static_cast<std::size_t>(first_count_) * static_cast<std::size_t>(second_count_);
  // A slot holds a place plus one in 16 bits. With both counts at 0, `with` takes every pair
  // through other_.
  if (pairs >= UINT16_MAX) first_count_ = second_count_ = 0;  // too many to keep: none kept
  else slot_of_.resize(pairs);
}

// A reference to a kept pair lasts as long as this object; one to other_ changes with the next
// different pair out of range.
const std::string& ParameterizedString::with(int a, int b) {
  if (a >= 0 && a < first_count_ && b >= 0 && b < second_count_) {
    // Row by row: with second_count_ 80, the pair (2, 5) is slot 2 * 80 + 5 = 165.
    const auto at = static_cast<std::size_t>(a) * static_cast<std::size_t>(second_count_) +
                    static_cast<std::size_t>(b);
    // An empty result is kept too, so a string that cannot be filled in is not tried again.
    if (slot_of_[at] == 0) {
      kept_.push_back(filled_in(format_, a, b));
      slot_of_[at] = static_cast<std::uint16_t>(kept_.size());
    }
    return kept_[slot_of_[at] - 1];
  }
  // other_a_ and other_b_ start at 0, so without other_known_ a first request for (0, 0) would
  // pass as already filled in.
  if (!other_known_ || a != other_a_ || b != other_b_) {
    other_ = filled_in(format_, a, b);
    other_a_ = a;
    other_b_ = b;
    other_known_ = true;
  }
  return other_;
}

CountedString::CountedString(std::string once, std::string counted, int max_kept)
    : once_(std::move(once)),
      counted_(std::move(counted), max_kept + 1),
      filled_(static_cast<std::size_t>(max_kept + 1)),
      known_(static_cast<std::size_t>(max_kept + 1)) {}

const std::string& CountedString::times(int count) {
  const bool kept = count >= 0 && static_cast<std::size_t>(count) < filled_.size();
  if (kept && known_[static_cast<std::size_t>(count)]) return filled_[static_cast<std::size_t>(count)];
  std::string& result = kept ? filled_[static_cast<std::size_t>(count)] : other_;
  result.clear();
  // A count of zero or less adds nothing and gives an empty string.
  for (int i = 0; i < count; ++i) result += once_;
  if (count > 1 && !counted_.empty()) {
    const std::string& with_count = counted_.with(count);
    // On equal length the repeated form stays: a 1-byte once_ beats a 4-byte counted form up to 4
    // times and loses from 5.
    if (!with_count.empty() && (result.empty() || with_count.size() < result.size())) result = with_count;
  }
  // Marked apart from the text, since an empty result is also a finished one.
  if (kept) known_[static_cast<std::size_t>(count)] = true;
  return result;
}

}  // namespace pc::terminal
