// Document lookup and the open document: the name hash, index chains in volume files
// built with the writer, the forms of a document name, and opening records and plain
// files, with the damaged volumes and fatal reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "authoring/volume_writer.h"
#include "config/config_model.h"
#include "format/volume_format.h"
#include "platform/scripted/scripted_backend.h"
#include "store/docid.h"
#include "store/open_document.h"
#include "store/store_state.h"
#include "store/volume_lookup.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"
#include "support/volume_patch.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::config_text;
using testing_support::exit_status_of;
using testing_support::TempDir;
using testing_support::VolumePatch;
using testing_support::write_file;
namespace vf = lumo::volume_format;

// The numbers are pinned as well as the folding, because a changed hash that still folded case
// would pass the equality checks alone. An empty name hashes to 0.
TEST(NameHash, FoldsCaseAndMatchesTheKnownValues) {
  EXPECT_EQ(lumo::name_hash("abc"), 9321);
  EXPECT_EQ(lumo::name_hash("ABC"), 9321);
  EXPECT_EQ(lumo::name_hash(""), 0);
  EXPECT_EQ(lumo::name_hash("Intro"), lumo::name_hash("intro"));
  // Names one letter apart land in slots far apart.
  EXPECT_EQ(lumo::name_hash("intro"), 12785);
  EXPECT_EQ(lumo::name_hash("intra"), 31139);
}

// Built from the iterator range, so zero bytes inside a volume image are kept; a C-string
// conversion would stop at the first one.
std::string as_string(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Two volumes in one domain, a.vol read before b.vol, and a plain file.
class Lookup : public ::testing::Test {
 protected:
  // Order matters here: the volumes and the configuration must be on disk before cfg_load reads
  // "lookup.cfg" and makes a.vol volume 1 and b.vol volume 2.
  void SetUp() override {
    pc::ScriptedBackend::install();
    auto& a = lib_.volume("a.vol", 1, 5);
    a.add("intro").line("intro of a");
    a.add("shared").line("shared in a");
    // With "intro" and "shared" this makes 14 records in 5 slots, so at least one chain holds
    // three or more and lookups have to follow links.
    for (int i = 0; i < 12; ++i) a.add("filler" + std::to_string(i)).line("x");
    auto& b = lib_.volume("b.vol", 2, 1);  // one slot: every name in one chain
    b.add("shared").line("shared in b");
    b.add("only_b").line("b");
    std::string error;
    ASSERT_TRUE(lib_.write(&error)) << error;
    write_file("notes.txt", "notes\n");
    // The order of this list decides which volume supplies "shared": b.vol is listed last, so its
    // record is the one an unprefixed name finds.
    write_file("lookup.cfg", config_text("intro", {{1, "a.vol"}, {2, "b.vol"}}));
    lumo::cfg_load("lookup");
  }
  // Takes the expected docid from the writer's own placement, independently of the lookup under
  // test. It uses EXPECT_TRUE because GoogleTest's ASSERT macros need a function returning void.
  lumo::docid_t docid_of(const std::string& name, const std::string& file) {
    authoring::Placement at{};
    EXPECT_TRUE(lib_.find(name, file, &at)) << name;
    return lumo::make_volume_docid(at.volume, at.offset);
  }
  TempDir dir_;
  authoring::Library lib_;
};

// flookup takes the volume's file name and returns the record's offset as the writer placed it,
// with 0 meaning that the name is not there.
TEST_F(Lookup, FlookupFindsEveryRecordOfItsChainsAndNothingElse) {
  for (const char* name : {"intro", "shared", "filler0", "filler11"}) {
    authoring::Placement at{};
    lib_.find(name, "a.vol", &at);
    EXPECT_EQ(lumo::flookup("a.vol", name), at.offset) << name;
  }
  // Case folding applies only to choosing the slot: "Intro" reaches the chain of "intro", but the
  // name comparison is exact and rejects it.
  EXPECT_EQ(lumo::flookup("a.vol", "Intro"), 0u);
  // A prefix of a stored name is no match.
  EXPECT_EQ(lumo::flookup("a.vol", "intr"), 0u);
  EXPECT_EQ(lumo::flookup("a.vol", "only_b"), 0u);
  EXPECT_NE(lumo::flookup("b.vol", "only_b"), 0u);
}

TEST_F(Lookup, NameFormsResolveToTheRightDocid) {
  struct Case {
    const char* name;
    lumo::docid_t expected;
  };
  // A prefix in parentheses limits the search to that volume, so "(b.vol)intro" fails although
  // a.vol has the name. Empty parentheses limit nothing: "()shared" gives the same record as
  // "shared".
  const Case cases[] = {
      {"intro", docid_of("intro", "a.vol")},
      {"Intro", lumo::null_docid},  // same slot, different name
      {"shared", docid_of("shared", "b.vol")},  // the volume read later wins
      {"(a.vol)shared", docid_of("shared", "a.vol")},
      {"**(a.vol)shared", docid_of("shared", "a.vol")},
      {"()shared", docid_of("shared", "b.vol")},
      {"(b.vol)intro", lumo::null_docid},
      {"(nowhere.vol)intro", lumo::null_docid},  // not configured: no file is opened
      {"**intro", docid_of("intro", "a.vol")},
      {"@notes.txt", lumo::make_file_docid("notes.txt")},
      {"**@notes.txt", lumo::null_docid},  // behind the marker it is a volume name
      {"@", lumo::make_file_docid("")},
  };
  for (const Case& c : cases) {
    std::uint8_t docid[64];
    // Filled with a pattern so that a find_name which left the buffer untouched on failure would
    // not pass: a miss has to store null_docid as well as return 0.
    std::memset(docid, 0x77, sizeof docid);
    EXPECT_EQ(lumo::find_name(c.name, docid), lumo::docid_equal(c.expected.data(), lumo::null_docid.data()) ? 0 : 1)
        << c.name;
    EXPECT_TRUE(lumo::docid_equal(docid, c.expected.data())) << c.name;
  }
}

TEST_F(Lookup, VolumeRecordOpensAsTheWholeRecord) {
  const lumo::docid_t id = docid_of("only_b", "b.vol");
  ASSERT_EQ(lumo::doc_open(id.data()), 1);
  authoring::Placement at{};
  lib_.find("only_b", "b.vol", &at);
  const std::string image = as_string(lib_.image("b.vol"));
  // Taking everything to the end of the image works only because "only_b" was added last; for an
  // earlier record it would include its successors.
  const std::string record = image.substr(vf::rec_base + at.offset);  // the last record of b.vol
  EXPECT_EQ(lumo::cur_doc.doc_start, vf::rec_base + at.offset);
  // The length counts the record's own four-byte length field too, so the document starts at that
  // field and not behind it.
  EXPECT_EQ(lumo::cur_doc.doc_len, record.size());
  EXPECT_EQ(lumo::doc_tell(), 0u);
  char got[400] = {};
  EXPECT_EQ(lumo::doc_read(got, sizeof got), static_cast<long>(record.size()));
  EXPECT_EQ(std::string(got, record.size()), record);
  // Positions count from the start of the record, not of the file, so the four bytes read next are
  // compared with the same offset in `record`.
  lumo::doc_seek(vf::kDirBlock);
  EXPECT_EQ(lumo::doc_read(got, 4), 4);
  EXPECT_EQ(std::string(got, 4), record.substr(vf::kDirBlock, 4));
  EXPECT_EQ(lumo::doc_tell(), vf::kDirBlock);  // reads do not move the position
}

// The bytes of "only_b" follow in the file, so a read limited only by the file's end would run on
// into them.
TEST_F(Lookup, DocReadStopsAtTheEndOfARecordInsideTheFile) {
  const lumo::docid_t id = docid_of("shared", "b.vol");  // followed by only_b
  ASSERT_EQ(lumo::doc_open(id.data()), 1);
  const std::uint32_t len = lumo::cur_doc.doc_len;
  // Three bytes are left, so a request for 100 returns 3.
  lumo::doc_seek(len - 3);
  char got[100];
  EXPECT_EQ(lumo::doc_read(got, sizeof got), 3);
  // Five past the end: the unsigned difference between length and position would wrap to a huge
  // count, so the read must give 0 instead.
  lumo::doc_seek(len + 5);
  EXPECT_EQ(lumo::doc_read(got, sizeof got), 0);
}

TEST_F(Lookup, PlainFilesLoseTrailingCtrlZAndMayBeEmpty) {
  struct Case {
    const char* file;
    std::string bytes;
    std::string document;
  };
  // Only an unbroken run of 1Ah at the very end is dropped: "three.txt" goes from 8 bytes to 5,
  // while a 1Ah with text after it stays. The split literal in "inner.txt" keeps the 'b' from
  // being taken as a further hex digit of the escape.
  const Case cases[] = {
      {"three.txt", "text\n\x1a\x1a\x1a", "text\n"},
      {"inner.txt", "a\x1a" "b\n", "a\x1a" "b\n"},
      {"onez.txt", "\x1az", "\x1az"},
      {"empty.txt", "", ""},
      {"onlyz.txt", "\x1a\x1a", ""},
  };
  for (const Case& c : cases) {
    write_file(c.file, c.bytes);
    const lumo::docid_t id = lumo::make_file_docid(c.file);
    ASSERT_EQ(lumo::doc_open(id.data()), 1) << c.file;
    EXPECT_EQ(lumo::cur_doc.doc_start, 0u);
    EXPECT_EQ(lumo::cur_doc.doc_len, c.document.size()) << c.file;
    char got[64];
    const long n = lumo::doc_read(got, sizeof got);
    // A negative result would become a huge length in the string constructor, so it is clamped to
    // 0 and shows up as a plain mismatch.
    EXPECT_EQ(std::string(got, n > 0 ? n : 0), c.document) << c.file;
  }
}

// The descriptor, start, length and position must all survive a refused open, so the reader can go
// on with the document it had.
TEST_F(Lookup, FailedOpenKeepsThePreviousDocument) {
  const lumo::docid_t intro = docid_of("intro", "a.vol");
  ASSERT_EQ(lumo::doc_open(intro.data()), 1);
  const int fd = lumo::cur_doc.doc_fd;
  const std::uint32_t start = lumo::cur_doc.doc_start, len = lumo::cur_doc.doc_len;
  // A position other than 0, so that a failed open which rewound the document would be noticed.
  lumo::doc_seek(20);
  // Neither an absent plain file nor a volume number missing from the configuration is fatal.
  // doc_open reports them with 0 and mdocopen with -1.
  for (const lumo::docid_t& bad :
       {lumo::make_file_docid("absent.txt"), lumo::make_volume_docid(77, 2)}) {
    EXPECT_EQ(lumo::doc_open(bad.data()), 0);
    EXPECT_EQ(lumo::mdocopen(bad.data()), -1);
    EXPECT_EQ(lumo::cur_doc.doc_fd, fd);
    EXPECT_EQ(lumo::cur_doc.doc_start, start);
    EXPECT_EQ(lumo::cur_doc.doc_len, len);
    EXPECT_EQ(lumo::doc_tell(), 20u);
  }
}

// Damage that well-formed volumes never hold; the lookup must neither hang nor read
// outside its scratch area.
class DamagedVolume : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::ScriptedBackend::install();
    // One slot puts both records in a single chain, "first" at its head and "second" behind it;
    // the tests below rely on that order.
    auto& v = lib_.volume("d.vol", 1, 1);
    v.add("first").line("1");
    v.add("second").line("2");
    std::string error;
    // Built in memory only: each test writes its own damaged copy as "d.vol".
    ASSERT_TRUE(lib_.build(&error)) << error;
    lib_.find("first", "", &first_);
    lib_.find("second", "", &second_);
  }
  // A fresh copy of the sound image, to damage.
  VolumePatch image() const { return VolumePatch(lib_.image("d.vol")); }
  TempDir dir_;
  authoring::Library lib_;
  authoring::Placement first_{}, second_{};
};

TEST_F(DamagedVolume, ChainThatLoopsEndsTheWalk) {
  image().put_record_be32(second_.offset, vf::kChainNext, first_.offset)  // second -> first -> second ...
      .write("d.vol");
  EXPECT_EQ(lumo::flookup("d.vol", "second"), second_.offset);
  // The absent name is the real test, since no match ever stops the walk; it must notice the loop
  // by itself and return 0.
  EXPECT_EQ(lumo::flookup("d.vol", "absent"), 0u);
}

TEST_F(DamagedVolume, NameFieldOutsideOneToSixtyFourStopsTheChain) {
  // The name's length is this value less kDirFixed, which gives 65, 0, and then two values that
  // are out of range or wrap in unsigned arithmetic.
  for (std::uint32_t dir_len : {vf::kDirFixed + 65u, vf::kDirFixed, 0u, 0xFFFFFFF0u}) {
    image().put_record_be32(first_.offset, vf::kDirBlock, dir_len).write("d.vol");
    EXPECT_EQ(lumo::flookup("d.vol", "first"), 0u) << dir_len;
    EXPECT_EQ(lumo::flookup("d.vol", "second"), 0u) << dir_len;  // behind the damage
  }
}

TEST_F(DamagedVolume, NameFieldWithoutItsNulMatchesOnlyItsWholeLength) {
  // "first" + 'X' fills the field
  image().put_record_byte(first_.offset, vf::kNameField + 5, 'X').write("d.vol");
  EXPECT_EQ(lumo::flookup("d.vol", "first"), 0u);
  EXPECT_EQ(lumo::flookup("d.vol", "firstX"), first_.offset);
}

TEST_F(DamagedVolume, ChainIntoATruncatedFileIsAShortRead) {
  image().truncate(vf::rec_base).write("d.vol");  // the index, but no records
  // The key answers the fatal prompt. Without it the run would end in ScriptEnd, which
  // exit_status_of does not catch.
  pc::ScriptedBackend::install().press(' ');
  EXPECT_EQ(exit_status_of([] { lumo::flookup("d.vol", "first"); }), 1);
  EXPECT_THAT(pc::stderr_transcript(), HasSubstr("xread: read err -- cnt 50 ret 0\n"));
}

TEST_F(DamagedVolume, IndexOfNoSlotsWalksSlotZero) {
  // One slot: every record hangs from slot 0, which an index size field giving no
  // slots at all must still reach.
  for (std::uint32_t size_field : {2u, 5u, 0u}) {
    image().put_file_be32(vf::kIndexSizeField, size_field).write("d.vol");
    // "second" is not the chain's head, so finding it shows that the links are followed from slot
    // 0 as well.
    EXPECT_EQ(lumo::flookup("d.vol", "second"), second_.offset) << size_field;
  }
}

TEST_F(DamagedVolume, RecordLengthThatWrapsToZeroReadsNothing) {
  // 4 + 0xFFFFFFFC wraps to 0: an empty document, not one that runs on into the
  // records after it.
  const VolumePatch damaged = image().put_record_be32(first_.offset, vf::kRecordLength, 0xFFFFFFFCu);
  damaged.write("d.vol");
  // flookup is given a file name, but doc_open gets only volume number 1 and needs the
  // configuration to find "d.vol".
  write_file("d.cfg", config_text("first", {{1, "d.vol"}}));
  lumo::cfg_load("d");
  ASSERT_EQ(lumo::doc_open(lumo::make_volume_docid(1, first_.offset).data()), 1);
  EXPECT_EQ(lumo::cur_doc.doc_len, 0u);
  // As large as the whole file, so the request itself cannot hide an overrun: only the document's
  // length can bring the result to 0.
  std::string got(damaged.bytes().size(), '\0');
  const long n = lumo::doc_read(got.data(), static_cast<std::uint32_t>(got.size()));
  EXPECT_EQ(n, 0);
}

// Fatal reports, each in a process of its own.
// `context` is the line the host's standard error gets after the report ("" for none).
struct FatalCase {
  const char* what;
  // A plain function pointer, so the cases must be lambdas without captures; each declares its own
  // docid buffer.
  void (*run)();
  const char* message;
  const char* context = "";
};

// GoogleTest finds this by argument lookup and prints the case's title instead of the raw bytes of
// the struct.
void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.what; }

class LookupFatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(LookupFatal, EndsTheProgramWithTheReport) {
  TempDir dir;
  pc::ScriptedBackend::install();
  authoring::Library lib;
  lib.volume("a.vol", 1).add("intro").line("x");
  std::string error;
  ASSERT_TRUE(lib.write(&error)) << error;
  // Volume 3 is listed but never written. Loading the configuration tolerates that; the report
  // comes only when a lookup or an open needs the file.
  write_file("f.cfg", config_text("intro", {{1, "a.vol"}, {3, "missing.vol"}}));
  lumo::cfg_load("f");
  pc::ScriptedBackend::install().press(' ');
  EXPECT_EQ(exit_status_of(GetParam().run), 1);
  EXPECT_THAT(pc::stderr_transcript(), HasSubstr(GetParam().message));
  const std::string host = pc::host_error_output();
  EXPECT_THAT(host, Not(HasSubstr("Press any key")));
  const std::string context = GetParam().context;
  if (!context.empty()) {
    // The context must follow the report directly, so a case with a context needs a message that
    // runs to the report's line end.
    EXPECT_THAT(host, HasSubstr(std::string(GetParam().message) + context + "\n"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookupFatal,
    ::testing::Values(
        FatalCase{"unclosed prefix",
                  [] {
                    std::uint8_t id[64];
                    lumo::find_name("*(a.vol intro", id);
                  },
                  "find_name: bad doc name \"*(a.vol intro\".\n"},
        FatalCase{"prefix over 63",
                  [] {
                    std::uint8_t id[64];
                    // 64 characters between the parentheses, one more than the longest prefix
                    // accepted.
                    lumo::find_name(("(" + std::string(64, 'v') + ")intro").c_str(), id);
                  },
                  "find_name: bad doc name"},
        FatalCase{"missing configured volume",
                  [] {
                    std::uint8_t id[64];
                    lumo::find_name("nothing", id);  // walks missing.vol first
                  },
                  "flookup: can't open missing.vol\n",
                  "missing.vol: cannot open this volume file named in the configuration"},
        FatalCase{"missing volume on open",
                  [] { lumo::doc_open(lumo::make_volume_docid(3, 2).data()); },
                  "can't open missing.vol\n",
                  "missing.vol: cannot open the file of volume 3 named in the configuration"},
        FatalCase{"invalid docid",
                  [] {
                    std::uint8_t id[64] = {'3'};
                    lumo::doc_open(id);
                  },
                  "invalid docid\n"},
        FatalCase{"record beyond the file",
                  [] { lumo::doc_open(lumo::make_volume_docid(1, 100000).data()); },
                  "xread: read err -- cnt 4 ret 0\n"}),
    [](const ::testing::TestParamInfo<FatalCase>& info) {
      // GoogleTest allows only letters, digits and '_' in a case name, and only blanks are
      // replaced here, so `what` must hold no other punctuation and must be unique: "prefix over
      // 63" becomes "prefix_over_63".
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

}  // namespace
