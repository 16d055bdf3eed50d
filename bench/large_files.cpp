// Generates the benchmarks' large plain files: a fixed pseudo-random sequence, so every
// run reads the same bytes.
#include "large_files.h"

#include <cstdio>
#include <map>
#include <string>

#include "navigation/special_docs.h"
#include "store/docid.h"

namespace bench {

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr int kLongLineEvery = 1500;  // about one line in this many is longer than a buffer

// Common words, several of them sharing the search word's first letters, so a search
// has to look closely at many places.
constexpr const char* kWords[] = {"the",  "text", "that", "tango", "tangent", "to",   "of",
                                  "and",  "page", "line", "reading", "plain", "tan",  "more",
                                  "with", "some", "tall", "long", "words", "file", "a"};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

std::map<int, LargeFile>& files() {
  static std::map<int, LargeFile> all;
  return all;
}

struct Lcg {
  std::uint64_t state = 12345;
  std::uint32_t next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state >> 33);
  }
};

// One line of words (without its line feed) about `length` bytes long.
void words_line(Lcg& rng, std::size_t length, std::string* line) {
  line->clear();
  while (line->size() < length) {
    if (!line->empty()) line->push_back(' ');
    line->append(kWords[rng.next() % kWordCount]);
  }
}

std::size_t line_length(Lcg& rng) {
  if (rng.next() % kLongLineEvery == 0) return 4500 + rng.next() % 6000;
  const std::uint32_t kind = rng.next() % 10;
  if (kind == 0) return 0;                   // empty lines between paragraphs
  if (kind < 7) return 40 + rng.next() % 38;  // ordinary lines
  return 80 + rng.next() % 120;              // lines wider than the window
}

}  // namespace

bool write_large_file(int mebibytes, std::string* error) {
  LargeFile file;
  file.name = "plain" + std::to_string(mebibytes) + ".txt";
  const std::uint64_t size = static_cast<std::uint64_t>(mebibytes) * kMiB;
  const std::uint64_t word_at = size - size / 1000;
  const std::uint64_t again_at = size - size / 2000;
  std::FILE* out = std::fopen(file.name.c_str(), "wb");
  if (!out) {
    *error = "cannot write " + file.name;
    return false;
  }
  Lcg rng;
  std::string line;
  std::uint64_t written = 0;
  while (written < size) {
    words_line(rng, line_length(rng), &line);
    if (file.word_at == 0 && written >= word_at) {
      file.word_at = written;
      line = "here the " + std::string(kLargeWord) + " of the search";
    } else if (file.again_at == 0 && written >= again_at) {
      file.again_at = written;
      line = "and a second Tangerine for the repeated search";
    }
    line.push_back('\n');
    if (line.size() > size - written) line.resize(size - written);
    std::fwrite(line.data(), 1, line.size(), out);
    written += line.size();
  }
  if (std::fclose(out) != 0) {
    *error = "cannot write " + file.name;
    return false;
  }
  file.bytes = written;
  files()[mebibytes] = file;
  return true;
}

const LargeFile& large_file(int mebibytes) { return files()[mebibytes]; }

bool show_large_file(int mebibytes) {
  return lumo::open_docid(lumo::make_file_docid(large_file(mebibytes).name.c_str()).data()) != 0;
}

}  // namespace bench
