// The text buffer pool and line motion: fills and their cuts, the pool's order and
// reuse, end marks, the ends of the text, paging back over stretches that left the
// pool, and lines longer than a buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/volume_writer.h"
#include "config/config_model.h"
#include "format/volume_format.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/screen_setup.h"
#include "store/docid.h"
#include "store/open_document.h"
#include "store/store_state.h"
#include "store/text_buffers.h"
#include "store/volume_lookup.h"
#include "support/library_fixture.h"
#include "support/fatal_expectation.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"
#include "window/window_geometry.h"

namespace {

using lumo::textpos;
using testing_support::TempDir;
using testing_support::write_file;

// Each test gets a newly installed scripted backend and a new pool, then makes one document
// current through an open helper and walks it with the static helpers. Those work on the global
// current document, so they mean something only after an open.
class TextBuffers : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::ScriptedBackend::install();
    lumo::buf_pool_init();
  }
  // Makes a plain file the current document, as the document loader would.
  void open_plain(const std::string& file, const std::string& bytes) {
    // The file has to exist before doc_open. A failed ASSERT in this helper returns from the
    // helper alone, so the test body would still run on.
    write_file(file, bytes);
    const lumo::docid_t id = lumo::make_file_docid(file.c_str());
    ASSERT_EQ(lumo::doc_open(id.data()), 1);
    lumo::docid_copy(lumo::cur_doc.docid, id.data());
    lumo::cur_doc.text_off = 0;
    // first_buf takes no argument and works from cur_doc, so the docid and text offset are put
    // there first.
    lumo::first_buf();
  }
  // Makes the one document of a volume built here current, its text after a header
  // of the directory block for "doc" and the text block's opening.
  void open_volume_doc(const std::string& text) {
    authoring::Library lib;
    lib.volume("v.vol", 1).add("doc").text(text);
    std::string error;
    ASSERT_TRUE(lib.write(&error)) << error;
    // The configuration names v.vol, so it is written after the volume and before cfg_load and the
    // lookup of "doc" that depend on it.
    write_file("v.cfg", testing_support::config_text("doc", {{1, "v.vol"}}));
    lumo::cfg_load("v");
    std::uint8_t id[64];
    ASSERT_EQ(lumo::find_name("doc", id), 1);
    ASSERT_EQ(lumo::doc_open(id), 1);
    lumo::docid_copy(lumo::cur_doc.docid, id);
    lumo::first_buf();
    // The name "doc" and its NUL end the directory block; the text block follows.
    lumo::cur_doc.text_off = lumo::volume_format::kNameField + 4 + lumo::volume_format::kTextLead;
  }
  // Position 0 stands for "outside the text" at both ends: next_line(0) gives the first line, and
  // a result of 0 ends the walk. POS_BIAS keeps the line at offset 0 distinct from it.
  static std::vector<textpos> forward() {
    std::vector<textpos> out;
    for (textpos p = lumo::next_line(0); p != 0; p = lumo::next_line(p)) out.push_back(p);
    return out;
  }
  static std::vector<textpos> backward() {
    std::vector<textpos> out;
    // Lines are met last to first, and inserting each at the front gives text order, so the result
    // compares directly with forward().
    for (textpos p = lumo::prev_line(0); p != 0; p = lumo::prev_line(p)) out.insert(out.begin(), p);
    return out;
  }
  static std::string line_at(textpos p) {
    // The loop has no length limit. It relies on a line feed ending every line, which for an
    // unterminated last line or a full-buffer piece is the one stored after the fill's bytes.
    // Position 0 must not be passed, since line_text gives null for it.
    const std::uint8_t* t = lumo::line_text(p);
    std::string s;
    while (*t != '\n') s += static_cast<char>(*t++);
    return s;
  }
  static std::vector<std::string> lines_at(const std::vector<textpos>& ps) {
    std::vector<std::string> out;
    for (textpos p : ps) out.push_back(line_at(p));
    return out;
  }
  TempDir dir_;
};

// Positions of the line starts of `text` (every line shorter than a buffer).
std::vector<textpos> line_starts(const std::string& text) {
  std::vector<textpos> out;
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    out.push_back(static_cast<textpos>(at) + lumo::POS_BIAS);
    // Without this break an unterminated last line would loop forever: npos + 1 wraps to 0 and the
    // walk restarts. For "a\nlast" the starts are 0 and 2, then it stops here.
    if (text.find('\n', at) == std::string::npos) break;
  }
  return out;
}

// The list is a ring closed by buf_pool_end(). get_buf takes from the front and buf_append puts
// back at the rear, so the front is the least recently used buffer.
TEST_F(TextBuffers, PoolStartsInAllocationOrderAndReusesLeastRecentlyUsed) {
  std::vector<lumo::buf*> order;
  for (lumo::buf* b = lumo::buf_pool->next; b != lumo::buf_pool_end(); b = b->next) order.push_back(b);
  ASSERT_EQ(order.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_LT(order[i - 1], order[i]);
  std::vector<lumo::buf*> reversed;
  for (lumo::buf* b = lumo::buf_pool->prev; b != lumo::buf_pool_end(); b = b->prev) reversed.push_back(b);
  EXPECT_EQ(reversed, std::vector<lumo::buf*>(order.rbegin(), order.rend()));

  lumo::buf* taken = lumo::get_buf();
  EXPECT_EQ(taken, order[0]);
  EXPECT_EQ(lumo::buf_pool->next, order[1]);
  lumo::buf_append(taken);
  EXPECT_EQ(lumo::buf_pool->prev, taken);
  // With order[0] already moved to the rear, the list is 1, 2, 3, 0; taking out 2 must join 1 and
  // 3 in both directions.
  lumo::buf_unlink(order[2]);
  EXPECT_EQ(order[1]->next, order[3]);
  EXPECT_EQ(order[3]->prev, order[1]);
  EXPECT_EQ(lumo::buf_pool->next->lead, '\n');
}

TEST_F(TextBuffers, ShortDocumentIsOneLastFillAndIsReusedWithoutReading) {
  open_plain("short.txt", "one\ntwo\n");
  lumo::buf* first = lumo::cur_doc.cur_buf;
  EXPECT_EQ(first->last, 1);
  EXPECT_EQ(first->count, 8);
  // A line feed is stored just past the 8 bytes read, even though the text already ends with one.
  EXPECT_EQ(first->data[8], '\n');
  EXPECT_EQ(lumo::find_whole_buf(lumo::cur_doc.docid), first);
  EXPECT_EQ(lumo::find_whole_buf(lumo::make_file_docid("other.txt").data()), nullptr);

  write_file("short.txt", "XXX\nYYY\n");  // a re-read would see this
  lumo::first_buf();
  EXPECT_EQ(lumo::cur_doc.cur_buf, first);
  EXPECT_EQ(lines_at(forward()), (std::vector<std::string>{"one", "two"}));
}

// Forty lines of 100 bytes and one of 97 make 4097, one more than a buffer holds. The last line
// feed in the first 4096 bytes is at offset 3999, so the first fill keeps 4000 bytes and the
// second starts at 4000 with the remaining 97.
TEST_F(TextBuffers, DocumentOf4097BytesTakesTwoFillsCutAtALineFeed) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += std::string(99, 'a' + i % 26) + "\n";
  text += std::string(96, 'z') + "\n";
  ASSERT_EQ(text.size(), 4097u);
  open_plain("big.txt", text);
  EXPECT_EQ(lumo::cur_doc.cur_buf->last, 0);
  EXPECT_EQ(lumo::cur_doc.cur_buf->count, 4000);
  lumo::next_buf();
  EXPECT_EQ(lumo::cur_doc.cur_buf->pos, 4000u);
  EXPECT_EQ(lumo::cur_doc.cur_buf->count, 97);
  EXPECT_EQ(lumo::cur_doc.cur_buf->last, 1);
  EXPECT_EQ(forward(), line_starts(text));
}

TEST_F(TextBuffers, LastLineWithoutLineFeedEndsAtTheStoredOne) {
  open_plain("nolf.txt", "a\nlast");
  const std::vector<textpos> lines = forward();
  EXPECT_EQ(lines_at(lines), (std::vector<std::string>{"a", "last"}));
  EXPECT_EQ(lumo::next_line(lines.back()), 0);
  EXPECT_EQ(backward(), lines);
}

TEST_F(TextBuffers, EndMarksEndTheTextOnlyAtTheStartOfALine) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // Only the two bytes at the line start decide, so "/Quit" and ".quit" end the text as well. A
  // space before the mark, another letter, or a bare "." or "/" leaves an ordinary line.
  const Case cases[] = {
      {"x\n.Q\ny\n", {"x"}},
      {"x\n/q\ny\n", {"x"}},
      {"x\n/Quit\ny\n", {"x"}},
      {"x\n.quit\n", {"x"}},
      {"x\n .Q\ny\n", {"x", " .Q", "y"}},
      {"x\n.R\n/\n.\n", {"x", ".R", "/", "."}},
      {"x\ny.Q\n", {"x", "y.Q"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    open_plain("end" + std::to_string(n++) + ".txt", c.text);
    EXPECT_EQ(lines_at(forward()), c.lines) << c.text;
    EXPECT_EQ(lines_at(backward()), c.lines) << c.text;
  }
}

TEST_F(TextBuffers, EndsOfTheTextAndEmptyTexts) {
  open_plain("three.txt", "1\n2\n3\n");
  const std::vector<textpos> lines = forward();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lumo::next_line(lines[2]), 0);
  EXPECT_EQ(lumo::prev_line(lines[0]), 0);
  EXPECT_EQ(lumo::prev_line(0), lines[2]);
  EXPECT_EQ(lumo::next_line(0), lines[0]);
  EXPECT_EQ(lumo::line_text(0), nullptr);

  // A mark on the very first line leaves no lines at all, and neither does a lone 0x1A byte.
  for (const char* empty : {"", ".Q\nhidden\n", "/q", "\x1a"}) {
    open_plain("empty.txt", empty);
    EXPECT_EQ(lumo::next_line(0), 0) << empty;
    EXPECT_EQ(lumo::prev_line(0), 0) << empty;
  }
  open_volume_doc("");  // no text at all after the header
  EXPECT_EQ(lumo::next_line(0), 0);
  EXPECT_EQ(lumo::prev_line(0), 0);
}

TEST_F(TextBuffers, PagingBackRereadsFromTheStartAndMeetsTheSameLines) {
  std::string text;
  // The changing run of dashes makes line lengths differ, so cuts fall at varied offsets. The text
  // comes to about 68,700 bytes against a pool of four buffers.
  for (int i = 0; i < 2500; ++i) text += "line " + std::to_string(i) + std::string(i % 37, '-') + "\n";
  ASSERT_GT(text.size(), 8u * lumo::BUF_SIZE);  // far more stretches than the pool holds
  open_plain("long.txt", text);
  const std::vector<textpos> expected = line_starts(text);
  EXPECT_EQ(forward(), expected);
  // From the end, one line at a time: the early stretches left the pool long ago.
  EXPECT_EQ(backward(), expected);
  EXPECT_EQ(line_at(expected.front()), "line 0");
  EXPECT_EQ(line_at(expected[1234]), "line 1234" + std::string(1234 % 37, '-'));
}

// The first fill is cut after "start\n", so the run of x begins a stretch of its own at offset 6.
// Its 10000 bytes then split as 4096 + 4096 + 1808, and the last piece ends at the real line feed.
TEST_F(TextBuffers, LineLongerThanABufferIsSplitAtTheBufferEnd) {
  const std::string text = "start\n" + std::string(10000, 'x') + "\nend\n";
  open_plain("wide.txt", text);
  const std::vector<textpos> lines = forward();
  const std::vector<std::string> expected = {"start", std::string(4096, 'x'),
                                             std::string(4096, 'x'), std::string(1808, 'x'),
                                             "end"};
  EXPECT_EQ(lines_at(lines), expected);
  EXPECT_EQ(backward(), lines);
  // Each piece starts where the previous ended.
  EXPECT_EQ(lines[2] - lines[1], 4096);
}

TEST_F(TextBuffers, TextOfAVolumeDocumentStartsAfterItsHeader) {
  open_volume_doc("first\nsecond\n");
  EXPECT_EQ(lines_at(forward()), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(lines_at(backward()), (std::vector<std::string>{"first", "second"}));
  lumo::goto_text_start();
  EXPECT_EQ(lumo::at_text_start(), 1);
  // The header shares the first buffer with the text, so the start of the text is text_off bytes
  // into the data, not its first byte.
  EXPECT_EQ(lumo::cur_doc.cur_ptr, lumo::cur_doc.cur_buf->data + lumo::cur_doc.text_off);
}

TEST_F(TextBuffers, ShowLineHandsTheLineToTheWindow) {
  // This replaces the backend from SetUp to get a reference to it, so it comes before screen_init
  // and the drawing that row_trimmed reads back.
  auto& pcb = pc::ScriptedBackend::install();
  lumo::screen_init();
  open_plain("show.txt", "hello there\nsecond\n");
  lumo::win_clear();
  const textpos second = lumo::next_line(lumo::next_line(0));
  lumo::show_line(second);
  EXPECT_EQ(pcb.row_trimmed(0), "second");
  EXPECT_EQ(lumo::get_top(), second);
}

// The one short fill is both first and last, so neither neighbour exists. Line motion answers 0 at
// the ends, but buffer motion ends the program, so a caller must know that a neighbouring stretch
// exists before moving.
TEST_F(TextBuffers, MovingPastTheEndsIsFatal) {
  open_plain("one.txt", "only\n");
  pc::ScriptedBackend::install().press(' ');
  EXPECT_TRUE(
      testing_support::ends_in_fatal_error([] { lumo::next_buf(); }, "next_buf:unexpected eof"));
  pc::ScriptedBackend::install().press(' ');
  EXPECT_TRUE(
      testing_support::ends_in_fatal_error([] { lumo::prev_buf(); }, "prev_buf:cannot back up"));
}

}  // namespace
