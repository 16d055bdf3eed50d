// Loading documents: kinds, link labels, the pool shortcut, plain and bar index
// files, and headers that cannot be read.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <tuple>

#include "format/volume_format.h"
#include "links/document_loader.h"
#include "links/links_state.h"
#include "links_fixture.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "store/store_state.h"
#include "store/text_buffers.h"
#include "store/volume_lookup.h"
#include "support/volume_patch.h"

namespace {

using links_test::all_lines;
using links_test::docid_of;
using testing_support::TempDir;
using testing_support::VolumePatch;
namespace vf = lumo::volume_format;

// One row per document: the letter and labels it is written with, then the kind and the
// valid_links text expected after loading.
struct KindCase {
  char letter;
  std::vector<std::string> labels;
  std::uint16_t kind;
  const char* valid;
};

// The table pairs letters with labels to show which decides. An L document with an active label is
// still DOC_LIST, whereas for X the labels decide: ZA and ZB are listed but leave it DOC_PLAIN,
// while ZA and B make it DOC_LINKS.
TEST(LoadDoc, KindLetterAndActiveLinksGiveTheKind) {
  TempDir dir;
  const std::vector<KindCase> cases = {
      {'M', {}, lumo::DOC_LINKS, ""},
      {'X', {"ZA", "ZB"}, lumo::DOC_PLAIN, " ZA ZB"},
      {'X', {"ZA", "B"}, lumo::DOC_LINKS, " ZA B"},
      {'I', {}, lumo::DOC_INDEX, ""},
      {'L', {"A"}, lumo::DOC_LIST, " A"},
      {'P', {}, lumo::DOC_PLAIN, ""},
  };
  authoring::Library library;
  auto& vol = library.volume("main.vol", 7);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto& doc = vol.add("doc" + std::to_string(i), cases[i].letter);
    // All labels point at doc0, the document of the first row, so their target exists in the same
    // volume.
    for (const auto& label : cases[i].labels) doc.label(label, "doc0");
    doc.line("first line of " + std::to_string(i)).line("second");
  }
  testing_support::write_library(library);
  testing_support::write_config("doc0", {{7, "main.vol"}});
  links_test::prepare_reader();

  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    auto id = docid_of(library, "doc" + std::to_string(i), "main.vol");
    ASSERT_EQ(lumo::load_doc(id.data()), 1);
    EXPECT_EQ(lumo::get_doc_kind(), cases[i].kind);
    EXPECT_EQ(lumo::get_bar_index(), 0);
    EXPECT_STREQ(lumo::valid_links, cases[i].valid);
    // A link table is found even in the row with ZA and ZB, whose kind is plain. A non-zero
    // link_off therefore does not imply DOC_LINKS.
    EXPECT_EQ(lumo::cur_doc.link_off != 0, !cases[i].labels.empty());
    EXPECT_TRUE(lumo::docid_equal(lumo::cur_doc.docid, id.data()));
    // Checked before all_lines reads the text: a fresh load leaves the reading position at the
    // first byte of text, inside the current buffer.
    EXPECT_EQ(lumo::cur_doc.cur_ptr, lumo::cur_doc.cur_buf->data + lumo::cur_doc.text_off);
    EXPECT_EQ(all_lines(), (std::vector<std::string>{"first line of " + std::to_string(i), "second"}));
    EXPECT_EQ(lumo::cur_is_file(), 0);
  }
}

// A link table and the exact valid_links text it must give, blanks included; what names the row in
// a failure message.
struct LabelCase {
  const char* what;
  std::vector<authoring::Link> links;
  std::string valid;
};

// The target "home" has to exist in the volume, so tests that use these helpers add a document of
// that name. The key code is left at its default.
authoring::Link label(const std::string& l) {
  authoring::Link link;
  link.label = l;
  link.target = "home";
  return link;
}
authoring::Link key(std::uint16_t code) {
  authoring::Link link;
  link.key_code = code;
  link.target = "home";
  return link;
}
// Gives the two key bytes directly, for keys that have no name in the listing: 0x01, 0x05 adds
// just a blank in the row where it is used.
authoring::Link raw(std::uint8_t b1, std::uint8_t b2) {
  return links_test::raw_key_link(b1, b2, "home");
}

// The second letter counts up from A, so 18 labels starting with C run from CA to CR. More than 26
// would run past Z.
std::vector<authoring::Link> two_letter_labels(char first, int n) {
  std::vector<authoring::Link> out;
  for (int i = 0; i < n; ++i) out.push_back(label(std::string{first, static_cast<char>('A' + i)}));
  return out;
}

// An entry adds a blank and then its name to the listing; a key without a name adds the blank
// alone, so F5 by itself gives " ". The three long rows are 60 characters each and differ in where
// their blanks fall, which decides the cut.
std::vector<LabelCase> label_cases() {
  std::vector<LabelCase> cases = {
      {"keys and letters", {key(lumo::KEY_F1), key(lumo::KEY_F2), label("A"), label("B")},
       " <F1> <F2> A B"},
      {"a key without a label", {key(lumo::KEY_F5)}, " "},
      {"escape", {key(lumo::KEY_ESC)}, " <Esc>"},
      {"F3, F4 and a control key", {key(lumo::KEY_F3), key(lumo::KEY_F4), raw(0x01, 0x05)},
       " <F3> <F4> "},
  };
  // 60 characters with blanks at 49 but not at 50: cut after 49.
  LabelCase at49{"blank at 49", {label("A"), label("B")}, ""};
  // " A B" takes 4 characters and each C label 3, so the blanks before the C labels fall at 4, 7,
  // 10 and so on up to 49 and beyond. The final " D" brings the total to 58 + 2 = 60.
  for (auto& l : two_letter_labels('C', 18)) at49.links.push_back(l);
  at49.links.push_back(label("D"));
  std::string full49 = " A B";
  for (int i = 0; i < 18; ++i) full49 += std::string(" C") + static_cast<char>('A' + i);
  full49 += " D";
  // The blank at 49 is dropped along with what follows it. The kept part ends with CO, the
  // fifteenth C label (4 + 15 * 3 = 49), and with the dots the text is 52 characters long.
  at49.valid = full49.substr(0, 49) + "...";
  cases.push_back(at49);
  // 60 characters with blanks at 48 and 50: 50 is tried first.
  LabelCase even{"blanks at 48 and 50", {}, ""};
  std::string full_even;
  for (int i = 0; i < 30; ++i) {
    // One-character labels take two characters with their blank, which puts a blank at each even
    // position. Thirty are needed for 60 characters, so the digits 0 to 3 follow A to Z.
    const std::string letter(1, static_cast<char>(i < 26 ? 'A' + i : '0' + i - 26));
    even.links.push_back(label(letter));
    full_even += " " + letter;
  }
  // Fifty characters hold 25 labels, A to Y, so the text ends in " Y..." and is 53 long. Trying 48
  // first would have lost Y as well.
  even.valid = full_even.substr(0, 50) + "...";
  cases.push_back(even);
  // 60 characters with no blank at 48, 49 or 50: all kept, "..." added.
  LabelCase none{"no blank near 50", {label("AB")}, " AB"};
  // " AB" is 3 characters and " <Esc>" is 6, so blanks fall at 3, 9 and so on to 45, 51 and 57.
  // That steps over 48 to 50.
  for (int i = 0; i < 9; ++i) {
    none.links.push_back(key(lumo::KEY_ESC));
    none.valid += " <Esc>";
  }
  none.links.push_back(label("AC"));
  none.valid += " AC...";
  cases.push_back(none);
  return cases;
}

TEST(LoadDoc, ValidLinksListsTheLabelsAndIsCutNear52) {
  TempDir dir;
  const auto cases = label_cases();
  authoring::Library library;
  auto& vol = library.volume("main.vol", 7);
  vol.add("home", 'P').line("home");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto& doc = vol.add("doc" + std::to_string(i), 'X');
    // The links go in through link() in table order, and that order is the order of the names in
    // the expected text.
    for (const auto& l : cases[i].links) doc.link(l);
    doc.line("text");
  }
  testing_support::write_library(library);
  testing_support::write_config("home", {{7, "main.vol"}});
  links_test::prepare_reader();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    ASSERT_EQ(lumo::load_doc(docid_of(library, "doc" + std::to_string(i), "main.vol").data()), 1);
    EXPECT_EQ(std::string(lumo::valid_links), cases[i].valid);
  }
}

// The cut near 50 finds no blank with this table, so a second limit has to hold the text within
// 255 characters. Uncut it would be 3 + 60 * 6 = 363.
TEST(LoadDoc, ValidLinksStaysWithinItsBufferWhenTheTableIsLong) {
  TempDir dir;
  authoring::Library library;
  auto& vol = library.volume("main.vol", 7);
  vol.add("home", 'P').line("home");
  auto& doc = vol.add("long", 'X');
  doc.link(label("AB"));
  for (int i = 0; i < 60; ++i) doc.link(key(lumo::KEY_ESC));
  doc.line("text");
  testing_support::write_library(library);
  testing_support::write_config("long", {{7, "main.vol"}});
  links_test::prepare_reader();
  ASSERT_EQ(lumo::load_doc(docid_of(library, "long", "main.vol").data()), 1);
  const std::string valid = lumo::valid_links;
  EXPECT_LE(valid.size(), 255u);
  EXPECT_EQ(valid.substr(0, 9), " AB <Esc>");
  // The last nine characters are a whole " <Esc>" plus the dots, so the listing stops between
  // entries and not inside a name.
  EXPECT_EQ(valid.substr(valid.size() - 9), " <Esc>...");
  // The count covers the whole table, AB and the 60 Escape entries, although the listing was cut
  // short.
  EXPECT_EQ(lumo::active_links, 61);
  EXPECT_EQ(lumo::get_doc_kind(), lumo::DOC_LINKS);
}

TEST(LoadDoc, LinkBlockAfterAnotherBlockIsNoLinkTable) {
  TempDir dir;
  authoring::Library library;
  auto& vol = library.volume("main.vol", 7);
  // The two documents have the same label and the same extra block. They differ in
  // link_block_late, which puts the link block after the Q block, so any difference in the results
  // comes from the order.
  vol.add("late", 'X').label("A", "late").block('Q', "extra").link_block_late().line("late text");
  vol.add("early", 'X').label("A", "late").block('Q', "extra").line("early text");
  testing_support::write_library(library);
  testing_support::write_config("late", {{7, "main.vol"}});
  links_test::prepare_reader();

  ASSERT_EQ(lumo::load_doc(docid_of(library, "late", "main.vol").data()), 1);
  EXPECT_EQ(lumo::cur_doc.link_off, 0);
  EXPECT_STREQ(lumo::valid_links, "");
  EXPECT_EQ(lumo::get_doc_kind(), lumo::DOC_PLAIN);
  // The misplaced link block hides the links but not the text, which is still found behind both
  // blocks.
  EXPECT_EQ(all_lines(), std::vector<std::string>{"late text"});

  ASSERT_EQ(lumo::load_doc(docid_of(library, "early", "main.vol").data()), 1);
  EXPECT_NE(lumo::cur_doc.link_off, 0);
  EXPECT_EQ(lumo::get_doc_kind(), lumo::DOC_LINKS);
  EXPECT_EQ(all_lines(), std::vector<std::string>{"early text"});
}

TEST(LoadDoc, DocumentWholeInThePoolIsNotReadAgain) {
  TempDir dir;
  authoring::Library library;
  library.volume("one.vol", 1).add("short", 'M').label("A", "short").line("short text");
  library.volume("two.vol", 2).add("other", 'P').line("other text");
  testing_support::write_library(library);
  testing_support::write_config("short", {{1, "one.vol"}, {2, "two.vol"}});
  links_test::prepare_reader();
  auto short_id = docid_of(library, "short", "one.vol");
  ASSERT_EQ(lumo::load_doc(short_id.data()), 1);
  // Makes another document current, one that is plain and has no labels. The next load of "short"
  // must then bring back its kind and its label list as well as its text.
  ASSERT_EQ(lumo::load_doc(docid_of(library, "other", "two.vol").data()), 1);

  // Opening the volume now would be fatal: only the pool can serve the document.
  std::filesystem::remove("one.vol");
  ASSERT_EQ(lumo::load_doc(short_id.data()), 1);
  EXPECT_TRUE(lumo::docid_equal(lumo::cur_doc.docid, short_id.data()));
  EXPECT_EQ(lumo::get_doc_kind(), lumo::DOC_LINKS);
  EXPECT_STREQ(lumo::valid_links, " A");
  EXPECT_EQ(lumo::buf_pool->prev, lumo::cur_doc.cur_buf);  // at the most recently used end
  EXPECT_EQ(all_lines(), std::vector<std::string>{"short text"});
}

// What a file holds and what loading it must give. The value in bar is 1 for a bar index file and
// 0 for a plain one, and text_off counts the bytes before the text: "|Menu" and its newline make
// 6.
struct PlainCase {
  const char* file;
  std::string bytes;
  std::uint16_t kind;
  std::uint16_t bar;
  std::uint16_t text_off;
  std::vector<std::string> lines;
};

TEST(LoadDoc, PlainFilesAndBarIndexFiles) {
  TempDir dir;
  const std::vector<PlainCase> cases = {
      {"menu.txt", "|Menu\nFirst|a.txt\nSecond|b.txt\n", lumo::DOC_INDEX, 1, 6,
       {"First|a.txt", "Second|b.txt"}},
      {"notes.txt", "plain | text\nmore\n", lumo::DOC_PLAIN, 0, 0, {"plain | text", "more"}},
      // A bar index file that is nothing but its first line has an empty text.
      {"bare.txt", "|only the first line", lumo::DOC_INDEX, 1, 20, {}},
  };
  // The configuration lists no volumes; the documents here are reached by file name alone.
  testing_support::write_config("x", {});
  for (const auto& c : cases) testing_support::write_file(c.file, c.bytes);
  links_test::prepare_reader();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(lumo::load_doc(lumo::make_file_docid(c.file).data()), 1);
    EXPECT_EQ(lumo::get_doc_kind(), c.kind);
    EXPECT_EQ(lumo::get_bar_index(), c.bar);
    EXPECT_EQ(lumo::kind_is_bar_index(), c.bar);
    EXPECT_EQ(lumo::cur_doc.text_off, c.text_off);
    EXPECT_EQ(lumo::cur_doc.link_off, 0);
    EXPECT_EQ(lumo::cur_is_file(), 1);
    // The class of the bar is shared state that follows the current document. The rows run bar
    // index, plain, bar index, so it has to switch both ways. In notes.txt the bar is not the
    // first character and stays ordinary text.
    EXPECT_EQ(lumo::char_class['|'], c.bar ? lumo::CLASS_END : lumo::CLASS_PLAIN);
    EXPECT_EQ(all_lines(), c.lines);
  }
}

TEST(LoadDoc, VolumeDocumentAfterABarIndexFileShowsTheBar) {
  TempDir dir;
  authoring::Library library;
  library.volume("main.vol", 7).add("doc", 'P').line("a | b");
  testing_support::write_library(library);
  testing_support::write_config("doc", {{7, "main.vol"}});
  testing_support::write_file("menu.txt", "|Menu\nFirst|a.txt\n");
  links_test::prepare_reader();
  ASSERT_EQ(lumo::load_doc(lumo::make_file_docid("menu.txt").data()), 1);
  // Without this check the test could pass with a class that had never changed, and would then
  // prove nothing about resetting it.
  ASSERT_EQ(lumo::char_class['|'], lumo::CLASS_END);
  ASSERT_EQ(lumo::load_doc(docid_of(library, "doc", "main.vol").data()), 1);
  EXPECT_EQ(lumo::char_class['|'], lumo::CLASS_PLAIN);
  EXPECT_EQ(lumo::get_bar_index(), 0);
}

// Everything a refused load must leave as it was.
struct Snapshot {
  lumo::docid_t docid{};
  std::uint16_t kind, bar, text_off, link_off, link_len, active;
  std::string valid;
  lumo::buf* cur;
  std::uint8_t* ptr;
  // The pool in list order: a buffer's address, its document, position, byte count and contents.
  // As the vector compares in sequence, moving a buffer within the list counts as a change too.
  std::vector<std::tuple<lumo::buf*, lumo::docid_t, std::uint32_t, std::uint16_t, std::string>> pool;

  // Copies the document id, label text and buffer bytes, so later changes in the reader cannot
  // alter the snapshot. The current buffer and reading position are kept as pointers and compared
  // by address.
  static Snapshot take() {
    Snapshot s;
    std::memcpy(s.docid.data(), lumo::cur_doc.docid, 64);
    s.kind = lumo::cur_doc.kind;
    s.bar = lumo::cur_doc.bar;
    s.text_off = lumo::cur_doc.text_off;
    s.link_off = lumo::cur_doc.link_off;
    s.link_len = lumo::cur_doc.link_len;
    s.active = lumo::active_links;
    s.valid = lumo::valid_links;
    s.cur = lumo::cur_doc.cur_buf;
    s.ptr = lumo::cur_doc.cur_ptr;
    for (lumo::buf* b = lumo::buf_pool->next; b != lumo::buf_pool_end(); b = b->next) {
      lumo::docid_t id{};
      std::memcpy(id.data(), b->docid, 64);
      // Takes the first count bytes of the buffer; what lies behind them is not compared.
      s.pool.emplace_back(b, id, b->pos, b->count,
                          std::string(reinterpret_cast<const char*>(b->data), b->count));
    }
    return s;
  }
  // Compares all members, so a field added to the struct is covered once take() fills it.
  bool operator==(const Snapshot&) const = default;
};

TEST(LoadDoc, RefusedLoadsChangeNothing) {
  TempDir dir;
  authoring::Library library;
  library.volume("main.vol", 7).add("doc", 'M').label("A", "doc").line("text");
  // The volume is written to disk, but the configuration lists number 7 and not 9, so the reader
  // has no file to match the id.
  library.volume("gone.vol", 9).add("away", 'P').line("away");
  testing_support::write_library(library);
  testing_support::write_config("doc", {{7, "main.vol"}});
  // A bar index file whose first line runs past the first buffer has no known text.
  testing_support::write_file("longbar.txt", "|" + std::string(5000, 'x') + "\nFirst|a.txt\n");
  // One whose first line fills the first buffer: its text would begin in the next one.
  testing_support::write_file("fullbar.txt", "|" + std::string(4000, 'x') + "\nFirst|" +
                                                 std::string(200, 'y') + "\n");
  links_test::prepare_reader();
  ASSERT_EQ(lumo::load_doc(docid_of(library, "doc", "main.vol").data()), 1);
  // Taken after a good load of a document with a label, so the kind, link table and label list all
  // hold values that a refused load could lose.
  const Snapshot before = Snapshot::take();
  // The first line is 5,002 bytes with its bar and newline; the one in fullbar.txt is 4,002.
  EXPECT_EQ(lumo::load_doc(lumo::make_file_docid("longbar.txt").data()), 0);
  EXPECT_EQ(lumo::load_doc(lumo::make_file_docid("fullbar.txt").data()), 0);
  EXPECT_EQ(lumo::load_doc(lumo::null_docid.data()), 0);
  EXPECT_EQ(lumo::load_doc(lumo::make_file_docid("missing.txt").data()), 0);
  EXPECT_EQ(lumo::load_doc(docid_of(library, "away", "gone.vol").data()), 0);
  // One comparison covers all five refusals. It also demands that none of them leaves a new buffer
  // in the pool or changes the order there.
  EXPECT_TRUE(Snapshot::take() == before);
}

// A named way to damage a record. The functions capture nothing, so they fit a plain function
// pointer, and they find blocks through the image rather than by fixed offsets.
struct Spoiler {
  const char* what;
  // Damages the record at record offset `at`, whose link block is its first block
  // and whose text block is its second.
  void (*spoil)(VolumePatch& image, std::uint32_t at);
};

const Spoiler spoilers[] = {
    {"directory block longer than the buffer",
     [](VolumePatch& image, std::uint32_t at) { image.put_record_be32(at, vf::kDirBlock, 0xF000); }},
    {"link block longer than the buffer",
     [](VolumePatch& image, std::uint32_t at) { image.put_record_be32(at, image.first_block(at), 0x3000); }},
    {"no text block",
     [](VolumePatch& image, std::uint32_t at) {
       // Overwrites the tag of the text block and leaves its length alone, so the blocks can still
       // be walked but none is marked as text.
       image.put_record_byte(at, image.second_block(at) + vf::kBlockTag, 'W');
     }},
    {"text block cut before its text",
     [](VolumePatch& image, std::uint32_t at) {
       // The record ends four bytes before the text would begin.
       const std::size_t record_end = image.second_block(at) + vf::kTextLead - 4;
       // The stored length does not count the length field itself, hence the subtraction of
       // kLengthSize.
       image.put_record_be32(at, vf::kRecordLength, static_cast<std::uint32_t>(record_end - vf::kLengthSize));
     }},
    {"record too short for its kind letter",
     [](VolumePatch& image, std::uint32_t at) { image.put_record_be32(at, vf::kRecordLength, 8); }},
};

TEST(LoadDoc, UnreadableHeadersAreRefusedAndThePreviousDocumentStays) {
  TempDir dir;
  authoring::Library library;
  // The long document has to outgrow the pool. Its 2,000 lines come to 58,890 characters before
  // line ends.
  auto& big = library.volume("big.vol", 1).add("big", 'P');
  std::vector<std::string> big_lines;
  for (int i = 0; i < 2000; ++i) {
    big_lines.push_back("line " + std::to_string(i) + " of the long document");
    big.line(big_lines.back());
  }
  // With labels and a line, the link block comes first and the text block second, the layout the
  // spoilers expect.
  library.volume("bad.vol", 2).add("bad", 'M').label("A", "bad").label("B", "bad").line("bad text");
  testing_support::write_library(library);
  testing_support::write_config("big", {{1, "big.vol"}, {2, "bad.vol"}});
  authoring::Placement place{};
  // The placement gives the offset of the record in the volume image, which the patches are
  // relative to.
  ASSERT_TRUE(library.find("bad", "bad.vol", &place));

  links_test::prepare_reader();
  auto big_id = docid_of(library, "big", "big.vol");
  auto bad_id = docid_of(library, "bad", "bad.vol");
  ASSERT_EQ(lumo::load_doc(bad_id.data()), 1);  // the fixture itself is sound
  ASSERT_EQ(lumo::load_doc(big_id.data()), 1);
  // If "bad" were still in the pool, loading it again would be served from there and the damaged
  // file would not be read.
  ASSERT_EQ(all_lines(), big_lines);  // which also pushes "bad" out of the pool

  for (const Spoiler& s : spoilers) {
    SCOPED_TRACE(s.what);
    // Starts from the undamaged image each time, so one kind of damage does not add to the next.
    VolumePatch damaged(library.image("bad.vol"));
    s.spoil(damaged, place.offset);
    damaged.write("bad.vol");
    const Snapshot before = Snapshot::take();
    EXPECT_EQ(lumo::load_doc(bad_id.data()), 0);
    EXPECT_TRUE(Snapshot::take() == before);
    // The rest of the previous document is still read from its own file.
    EXPECT_EQ(all_lines(), big_lines);
  }
}

TEST(LoadDoc, EntryCountBeyondTheBlockListsOnlyTheBlocksEntries) {
  TempDir dir;
  authoring::Library library;
  library.volume("main.vol", 7).add("doc", 'X').label("A", "doc").label("B", "doc").line("text");
  testing_support::write_library(library);
  testing_support::write_config("doc", {{7, "main.vol"}});
  authoring::Placement place{};
  ASSERT_TRUE(library.find("doc", "main.vol", &place));
  VolumePatch damaged(library.image("main.vol"));
  // Claims 65,535 entries where the block holds two. The block's length is untouched, so it is
  // what has to end the walk over the entries. The damaged image replaces the file before the
  // reader is prepared.
  damaged.put_record_be16(place.offset, damaged.first_block(place.offset) + vf::kLinkCount, 0xFFFF)
      .write("main.vol");
  links_test::prepare_reader();
  ASSERT_EQ(lumo::load_doc(docid_of(library, "doc", "main.vol").data()), 1);
  EXPECT_STREQ(lumo::valid_links, " A B");
  // The count of active links is bounded in the same way as the listing and does not repeat the
  // number stored in the block.
  EXPECT_EQ(lumo::active_links, 2);
  EXPECT_EQ(all_lines(), std::vector<std::string>{"text"});
}

}  // namespace
