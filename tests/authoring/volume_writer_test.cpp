// The volume writer read back byte by byte: index, chains, records, link entries,
// reference lines across volumes, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/volume_writer.h"
#include "format/volume_format.h"

namespace {

using authoring::Library;
using authoring::Placement;
using Bytes = std::vector<std::uint8_t>;
namespace vf = lumo::volume_format;

// A field of the image; at() throws, failing the test, when it runs past the end.
const std::uint8_t* field(const Bytes& b, std::size_t at, std::size_t width) {
  // One check of the field's last byte covers the whole field, since the bytes before it lie at
  // lower offsets. A 4-byte field at offset 10 is tested at byte 13.
  b.at(at + width - 1);
  return b.data() + at;
}
std::uint32_t be32(const Bytes& b, std::size_t at) { return lumo::get_be32(field(b, at, 4)); }
std::uint16_t be16(const Bytes& b, std::size_t at) { return lumo::get_be16(field(b, at, 2)); }
// The chain slots in the index are little-endian, while the index size and the record fields read
// here are big-endian, so the two readers can't be swapped.
std::uint32_t le32(const Bytes& b, std::size_t at) { return lumo::get_le32(field(b, at, 4)); }

// The reader's hash, written out independently of the writer.
unsigned hash_of(const std::string& name) {
  // The name's length seeds the hash, and OR-ing 0x20 into each byte makes "intro" and "Intro"
  // hash alike. For "a" the seed is 1, the loop gives 15073 + 97 = 15170, and the last
  // multiplication, masked to 15 bits, gives 2306, which is slot 2 of 3.
  unsigned h = static_cast<unsigned>(name.size()) & 0xFFFF;
  for (unsigned char c : name) h = (h * 15073 + (c | 0x20)) & 0x7fff;
  return (h * 15073) & 0x7fff;
}

// A record of a built volume, addressed by its offset from the records area.
struct RecordView {
  // Held by reference, so a view must not outlive the image it was made from.
  const Bytes& image;
  std::size_t start;
  // The stored length leaves out the length field itself, so its size is added to reach the
  // record's end.
  std::uint32_t length() const { return be32(image, start + vf::kRecordLength) + vf::kLengthSize; }
  std::uint32_t dir_len() const { return be32(image, start + vf::kDirBlock); }
  char kind() const { return static_cast<char>(image.at(start + vf::kKindLetter)); }
  std::uint32_t next() const { return be32(image, start + vf::kChainNext); }
  std::string name() const {
    return std::string(reinterpret_cast<const char*>(&image.at(start + vf::kNameField)));
  }
  std::size_t after_directory() const { return start + vf::dir_end(dir_len()); }
  // The blocks after the directory block: (offset in record, tag).
  std::vector<std::pair<std::size_t, char>> blocks() const {
    // Each block's stored length counts its tag and contents but not the length field, hence the
    // step of kLengthSize plus that length. The walk ends where the record does, so a wrong block
    // length shows up as a wrong tag or count, or as a throw from at().
    std::vector<std::pair<std::size_t, char>> out;
    std::size_t p = after_directory();
    while (p < start + length()) {
      out.emplace_back(p - start, static_cast<char>(image.at(p + vf::kBlockTag)));
      p += vf::kLengthSize + be32(image, p);
    }
    return out;
  }
  std::string text() const {
    // The text is taken from past the text block's lead to the end of the record, not by the
    // block's own length, so the text block has to be the last one.
    for (auto [off, tag] : blocks())
      if (tag == vf::kTextTag)
        return std::string(image.begin() + start + off + vf::kTextLead, image.begin() + start + length());
    return "<no text block>";
  }
};

RecordView record(const Bytes& image, std::uint32_t offset) { return {image, vf::rec_base + offset}; }

// Every record name reachable from the index, walking each chain.
std::vector<std::string> chain_names(const Bytes& image, int slot) {
  // Offset 0 stands for both an empty slot and the end of a chain. Names are collected in chain
  // order, so callers can check the order as well as the membership.
  std::vector<std::string> names;
  for (std::uint32_t p = le32(image, vf::slot_at(slot)); p != 0; p = record(image, p).next())
    names.push_back(record(image, p).name());
  return names;
}

TEST(VolumeWriter, IndexHeaderAndChainsFindEveryDocumentInItsSlot) {
  Library lib;
  auto& vol = lib.volume("main.vol", 7, 3);
  // "intro" and "Intro" differ only in case: they share a slot because the hash folds case, yet
  // they must stay two documents, each found under its exact name.
  const std::vector<std::string> names = {"intro", "Intro", "a", "b", "c", "d", "menu"};
  for (const auto& n : names) vol.add(n, 'P').line("text of " + n);
  std::string error;
  ASSERT_TRUE(lib.build(&error)) << error;
  const Bytes& img = lib.image("main.vol");

  // Three slots of 4 bytes and 2 bytes more: 14.
  EXPECT_EQ(be32(img, vf::kIndexSizeField), 4u * 3 + 2);
  std::vector<std::string> seen;
  for (int slot = 0; slot < 3; ++slot) {
    // Names are gathered in the order they were added, so the comparison also requires each chain
    // to keep that order. A slot that no name hashes to must give an empty chain.
    std::vector<std::string> expected;
    for (const auto& n : names)
      if (static_cast<int>(hash_of(n) % 3) == slot) expected.push_back(n);
    EXPECT_EQ(chain_names(img, slot), expected) << "slot " << slot;
  }
  for (const auto& n : names) {
    Placement at{};
    ASSERT_TRUE(lib.find(n, "main.vol", &at));
    EXPECT_EQ(at.volume, 7);
    EXPECT_NE(at.offset, 0u);
    RecordView r = record(img, at.offset);
    EXPECT_EQ(r.name(), n);
    // The directory block's length covers its fixed part, the name and the name's NUL.
    EXPECT_EQ(r.dir_len(), vf::kDirFixed + n.size() + 1);
    EXPECT_EQ(r.kind(), 'P');
    EXPECT_EQ(r.text(), "text of " + n + "\n");
  }
  // The records tile the file from the first record to its end.
  Placement first{}, last{};
  lib.find("intro", "", &first);
  lib.find("menu", "", &last);
  // A record at offset 0 could not be linked, because a zero offset ends a chain.
  EXPECT_GE(first.offset, 1u);
  // "menu" was added last, so its end must be the end of the file, with no bytes left over.
  EXPECT_EQ(vf::rec_base + last.offset + record(img, last.offset).length(), img.size());
}

TEST(VolumeWriter, LinkBlockEntriesForLabelsKeysAndFunctions) {
  Library lib;
  auto& vol = lib.volume("v.vol", 3);
  vol.add("target");
  auto& doc = vol.add("menu", 'M');
  // The calls mix the kinds of link on purpose, because entries must come out in call order
  // whatever their kind. The extra block is added after the links, and the link block is still
  // expected ahead of it.
  doc.label("A", "target").label("ZB", "target").key(0x13B, "target").function_key(0x1B, 2)
      .function_label("Q", 1).block('X', "xyz").line("<A> go");
  std::string error;
  ASSERT_TRUE(lib.build(&error)) << error;
  const Bytes& img = lib.image("v.vol");
  Placement menu{}, target{};
  lib.find("menu", "", &menu);
  lib.find("target", "", &target);
  RecordView r = record(img, menu.offset);
  auto blocks = r.blocks();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].second, 'L');
  EXPECT_EQ(blocks[1].second, 'X');
  EXPECT_EQ(blocks[2].second, 'V');
  const std::size_t link = r.start + blocks[0].first;
  // 1 byte of tag, 2 of entry count and 9 for each of the 5 entries: 48.
  EXPECT_EQ(be32(img, link), 1u + 2 + 9 * 5);
  EXPECT_EQ(be16(img, link + vf::kLinkCount), 5);
  struct Entry { std::uint8_t k1, k2; std::uint16_t vol; std::uint32_t off; };
  // A label fills the two key bytes with its characters, the second 0 when it has one. A key code
  // is stored as its high byte plus 1, then its low byte: 0x13B gives 02 3B and 0x1B gives 01 1B.
  // A function has volume 0xFFFF and its number negated in 32 bits as the offset, so function 2
  // gives 0xFFFFFFFE.
  const Entry expected[] = {{'A', 0, 3, target.offset},
                            {'Z', 'B', 3, target.offset},
                            {0x02, 0x3B, 3, target.offset},
                            {0x01, 0x1B, 0xFFFF, 0xFFFFFFFEu},
                            {'Q', 0, 0xFFFF, 0xFFFFFFFFu}};
  for (int i = 0; i < 5; ++i) {
    const std::size_t e = link + vf::entry_at(i);
    EXPECT_EQ(img.at(e + vf::kEntryKey), expected[i].k1) << i;
    EXPECT_EQ(img.at(e + vf::kEntryKey + 1), expected[i].k2) << i;
    EXPECT_EQ(be16(img, e + vf::kEntryVolume), expected[i].vol) << i;
    EXPECT_EQ(be32(img, e + vf::kEntryOffset), expected[i].off) << i;
  }
  EXPECT_EQ(r.text(), "<A> go\n");
}

TEST(VolumeWriter, LateLinkBlockFollowsTheExtraBlocks) {
  Library lib;
  auto& vol = lib.volume("v.vol", 1);
  // The links are given first and the extra block is empty, so neither call order nor content
  // explains the result: link_block_late() alone moves the link block behind 'X', and an empty
  // block is still written.
  vol.add("d").label("A", "d").block('X', "").link_block_late().line("x");
  std::string error;
  ASSERT_TRUE(lib.build(&error)) << error;
  Placement at{};
  lib.find("d", "", &at);
  auto blocks = record(lib.image("v.vol"), at.offset).blocks();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].second, 'X');
  EXPECT_EQ(blocks[1].second, 'L');
}

TEST(VolumeWriter, ReferenceLinesCarryTheTargetsFinalOffsetAndVolume) {
  Library lib;
  // This reference is used again after b.vol has been created, so volume() must return references
  // that stay valid while the library grows.
  auto& a = lib.volume("a.vol", 1);
  auto& b = lib.volume("b.vol", 1002);
  // Enough text before the targets that their offsets need several digits, and
  // references before them so the digit counts feed back into the layout.
  a.add("index", 'I').reference("Far away", "far").reference("Near", "near")
      .reference("Other near", "near", "b.vol");
  a.add("filler").text(std::string(20000, 'x'));
  a.add("near").line("a's near");
  b.add("filler").text(std::string(123456, 'y'));
  b.add("near").line("b's near");
  b.add("far").line("far");
  std::string error;
  ASSERT_TRUE(lib.build(&error)) << error;
  Placement far{}, near_a{}, near_b{}, index{};
  ASSERT_TRUE(lib.find("far", "b.vol", &far));
  ASSERT_TRUE(lib.find("near", "a.vol", &near_a));
  ASSERT_TRUE(lib.find("near", "b.vol", &near_b));
  ASSERT_TRUE(lib.find("index", "a.vol", &index));
  // b.vol holds filler, near, far in that order, each record right after the last.
  const Bytes& image_b = lib.image("b.vol");
  Placement filler{};
  ASSERT_TRUE(lib.find("filler", "b.vol", &filler));
  EXPECT_EQ(near_b.offset, filler.offset + record(image_b, filler.offset).length());
  EXPECT_EQ(far.offset, near_b.offset + record(image_b, near_b.offset).length());
  // The lengths account for 123601: filler takes 50 + 7 + 12 + 123456 = 123525 bytes and near 50 +
  // 5 + 12 + 9 = 76. The other 2 is filler's own offset.
  EXPECT_EQ(far.offset, 123603u);
  // The 0x1E byte is a literal of its own because a hex escape takes in every hex digit that
  // follows, and the "Fa" of "Far" would become part of it. Each line is the mark, the shown text,
  // CR, the target's decimal offset and volume number, then LF.
  const std::string expected = "\x1e" "Far away\r" + std::to_string(far.offset) + " 1002\n" +
                               "\x1e" "Near\r" + std::to_string(near_a.offset) + " 1\n" +
                               "\x1e" "Other near\r" + std::to_string(near_b.offset) + " 1002\n";
  EXPECT_EQ(record(lib.image("a.vol"), index.offset).text(), expected);
  // The offsets written are where the records really are.
  EXPECT_EQ(record(lib.image("b.vol"), far.offset).name(), "far");
  EXPECT_EQ(record(lib.image("a.vol"), near_a.offset).name(), "near");
}

TEST(VolumeWriter, UnqualifiedTargetsPreferTheirOwnVolume) {
  Library lib;
  lib.volume("a.vol", 1).add("x").line("a");
  auto& b = lib.volume("b.vol", 2);
  b.add("x").line("b");
  b.add("from_b").label("A", "x");
  // Asking for a.vol again returns the volume made above, so its "x" is still there. The link to
  // "only_in_b" is made before that document exists, so targets can't be resolved until the build.
  lib.volume("a.vol", 1).add("from_a").label("A", "x").label("B", "only_in_b");
  b.add("only_in_b");
  std::string error;
  ASSERT_TRUE(lib.build(&error)) << error;
  auto entry_volume = [&](const std::string& doc, const std::string& file, int i) {
    Placement at{};
    lib.find(doc, file, &at);
    RecordView r = record(lib.image(file), at.offset);
    // The link block's start is taken to be the end of the directory block, which holds here
    // because these documents have no extra blocks and don't ask for a late link block.
    return be16(lib.image(file), r.after_directory() + vf::entry_at(i) + vf::kEntryVolume);
  };
  EXPECT_EQ(entry_volume("from_a", "a.vol", 0), 1);
  EXPECT_EQ(entry_volume("from_a", "a.vol", 1), 2);
  EXPECT_EQ(entry_volume("from_b", "b.vol", 0), 2);
}

TEST(VolumeWriter, OutputIsDeterministic) {
  auto make = [] {
    Library lib;
    auto& v = lib.volume("v.vol", 5, 7);
    for (int i = 0; i < 20; ++i) v.add("doc" + std::to_string(i)).reference("r", "doc0");
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda has to
    // return the image.
    EXPECT_TRUE(lib.build(&error)) << error;
    return lib.image("v.vol");
  };
  EXPECT_EQ(make(), make());
}

// Images handed out one volume at a time are the ones build() keeps, in the order of
// the volumes, with references across them resolved; a sink that refuses stops it.
TEST(VolumeWriter, BuildEachHandsOutTheImagesBuildKeeps) {
  const auto fill = [](Library& lib) {
    // The reference points into a volume that is handed out later, so the offsets in b.vol must be
    // settled before the image of a.vol goes out.
    lib.volume("a.vol", 1).add("index", 'I').reference("Far", "far", "b.vol");
    auto& b = lib.volume("b.vol", 2);
    b.add("filler").text(std::string(5000, 'y'));
    b.add("far").line("far");
  };
  Library kept;
  fill(kept);
  std::string error;
  ASSERT_TRUE(kept.build(&error)) << error;

  Library streamed;
  fill(streamed);
  std::vector<std::pair<std::string, Bytes>> taken;
  std::vector<authoring::Problem> problems;
  ASSERT_TRUE(streamed.build_each([&](const authoring::Volume& v, const Bytes& image) {
    taken.emplace_back(v.file(), image);
    return true;
  }, &problems));
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].first, "a.vol");
  EXPECT_EQ(taken[0].second, kept.image("a.vol"));
  EXPECT_EQ(taken[1].first, "b.vol");
  EXPECT_EQ(taken[1].second, kept.image("b.vol"));
  EXPECT_TRUE(streamed.image("a.vol").empty());  // not kept

  Library refused;
  fill(refused);
  int calls = 0;
  // The sink refuses its first image and would accept a second, so a build that carried on after
  // the refusal would leave the count at 2.
  EXPECT_FALSE(refused.build_each([&](const authoring::Volume&, const Bytes&) { return ++calls > 1; }, &problems));
  EXPECT_EQ(calls, 1);
}

TEST(VolumeWriter, RefusesWhatTheReaderCouldNotRead) {
  struct Case {
    const char* what;
    void (*setup)(Library&);
    const char* message_part;
  };
  // Each message part ties the refusal to its intended reason, so a case can't pass by failing for
  // another. The header case comes to 50 + 2 + 5 + 4030 + 12 = 4099 bytes, just over the limit,
  // and the long name is one character over 63.
  const Case cases[] = {
      {"long name", [](Library& l) { l.volume("v.vol", 1).add(std::string(64, 'n')); },
       "63"},
      {"duplicate", [](Library& l) { l.volume("v.vol", 1).add("x"); l.volume("v.vol", 1).add("x"); },
       "twice"},
      {"unknown target", [](Library& l) { l.volume("v.vol", 1).add("x").label("A", "nowhere"); },
       "nowhere"},
      {"unknown volume", [](Library& l) { l.volume("v.vol", 1).add("x").reference("r", "x", "w.vol"); },
       "w.vol"},
      {"header too big",
       [](Library& l) { l.volume("v.vol", 1).add("x").block('X', std::string(4030, 'b')); },
       "4096"},
      {"no slots", [](Library& l) { l.volume("v.vol", 1, 0).add("x"); }, "slots"},
      {"too many slots", [](Library& l) { l.volume("v.vol", 1, 129).add("x"); }, "slots"},
      {"label twice",
       [](Library& l) { l.volume("v.vol", 1).add("x").label("A", "x").label("A", "x"); },
       "twice"},
      {"label of three", [](Library& l) { l.volume("v.vol", 1).add("x").label("ABC", "x"); },
       "two"},
      {"second text block", [](Library& l) { l.volume("v.vol", 1).add("x").block('V', "t"); },
       "'V'"},
      {"reference shown with CR",
       [](Library& l) { l.volume("v.vol", 1).add("x").reference("a\rb", "x"); }, "CR or LF"},
      {"reference shown with LF",
       [](Library& l) { l.volume("v.vol", 1).add("x").reference("a\nb", "x"); }, "CR or LF"},
  };
  for (const Case& c : cases) {
    // A new library for each case keeps one refusal from carrying over into the next.
    Library lib;
    c.setup(lib);
    std::string error;
    EXPECT_FALSE(lib.build(&error)) << c.what;
    EXPECT_NE(error.find(c.message_part), std::string::npos) << c.what << ": " << error;
  }
}

// check() lists every problem, each with the place a tool needs to point at its source.
TEST(VolumeWriter, CheckListsEveryProblemWithItsPlace) {
  using Kind = authoring::Problem::Kind;
  Library lib;
  auto& v = lib.volume("v.vol", 1);
  v.add("a").label("A", "a").label("B", "a").label("A", "a");
  v.add("b").key(0x13B, "a").key(0x13B, "a");
  v.add("a");
  // One document with two faults, to show that checking goes on after the first: the name has 64
  // characters, and the header is too large as well.
  v.add(std::string(64, 'n')).block('X', std::string(4100, 'x'));
  struct Expected {
    Kind kind;
    std::string document;
    int document_index, link_index, first_use;
    std::string subject;
  };
  // Problems come in document order, and for the last document the name comes before the header.
  // The indexes count from 0 and -1 means not applicable. For a repeated label or key, first_use
  // is the index of the earlier link; for a repeated name, that of the earlier document.
  const Expected expected[] = {
      {Kind::label_twice, "a", 0, 2, 0, "A"},
      {Kind::key_twice, "b", 1, 1, 0, ""},
      {Kind::name_twice, "a", 2, -1, 0, ""},
      {Kind::name_too_long, std::string(64, 'n'), 3, -1, -1, ""},
      {Kind::header_too_large, std::string(64, 'n'), 3, -1, -1, ""},
  };
  const std::vector<authoring::Problem> problems = lib.check();
  // ASSERT, since the loop below indexes the expected table by the number of problems found.
  ASSERT_EQ(problems.size(), std::size(expected));
  for (std::size_t i = 0; i < problems.size(); ++i) {
    SCOPED_TRACE(problems[i].message);
    EXPECT_EQ(problems[i].kind, expected[i].kind);
    EXPECT_EQ(problems[i].volume, "v.vol");
    EXPECT_EQ(problems[i].document, expected[i].document);
    EXPECT_EQ(problems[i].document_index, expected[i].document_index);
    EXPECT_EQ(problems[i].link_index, expected[i].link_index);
    EXPECT_EQ(problems[i].first_use, expected[i].first_use);
    EXPECT_EQ(problems[i].subject, expected[i].subject);
  }
  EXPECT_EQ(problems[0].message, "document \"a\" in v.vol: label \"A\" used twice");
  // The 65 is the 64-character name and its NUL: 50 + 65 + 5 + 4100 + 12 = 4232.
  EXPECT_EQ(problems[4].header_bytes, vf::kNameField + 65 + vf::kBlockHead + 4100 + vf::kTextLead);
}

// A key used twice is a notice: the reader follows the first entry, and its own tests
// build such tables.
TEST(VolumeWriter, KeyUsedTwiceIsANoticeThatDoesNotStopTheBuild) {
  Library lib;
  lib.volume("v.vol", 1).add("a").key(0x1B, "a").key(0x1B, "a");
  ASSERT_EQ(lib.check().size(), 1u);
  EXPECT_FALSE(lib.check()[0].refuses());
  std::vector<authoring::Problem> problems;
  EXPECT_TRUE(lib.build(&problems));
  // The notice that check() lists is left out of what a successful build reports.
  EXPECT_TRUE(problems.empty());
}

// The reader's first buffer of a record over 4096 bytes ends after the last line feed
// among its first 4096 bytes; the text has to begin before that cut.
TEST(VolumeWriter, TextMustBeginInsideTheReadersFirstBuffer) {
  struct Case {
    const char* what;
    std::size_t block_bytes;
    char block_fill;
    std::string text;
    bool builds;
  };
  const std::string long_line(5000, 't');
  // Name "x" and its NUL, an extra block of this many bytes and the text block's lead.
  const std::size_t header_4096_block =
      vf::kMaxHeaderBytes - (vf::kNameField + 2 + vf::kBlockHead + vf::kTextLead);
  // With 3900 block bytes the text begins at 50 + 2 + 5 + 3900 + 12 = 3969. When the block is
  // filled with LFs the cut falls right after it, before the text, unless the text has an LF of
  // its own by byte 4096: "x\n" moves the cut to 3971. A header of exactly 4096 bytes leaves no
  // room for even one byte of text, but with no text the record isn't over 4096 and builds.
  const Case cases[] = {
      {"short record", 3900, 'b', "short\n", true},
      {"long first line, no LF in the header", 3900, 'b', long_line, true},
      {"LF in the header, long first line", 3900, '\n', long_line, false},
      {"LF in the header, LF in the text before the cut", 3900, '\n', "x\n" + long_line, true},
      {"header of 4096 bytes, more text after it", header_4096_block, 'b', "t", false},
      {"header of 4096 bytes, no text", header_4096_block, 'b', "", true},
  };
  for (const Case& c : cases) {
    Library lib;
    lib.volume("v.vol", 1).add("x").block('X', std::string(c.block_bytes, c.block_fill)).text(c.text);
    std::string error;
    EXPECT_EQ(lib.build(&error), c.builds) << c.what << ": " << error;
    if (!c.builds) {
      EXPECT_NE(error.find("4096"), std::string::npos) << c.what;
    }
  }
}

TEST(VolumeWriter, HeaderLimitIsExactAndNameOf63Fits) {
  // 50 + name + NUL + block (5 + bytes) + 12 = 4096 exactly.
  const std::string name(vf::kMaxNameLength, 'n');
  // For the 63-character name this is 4096 - (50 + 63 + 1 + 5 + 12) = 3965.
  const std::size_t bytes =
      vf::kMaxHeaderBytes - (vf::kNameField + name.size() + 1 + vf::kBlockHead + vf::kTextLead);
  // The same document is built at the limit and one byte over it, so a limit that is off by one in
  // either direction fails one of the two rounds.
  for (std::size_t extra : {std::size_t{0}, std::size_t{1}}) {
    Library lib;
    lib.volume("v.vol", 1).add(name).block('X', std::string(bytes + extra, 'b'));
    std::string error;
    EXPECT_EQ(lib.build(&error), extra == 0) << error;
  }
}

}  // namespace
