// Saving the document with F9 in the viewer edition: the file name prompt, appending
// the lines exactly as stored with CR LF ends, the stop key and the failures.
#include "commands/save_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "cmds_fixture.h"
#include "commands/commands_state.h"
#include "screen/keys.h"

namespace {

using namespace lumo;
using Keys = std::vector<std::uint16_t>;

// F9, the typed name and Enter.
Keys save_as(const std::string& name) {
  Keys keys = {KEY_F9};
  for (unsigned char c : name) keys.push_back(c);
  keys.push_back(KEY_ENTER);
  return keys;
}

TEST(SaveDocument, AppendsTheLinesAsStoredWithCrLf) {
  testing_support::TempDir dir;
  const std::string marked = "<A> [bright] a\\b \x1B\x1E\xFA end";
  cmds_test::write_document({"first line", marked, "cut\rafter the CR", ""});
  pc::ScriptedBackend& pc = testing_support::start_reader({}, "ZO");

  testing_support::run_keys(save_as("out.txt"));

  EXPECT_EQ(testing_support::read_file("out.txt"), "first line\r\n" + marked + "\r\ncut\r\n\r\n");
  EXPECT_EQ(testing_support::message_text(pc), "Saved.");
}

TEST(SaveDocument, SavingTwiceAppendsTwiceToWhatWasThere) {
  testing_support::TempDir dir;
  cmds_test::write_document({"one", "two"});
  testing_support::write_file("out.txt", "kept\r\n");
  testing_support::start_reader({}, "ZO");

  testing_support::run_keys(save_as("out.txt"));
  testing_support::run_keys(save_as("OUT.TXT"));

  EXPECT_EQ(testing_support::read_file("out.txt"), "kept\r\none\r\ntwo\r\none\r\ntwo\r\n");
}

TEST(SaveDocument, LineLongerThan127BytesIsCut) {
  testing_support::TempDir dir;
  cmds_test::write_document({std::string(127, 'x') + "yz", "next"});
  testing_support::start_reader({}, "ZO");

  testing_support::run_keys(save_as("long.txt"));

  EXPECT_EQ(testing_support::read_file("long.txt"), std::string(127, 'x') + "\r\nnext\r\n");
}

// Saves that fail: the message says whether the file was written at all.
struct FailedSave {
  const char* name;
  std::string typed;  // the file name typed at the prompt
  const char* message;
};

void PrintTo(const FailedSave& c, std::ostream* os) {
  *os << c.name << ": saved as " << ::testing::PrintToString(c.typed);
}

class SaveFails : public ::testing::TestWithParam<FailedSave> {};

TEST_P(SaveFails, WithItsMessage) {
  const FailedSave& c = GetParam();
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader({}, "ZO");

  testing_support::run_keys(save_as(c.typed));

  EXPECT_EQ(testing_support::message_text(pc), c.message);
  if (c.typed.find_first_of("\x1B?") != std::string::npos) {
    EXPECT_FALSE(testing_support::file_exists(c.typed)) << "a file was made";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveFails,
    ::testing::Values(
        FailedSave{"EnterStraightAwayCannotOpen", "", "Can't open file -- not saved."},
        FailedSave{"FileInAMissingDirectoryCannotOpen", "nodir\\out.txt",
                   "Can't open file -- not saved."},
        // Esc at the prompt is a character of the name like any other; no file of a
        // name the PC could not have is made.
        FailedSave{"EscAtThePromptNamesNoFile", "\x1B", "Can't open file -- not saved."},
        FailedSave{"ReservedCharacterNamesNoFile", "out?.txt", "Can't open file -- not saved."},
        FailedSave{"WriteErrorShowsWhenTheFileIsClosed", "/dev/full",
                   "Can't close file -- probably not saved."}),
    [](const ::testing::TestParamInfo<FailedSave>& info) { return std::string(info.param.name); });

// A save that fails half-way (here at a file-size limit a few bytes past the file's
// end) is taken back: the file keeps exactly what it held, without part of a document.
TEST(SaveDocument, FailedAppendLeavesTheFileAsItWas) {
  testing_support::TempDir dir;
  cmds_test::write_document({"first line", "second line", "third line"});
  testing_support::write_file("out.txt", "kept\r\n");
  pc::ScriptedBackend& pc = testing_support::start_reader({}, "ZO");

  const int status = cmds_test::exit_status_under_file_size_limit(12, [&pc] {
    testing_support::run_keys(save_as("out.txt"));
    return testing_support::message_text(pc) == "Can't close file -- probably not saved." ? 0 : 1;
  });

  EXPECT_EQ(status, 0);
  EXPECT_EQ(testing_support::read_file("out.txt"), "kept\r\n");
}

TEST(SaveDocument, KeyPressedDuringTheSaveStopsIt) {
  testing_support::TempDir dir;
  cmds_test::write_document({"first", "second", "third"});
  pc::ScriptedBackend& pc = testing_support::start_reader({}, "ZO");
  // The typed name comes first; then the save polls once per line, so the key
  // shows up at the poll before the second line.
  for (std::uint16_t key : save_as("out.txt")) pc.press(key);
  pc.type_ahead('q', 1);

  testing_support::run_keys({});

  EXPECT_EQ(testing_support::read_file("out.txt"), "first\r\n");
  EXPECT_EQ(testing_support::message_text(pc), "Save stopped by user.");
  EXPECT_EQ(pc.keys_left(), 0u);
}

TEST(SaveDocument, PromptEchoesTheNameWithBackspaceEditing) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader({}, "ZO");

  testing_support::run_keys({KEY_F9, 'a', 'b', KEY_BACKSPACE, 'c', '.', 't'});

  EXPECT_EQ(testing_support::message_text(pc), "Enter filename for save:ac.t");
  EXPECT_EQ(pc.cursor_col(), 1 + 24 + 4);
}

TEST(SaveDocument, BackspaceEditedNameIsTheOneSaved) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  testing_support::start_reader({}, "ZO");

  testing_support::run_keys({KEY_F9, KEY_BACKSPACE, 'a', 'b', KEY_BACKSPACE, 'c', KEY_ENTER});

  EXPECT_EQ(std::string(save_name), "ac");
  EXPECT_EQ(testing_support::read_file("ac"), "text\r\n");
}

TEST(SaveDocument, F9IsUnboundOutsideTheViewerEdition) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader({}, "LUMO");

  testing_support::run_keys({KEY_F9});

  EXPECT_EQ(testing_support::message_text(pc), "Invalid key.");
}

struct InputCase {
  const char* name;
  int size;
  Keys keys;
  std::string stored;
  std::size_t keys_left;
};

void PrintTo(const InputCase& c, std::ostream* os) {
  *os << c.name << ": " << ::testing::PrintToString(c.keys) << " into " << c.size << " bytes";
}

class ReadInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(ReadInput, StoresTheLowBytesOfTheKeys) {
  const InputCase& c = GetParam();
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader({}, "ZO");
  for (std::uint16_t key : c.keys) pc.press(key);
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);

  read_input(buffer, c.size);

  EXPECT_EQ(std::string(buffer), c.stored);
  EXPECT_EQ(pc.keys_left(), c.keys_left);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReadInput,
    ::testing::Values(
        // With the buffer full, one more key is read and dropped; Enter then stays.
        InputCase{"FullBufferTakesOneMoreKey", 4, {'a', 'b', 'c', 'd', KEY_ENTER}, "abc", 1},
        InputCase{"EnterEndsTheText", 8, {'a', KEY_ENTER, 'b'}, "a", 1},
        InputCase{"ExtendedKeyGivesItsScanCode", 8, {KEY_F1, KEY_ENTER}, ";", 0},
        InputCase{"BackspaceAtTheStartDoesNothing", 8, {KEY_BACKSPACE, 'x', KEY_ENTER}, "x", 0},
        InputCase{"BracketAndBackslashStoredAsTyped", 8, {'[', '\\', KEY_ENTER}, "[\\", 0}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

}  // namespace
