// The block scans and remembered boundaries against a plain walk worked out here from
// the bytes alone: for a table of generated plain files, the lines met forwards and
// backwards, random jumps to a line, End, and every hit of a repeated search must be
// those of the straightforward reading from the start, including after the file
// changed on disk between opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "authoring/volume_writer.h"
#include "commands/commands_state.h"
#include "commands/search.h"
#include "navigation/special_docs.h"
#include "platform/backend.h"
#include "platform/scripted/scripted_backend.h"
#include "store/docid.h"
#include "store/store_state.h"
#include "store/text_buffers.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

namespace {

using lumo::textpos;

constexpr std::size_t kBuf = 4096;
constexpr const char* kFile = "gen.txt";

// The reference: stretches cut as a fill cuts them, and the walk by lines from the
// start, both worked out over the whole bytes.
struct Stretch {
  std::size_t pos, count;
  bool last;
};

std::vector<Stretch> stretches_of(const std::string& b) {
  std::vector<Stretch> out;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t left = b.size() - pos;
    if (left <= kBuf) {
      out.push_back({pos, left, true});
      return out;
    }
    const std::size_t lf = b.rfind('\n', pos + kBuf - 1);
    const std::size_t count = (lf != std::string::npos && lf >= pos) ? lf - pos + 1 : kBuf;
    out.push_back({pos, count, false});
    pos += count;
  }
}

struct Walk {
  std::vector<std::size_t> lines;  // line starts, the text end excluded
  std::size_t end = 0;             // where the text ends
};

Walk walk_of(const std::string& b) {
  Walk w;
  const std::vector<Stretch> ss = stretches_of(b);
  std::size_t si = 0, at = 0;
  for (;;) {
    const Stretch& s = ss[si];
    const std::size_t s_end = s.pos + s.count;
    const bool mark = at < s_end && (b[at] == '.' || b[at] == '/') && at + 1 < s_end &&
                      (b[at + 1] == 'Q' || b[at + 1] == 'q');
    if (mark || (s.last && at >= s_end)) {
      w.end = at;
      return w;
    }
    w.lines.push_back(at);
    const std::size_t lf = b.find('\n', at);
    at = (lf != std::string::npos && lf < s_end) ? lf + 1 : s_end;
    if (at == s_end && !s.last) ++si;
  }
}

// The texts of the walk's lines: from each start up to its line feed or its stretch's end.
std::vector<std::string> line_texts(const std::string& b, const Walk& w) {
  const std::vector<Stretch> ss = stretches_of(b);
  std::vector<std::string> out;
  std::size_t si = 0;
  for (std::size_t start : w.lines) {
    while (start >= ss[si].pos + ss[si].count) ++si;
    const std::size_t s_end = ss[si].pos + ss[si].count;
    const std::size_t lf = b.find('\n', start);
    out.push_back(b.substr(start, std::min(lf == std::string::npos ? b.size() : lf, s_end) - start));
  }
  return out;
}

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int hit_in(const std::string& line, const std::string& target) {
  std::size_t length = 0;
  while (length < line.size() &&
         !(static_cast<unsigned char>(line[length]) < 0x20 && line[length] != 0x1E))
    ++length;
  for (std::size_t i = 0; i + target.size() <= length; ++i) {
    bool same = true;
    for (std::size_t k = 0; k < target.size() && same; ++k)
      same = fold(line[i + k]) == fold(target[k]);
    if (same) return static_cast<int>(i);
  }
  return -1;
}

struct Hit {
  std::size_t line;
  int column;
  bool operator==(const Hit&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Hit& h) {
  return os << "line at " << h.line << " column " << h.column;
}

std::vector<Hit> hits_of(const Walk& w, const std::vector<std::string>& texts,
                         const std::string& target) {
  std::vector<Hit> out;
  for (std::size_t k = 0; k < w.lines.size(); ++k) {
    const int col = hit_in(texts[k], target);
    if (col >= 0) out.push_back({w.lines[k], col});
  }
  return out;
}

textpos pos_of(std::size_t offset) { return static_cast<textpos>(offset) + lumo::POS_BIAS; }

// The generated documents.
struct Doc {
  const char* name;
  std::string bytes;
};
void PrintTo(const Doc& d, std::ostream* os) { *os << d.name; }

std::string words_line(std::mt19937& rng, std::size_t length) {
  static const char* words[] = {"plain", "text", "needle", "Needle", "nee", "dle", "of", "a"};
  std::string line;
  while (line.size() < length) {
    if (!line.empty()) line += ' ';
    line += words[rng() % 8];
  }
  line.resize(length);
  return line;
}

std::string lines_doc(unsigned seed, std::size_t bytes, std::size_t long_every,
                      std::size_t longest) {
  std::mt19937 rng(seed);
  std::string out;
  while (out.size() < bytes) {
    std::size_t length = rng() % 70;
    if (long_every && rng() % long_every == 0) length = 4000 + rng() % (longest - 4000);
    out += words_line(rng, length) + '\n';
  }
  return out;
}

std::vector<Doc> documents() {
  std::vector<Doc> docs;
  docs.push_back({"ShortLines", lines_doc(1, 300000, 0, 0)});
  docs.push_back({"LongLines", lines_doc(2, 400000, 4, 12000)});
  std::string edges;
  for (std::size_t n : {4095u, 4096u, 4097u, 8192u, 1u, 4094u})
    edges += std::string(n, 'x') + " needle\n";
  docs.push_back({"LinesAroundABufferLength", edges + lines_doc(3, 50000, 0, 0)});
  std::string mid = lines_doc(4, 200000, 10, 9000);
  mid += ".Q here the text ends\n" + lines_doc(5, 100000, 0, 0);
  docs.push_back({"EndMarkInTheMiddle", mid});
  // A line of exactly a buffer's length without a line feed: the mark begins the
  // next stretch.
  docs.push_back({"EndMarkStartsAStretch",
                  lines_doc(6, 100000, 0, 0) + std::string(kBuf * 3, 'y') + ".q\nneedle\n"});
  // Lines cut so that a stretch begins right at "/Q" after a line feed.
  std::string at_cut = std::string(kBuf - 10, 'z') + "\n/Qxxxxxxxxxxxxx needle\n";
  docs.push_back({"EndMarkAfterALineFeedCut", at_cut});
  docs.push_back({"MarksThatAreNot",
                  lines_doc(7, 80000, 0, 0) + "a .Q not at a start\n.x\n/\n." +
                      lines_doc(8, 80000, 0, 0)});
  docs.push_back({"ControlBytesAndNoFinalLineFeed",
                  lines_doc(9, 60000, 0, 0) + "\tneedle after a tab\nneed\x1e" "le joined\n" +
                      "needle\x01 hidden? no: before\nlast needle"});
  docs.push_back({"ManyBuffersAndLongLines", lines_doc(10, 5 * 1024 * 1024 + 77, 50, 9000)});
  return docs;
}

class BlockScans : public ::testing::TestWithParam<Doc> {
 protected:
  testing_support::TempDir dir;
  void SetUp() override {
    authoring::Library library;
    library.volume("e.vol", 1).add("entry", 'P').line("entry");
    testing_support::start_library(library, "entry", {{1, "e.vol"}});
  }
  static void open_file(const std::string& bytes) {
    testing_support::write_file(kFile, bytes);
    ASSERT_EQ(lumo::open_docid(lumo::make_file_docid(kFile).data()), 1);
  }
  static void open_entry() {
    ASSERT_EQ(lumo::open_named_doc("**entry"), 1);
  }
  static std::vector<textpos> expected_lines(const std::string& b) {
    std::vector<textpos> out;
    for (std::size_t start : walk_of(b).lines) out.push_back(pos_of(start));
    return out;
  }
  static std::vector<textpos> backward() {
    std::vector<textpos> out;
    for (textpos p = lumo::prev_line(0); p != 0; p = lumo::prev_line(p)) out.push_back(p);
    std::reverse(out.begin(), out.end());
    return out;
  }
  static std::vector<textpos> forward() {
    std::vector<textpos> out;
    for (textpos p = lumo::next_line(0); p != 0; p = lumo::next_line(p)) out.push_back(p);
    return out;
  }
  static std::string line_at(textpos p) {
    const std::uint8_t* t = lumo::line_text(p);
    std::string s;
    while (*t != '\n') s += static_cast<char>(*t++);
    return s;
  }
  // Searches as F7 and Enter repeated do until "Not found.", noting each hit.
  static std::vector<Hit> search_all(const std::string& target) {
    std::vector<Hit> out;
    lumo::reset_search();
    for (;;) {
      const textpos before = lumo::search_pos;
      lumo::search_doc(target.c_str());
      if (lumo::search_pos == before) break;
      out.push_back({static_cast<std::size_t>(lumo::search_pos - lumo::POS_BIAS),
                     lumo::find_in_line(target.c_str(), lumo::search_pos)});
    }
    return out;
  }
  // Checks every motion against the reference walk of `bytes`.
  static void expect_as_read_from_the_start(const std::string& bytes) {
    const std::vector<textpos> lines = expected_lines(bytes);
    const Walk walk = walk_of(bytes);
    const std::vector<std::string> texts = line_texts(bytes, walk);
    // End first, so that paging back starts far from the first stretches.
    const textpos last = lumo::prev_line(0);
    EXPECT_EQ(last, lines.empty() ? 0 : lines.back());
    if (last != 0) {
      EXPECT_EQ(lumo::next_line(last), 0);
    }
    EXPECT_EQ(backward(), lines);
    EXPECT_EQ(forward(), lines);
    std::mt19937 rng(99);
    for (int i = 0; i < 200 && !lines.empty(); ++i) {
      const std::size_t k = rng() % lines.size();
      ASSERT_EQ(line_at(lines[k]), texts[k]) << "line " << k;
    }
    // Targets of one byte, of bytes that are not letters, and one that holds RS.
    for (const char* target :
         {"needle", "NEEDLE", "e n", "x needle", "le join", "d\x1eLE", ".q", "Z", "xx"})
      EXPECT_EQ(search_all(target), hits_of(walk, texts, target)) << "searching " << target;
  }
};

TEST_P(BlockScans, EveryMotionMeetsTheLinesOfAReadingFromTheStart) {
  open_file(GetParam().bytes);
  expect_as_read_from_the_start(GetParam().bytes);
}

// The file is rewritten with other lines between two opens: nothing found in the old
// bytes may be used for the new.
TEST_P(BlockScans, AFileRewrittenBetweenOpensIsReadAsItIsNow) {
  const std::string& before = GetParam().bytes;
  open_file(lines_doc(42, before.size() + 3000, 7, 8000));
  lumo::prev_line(0);
  backward();
  open_entry();
  open_file(before);
  expect_as_read_from_the_start(before);
  // The same document made current again, without another one in between.
  const std::string after = lines_doc(43, before.size() / 2 + 100, 3, 7000);
  open_file(after);
  expect_as_read_from_the_start(after);
}

INSTANTIATE_TEST_SUITE_P(Documents, BlockScans, ::testing::ValuesIn(documents()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
