// The colours file: loading at start-up (whole, short, missing) and saving on F10.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "cmds_fixture.h"
#include "commands/color_settings.h"
#include "screen/color_table.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "settings/settings_state.h"

namespace {

using namespace lumo;

// The explicit length is needed because the literal holds NUL bytes: without it the string would
// end after its first byte. The 18 bytes are nine 16-bit words, low byte first, so 07 00 stands
// for 0x0007.
const std::string builtin_bytes(
    "\x07\x00\x70\x00\x07\x00\x00\x00\x07\x00\x07\x00\x07\x00\x70\x00\x07\x00", 18);

TEST(ColorFile, F10WritesTheBuiltInTableAs18Bytes) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader();

  testing_support::run_keys({KEY_ALT_F9, KEY_F10});

  EXPECT_EQ(testing_support::read_file("colors.vyt"), builtin_bytes);
  EXPECT_EQ(testing_support::message_text(pc), "Color settings saved.");
}

TEST(ColorFile, SavedFileReplacesAnOlderOneAndLoadsBack) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  // At 30 bytes the old file is longer than a saved table, so the size check below also proves
  // that no old tail survives. The reader loads it at start-up, which sets each word to 0x1111.
  testing_support::write_file("colors.vyt", std::string(30, '\x11'));
  testing_support::start_reader();
  color_table[ATTR_SELECT] = 0x1234;

  testing_support::run_keys({KEY_ALT_F9, KEY_F10});
  // Putting the built-in colours back first means the values checked below can only come from the
  // saved file.
  color_table = builtin_colors;
  load_colors();

  const std::string bytes = testing_support::read_file("colors.vyt");
  EXPECT_EQ(bytes.size(), 18u);
  // ATTR_SELECT is word 7, so it lies at byte 2 * 7 = 14, and 0x1234 is stored as 34 12.
  EXPECT_EQ(bytes.substr(14, 2), std::string("\x34\x12"));
  EXPECT_EQ(color_table[ATTR_SELECT], 0x1234);
  EXPECT_EQ(color_table[ATTR_MAIN], 0x1111);
}

TEST(ColorFile, FourByteFileChangesOnlyTheFirstTwoWords) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  // The file must exist before the reader starts, since the colours are loaded then.
  testing_support::write_file("colors.vyt", std::string("\x1E\x00\x4F\x00", 4));

  pc::ScriptedBackend& pc = testing_support::start_reader();

  std::array<std::uint16_t, COLOR_WORDS> expected = builtin_colors;
  expected[ATTR_MAIN] = 0x001E;
  expected[ATTR_HIGHLIGHT] = 0x004F;
  EXPECT_EQ(color_table, expected);
  EXPECT_EQ(pc.attr(0, 0), 0x1E);  // the document is drawn in the loaded colour
}

TEST(ColorFile, OddLengthFileReplacesOnlyTheBytesItHolds) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  // The third byte replaces only the low half of the second word: the built-in 0x0070 becomes
  // 0x004F, its high byte staying 0x00.
  testing_support::write_file("colors.vyt", std::string("\x1E\x00\x4F", 3));

  testing_support::start_reader();

  EXPECT_EQ(color_table[ATTR_MAIN], 0x001E);
  EXPECT_EQ(color_table[ATTR_HIGHLIGHT], 0x004F);
  EXPECT_EQ(color_table[ATTR_HELP], builtin_colors[ATTR_HELP]);
}

TEST(ColorFile, NoFileKeepsTheBuiltInColours) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});

  pc::ScriptedBackend& pc = testing_support::start_reader();

  EXPECT_EQ(color_table, builtin_colors);
  EXPECT_EQ(pc.attr(0, 0), 0x07);
}

TEST(ColorFile, NameFromTheCommandLine) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  testing_support::write_file("colors2.vyt", std::string("\x2A\x00", 2));

  testing_support::start_reader({"-colors2.vyt"});

  EXPECT_EQ(color_table[ATTR_MAIN], 0x002A);
}

TEST(ColorFile, FileThatCannotBeCreatedIsReported) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader();
  // The name is changed after start-up, so only the save meets it; the missing directory makes
  // creating the file fail.
  color_file = "no-such-dir/colors.vyt";

  testing_support::run_keys({KEY_ALT_F9, KEY_F10});

  EXPECT_EQ(testing_support::message_text(pc), "Can't save color settings.");
  EXPECT_FALSE(testing_support::file_exists("no-such-dir/colors.vyt"));
}

TEST(ColorFile, FailedWriteEndsTheProgram) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  testing_support::start_reader();
  // On Linux /dev/full can be opened but fails every write for lack of space, so the error comes
  // from writing, not from creating the file.
  color_file = "/dev/full";

  EXPECT_TRUE(testing_support::ends_in_fatal_error(
      [] { testing_support::run_keys({KEY_ALT_F9, KEY_F10, 'x'}); },
      "put: write error"));
}

// A write that fails half-way (here at a file-size limit of 10 bytes) must leave the
// old colours file whole: the new colours are written beside it and renamed over it,
// and the half-written file beside it goes.
TEST(ColorFile, WriteStoppedByAFileSizeLimitLeavesTheOldFileWhole) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  const std::string old_colors(18, '\x11');
  testing_support::write_file("colors.vyt", old_colors);
  testing_support::start_reader();

  // The table's 18 bytes cannot fit in 10, so the write stops part-way. The child inherits the
  // started reader through fork and works in the same directory, so the parent can check the files
  // it leaves, while the limit and the exit stay in the child.
  const int status = cmds_test::exit_status_under_file_size_limit(10, [] {
    return testing_support::exit_status_of(
        [] { testing_support::run_keys({KEY_ALT_F9, KEY_F10, 'x'}); });
  });

  // Status 1 also rules out the helper's own results: 98 for a limit that could not be set, 99 for
  // a child ended by a signal and -1 for a failed fork or wait.
  EXPECT_EQ(status, 1);  // "put: write error", as for any failed write
  EXPECT_EQ(testing_support::read_file("colors.vyt"), old_colors);
  EXPECT_FALSE(testing_support::file_exists("colors.vyt.$$$"));
}

}  // namespace
