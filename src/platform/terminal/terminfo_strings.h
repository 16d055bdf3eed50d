// The terminal's terminfo strings as the writer uses them: read without padding, and those
// taking numbers filled in once per distinct set of numbers, since an update asks for the
// same few cursor addresses, scroll regions and counts over and over.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace pc::terminal {

// The capability `name` of the current terminal without its padding; empty where the
// terminal has none.
std::string terminfo_string(const char* name);

// A terminfo string with one or two numbers filled in. Numbers a in 0..first_count-1 and
// b in 0..second_count-1 are worked out once and kept; others each time they are asked
// for (the last such one is kept as well, as the full-screen scroll region is).
class ParameterizedString {
 public:
  ParameterizedString() = default;
  ParameterizedString(std::string format, int first_count, int second_count = 1);

  bool empty() const { return format_.empty(); }
  // The string with `a` and `b` filled in, without padding; empty where the terminal has
  // no such string or cannot fill it in.
  const std::string& with(int a, int b = 0);

 private:
  std::string format_;
  int first_count_ = 0, second_count_ = 0;
  // Per pair of numbers, 0 while not yet filled in, else its place in kept_ plus one.
  // Only the pairs asked for are kept: a start-up fills in a few dozen of the 2,000
  // cursor addresses, and a table of 2,000 strings made at start cost more than that.
  // A deque, since the strings handed out must stay where they are as more are kept.
  std::vector<std::uint16_t> slot_of_;
  std::deque<std::string> kept_;
  int other_a_ = 0, other_b_ = 0;
  bool other_known_ = false;
  std::string other_;
};

// A one-line string sent `count` times, or its counted form where the terminal has one
// and it is shorter. Counts up to max_kept are worked out once and kept.
class CountedString {
 public:
  CountedString() = default;
  CountedString(std::string once, std::string counted, int max_kept);

  bool empty() const { return once_.empty(); }
  const std::string& times(int count);

 private:
  std::string once_;
  ParameterizedString counted_;
  std::vector<std::string> filled_;
  std::vector<bool> known_;
  std::string other_;
};

}  // namespace pc::terminal
