// The phrase prefilter of the searches: the places it offers are exactly the places
// where the phrase stands, in either case, wherever they fall in a long block.
#include "commands/phrase_prefilter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

bool stands_at(const std::string& text, std::size_t at, const std::string& phrase) {
  if (at + phrase.size() > text.size()) return false;
  for (std::size_t i = 0; i < phrase.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(text[at + i]) != lower(phrase[i])) return false;
  }
  return true;
}

// Every place find_phrase gives, searching on from each one it found.
std::vector<std::size_t> found_places(const std::string& text, const std::string& phrase) {
  const lumo::phrase_anchors k = lumo::anchors_of(phrase.c_str());
  const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::uint8_t* end = begin + text.size();
  std::vector<std::size_t> places;
  for (const std::uint8_t* p = begin;
       (p = lumo::find_phrase(phrase.c_str(), phrase.size(), k, p, end)) != nullptr; ++p)
    places.push_back(static_cast<std::size_t>(p - begin));
  return places;
}

// A block of ordinary text, long enough for every lane of the wide passes, with the
// phrase put in at every offset in turn: each time, exactly that place is found.
TEST(PhrasePrefilter, FindsThePhraseAtEveryOffsetOfALongBlock) {
  const std::string filler = "the quick brown fox jumps over a lazy dog; ";
  std::string base;
  while (base.size() < 300) base += filler;
  for (const std::string phrase : {"Numerical", "zq", "x", "Fox Jumps", "-s"}) {
    for (std::size_t at = 0; at + phrase.size() <= base.size(); at += 1) {
      std::string text = base;
      text.replace(at, phrase.size(), phrase);
      std::vector<std::size_t> expected;
      for (std::size_t i = 0; i < text.size(); ++i)
        if (stands_at(text, i, phrase)) expected.push_back(i);
      ASSERT_EQ(found_places(text, phrase), expected) << phrase << " at " << at;
    }
  }
}

}  // namespace
