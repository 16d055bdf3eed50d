// The print run: the ready test, the device, the header file, the page pause, the stop
// key, write errors and the debug display of the settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "cmds_fixture.h"
#include "screen/keys.h"
#include "support/case_names.h"

namespace {

using namespace lumo;
using Lines = std::vector<std::string>;

const std::string notice = "Printed by LUMO, the hypertext reader.";

std::string use_printer_file(const testing_support::TempDir& dir, const char* device = "LUMO_PRN") {
  const std::string printer = dir.path() + "/printer.out";
  setenv(device, printer.c_str(), 1);
  return printer;
}

TEST(PrintRun, KeyPressedAfterTheFirstLineStopsButFinishesThePage) {
  testing_support::TempDir dir;
  cmds_test::write_document({"first", "second", "third"});
  const std::string printer = use_printer_file(dir);
  pc::ScriptedBackend& pc = testing_support::start_reader();
  // The command loop polls once before it runs F5, the print loop once per line:
  // the key shows up at the poll before the second line.
  pc.press(KEY_F5);
  pc.type_ahead('q', 2);

  testing_support::run_keys({});

  const Lines out = cmds_test::crlf_lines(testing_support::read_file(printer));
  Lines expected(66, "");
  expected[0] = "first";
  expected[2] = notice;
  EXPECT_EQ(out, expected);
  EXPECT_EQ(testing_support::message_text(pc), "Print stopped by user.");
  EXPECT_EQ(pc.keys_left(), 0u);
}

TEST(PrintRun, WholeDocumentEndsWithPrintingFinished) {
  testing_support::TempDir dir;
  cmds_test::write_document({"only"});
  use_printer_file(dir);
  pc::ScriptedBackend& pc = testing_support::start_reader();

  testing_support::run_keys({KEY_F5});

  EXPECT_EQ(testing_support::message_text(pc), "Printing finished.");
}

struct ReadyCase {
  const char* name;
  const char* status;
  const char* prm;
  const char* message;
  bool printed;
};

void PrintTo(const ReadyCase& c, std::ostream* os) {
  *os << c.name << ": status " << c.status << ", settings " << ::testing::PrintToString(c.prm);
}

class PrintReadyTest : public ::testing::TestWithParam<ReadyCase> {};

TEST_P(PrintReadyTest, AsksTheFirstParallelPrinter) {
  const ReadyCase& c = GetParam();
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  testing_support::write_file("print.prm", c.prm);
  const std::string printer = use_printer_file(dir);
  setenv("LUMO_PRINTER_STATUS", c.status, 1);
  pc::ScriptedBackend& pc = testing_support::start_reader();

  testing_support::run_keys({KEY_F5});

  EXPECT_EQ(testing_support::message_text(pc), c.message);
  EXPECT_EQ(testing_support::file_exists(printer), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Status, PrintReadyTest,
    ::testing::Values(ReadyCase{"NotReady", "0x30", "", "Printer not ready.", false},
                      ReadyCase{"NotReadyButNoTest", "0x30", "noreadytest\n", "Printing finished.",
                                true},
                      ReadyCase{"Ready", "0x90", "", "Printing finished.", true},
                      // The test asks the parallel printer even for a serial device.
                      ReadyCase{"NotReadyWithSerialDevice", "0x30", "printdevice com1\n",
                                "Printer not ready.", false}),
    [](const ::testing::TestParamInfo<ReadyCase>& info) { return std::string(info.param.name); });

TEST(PrintRun, DeviceThatCannotBeOpened) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  testing_support::write_file("print.prm", "printdevice LPT2\n");
  unsetenv("LUMO_LPT2");
  pc::ScriptedBackend& pc = testing_support::start_reader();

  testing_support::run_keys({KEY_F5});

  EXPECT_EQ(testing_support::message_text(pc), "Cannot access printer.");
}

// A device setting is kept as written, up to five characters: one that begins with a
// device name but names none is a plain file name, and printing must not create it.
class PrintDeviceFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PrintDeviceFileTest, IsNotCreated) {
  const std::string setting = GetParam();
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  testing_support::write_file("print.prm", "noreadytest\nprintdevice " + setting + "\n");
  const std::string prn = use_printer_file(dir);
  pc::ScriptedBackend& pc = testing_support::start_reader();

  testing_support::run_keys({KEY_F5});

  EXPECT_EQ(testing_support::message_text(pc), "Cannot access printer.");
  EXPECT_FALSE(testing_support::file_exists(setting.substr(0, 5)));
  EXPECT_FALSE(testing_support::file_exists(prn));
}

INSTANTIATE_TEST_SUITE_P(SettingNamingNoDevice, PrintDeviceFileTest,
                         ::testing::Values("lpt1x", "PRNab", "com1:x"),
                         testing_support::TextCaseName());

TEST(PrintRun, DeviceWithColonPrints) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  testing_support::write_file("print.prm", "noreadytest\nprintdevice Lpt2:\n");
  const std::string lpt2 = dir.path() + "/lpt2.out";
  setenv("LUMO_LPT2", lpt2.c_str(), 1);
  pc::ScriptedBackend& pc = testing_support::start_reader();

  testing_support::run_keys({KEY_F5});

  EXPECT_EQ(testing_support::message_text(pc), "Printing finished.");
  EXPECT_TRUE(testing_support::file_exists(lpt2));
}

TEST(PrintRun, PrintsOnTheDeviceTheSettingsName) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  testing_support::write_file("print.prm", "printdevice LPT2\n");
  const std::string prn = use_printer_file(dir);
  const std::string lpt2 = dir.path() + "/lpt2.out";
  setenv("LUMO_LPT2", lpt2.c_str(), 1);
  testing_support::start_reader();

  testing_support::run_keys({KEY_F5});

  EXPECT_FALSE(testing_support::file_exists(prn));
  const Lines out = cmds_test::crlf_lines(testing_support::read_file(lpt2));
  ASSERT_EQ(out.size(), 66u);
  EXPECT_EQ(out[0], "text");
}

TEST(PrintRun, FailedWriteIsAPrinterError) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text", "more"});
  setenv("LUMO_PRN", "/dev/full", 1);
  pc::ScriptedBackend& pc = testing_support::start_reader();

  testing_support::run_keys({KEY_F5});

  EXPECT_EQ(testing_support::message_text(pc), "Printer error.");
}

// A printer command's exit status arrives only when the device is closed: a command
// that fails, or cannot write its own output, is a printer error like a failed write.
class PrintCommandThatFails : public ::testing::TestWithParam<const char*> {};

TEST_P(PrintCommandThatFails, IsAPrinterError) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text", "more"});
  setenv("LUMO_PRN", GetParam(), 1);
  pc::ScriptedBackend& pc = testing_support::start_reader();

  testing_support::run_keys({KEY_F5});

  EXPECT_EQ(testing_support::message_text(pc), "Printer error.");
}

INSTANTIATE_TEST_SUITE_P(Commands, PrintCommandThatFails,
                         ::testing::Values("|false", "|cat >/dev/full", "|sh -c 'exit 3'"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0   ? "ExitStatusOne"
                                              : info.index == 1 ? "OutputToAFullDevice"
                                                                : "ExitStatusThree");
                         });

TEST(PrintRun, HeaderLinesGoFirstUnchanged) {
  testing_support::TempDir dir;
  cmds_test::write_document({"body"});
  testing_support::write_file("print.hdr", "HEAD [1]\n\tHEAD 2\n");
  testing_support::write_file("print.prm", "leftmargin 2\nlinesperpage 5\nbottommargin 1\n");
  const std::string printer = use_printer_file(dir);
  testing_support::start_reader();

  testing_support::run_keys({KEY_F5});

  // The two header lines count on the first page, without margin or filter.
  const Lines expected = {"HEAD [1]",    "\tHEAD 2", "  body", "  ", "",
                          "  " + notice, "  ",       "  ",     "  ", ""};
  EXPECT_EQ(cmds_test::crlf_lines(testing_support::read_file(printer)), expected);
}

TEST(PrintRun, LongHeaderLineCountsAsOneLinePer127BytePiece) {
  testing_support::TempDir dir;
  cmds_test::write_document({"body"});
  const std::string long_line(130, 'h');
  testing_support::write_file("print.hdr", long_line + "\n");
  testing_support::write_file("print.prm", "linesperpage 2\nbottommargin 0\n");
  const std::string printer = use_printer_file(dir);
  testing_support::start_reader();

  testing_support::run_keys({KEY_F5});

  // The header fills the first two-line page by itself: "body" starts the second.
  const Lines expected = {long_line, "body", "", notice, ""};
  EXPECT_EQ(cmds_test::crlf_lines(testing_support::read_file(printer)), expected);
}

TEST(PrintRun, PagePausePromptComesBeforeTheHeader) {
  testing_support::TempDir dir;
  cmds_test::write_document({"body"});
  testing_support::write_file("print.hdr", "HEAD\n");
  testing_support::write_file("print.prm", "pagepause\n");
  const std::string printer = use_printer_file(dir);
  pc::ScriptedBackend& pc = testing_support::start_reader();

  testing_support::run_keys({KEY_F5});

  EXPECT_EQ(testing_support::message_text(pc), "Press any key when printer is ready...");
  EXPECT_EQ(testing_support::read_file(printer), "");
}

TEST(PrintRun, PagePauseWaitsForAKeyOnEveryPage) {
  testing_support::TempDir dir;
  cmds_test::write_document({"a", "b", "c"});
  testing_support::write_file("print.prm", "pagepause\nlinesperpage 3\nbottommargin 1\n");
  const std::string printer = use_printer_file(dir);
  pc::ScriptedBackend& pc = testing_support::start_reader();

  // Pages of two lines: a b | c blank | notice blank, so three prompts.
  testing_support::run_keys({KEY_F5, 'x', 'y', 'z'});

  EXPECT_EQ(pc.keys_left(), 0u);
  EXPECT_EQ(testing_support::message_text(pc), "Printing finished.");
  const Lines expected = {"a", "b", "", "c", "", "", notice, "", ""};
  EXPECT_EQ(cmds_test::crlf_lines(testing_support::read_file(printer)), expected);
}

TEST(PrintRun, DebugModeShowsTheSettingsAndWaits) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  testing_support::write_file("print.prm", "topmargin 1\nprintdevice lpt1\n");
  const std::string lpt1 = dir.path() + "/lpt1.out";
  setenv("LUMO_LPT1", lpt1.c_str(), 1);
  pc::ScriptedBackend& pc = testing_support::start_reader({"-debug"});

  // The script ends while the pause waits for its key: nothing is printed yet.
  testing_support::run_keys({KEY_F5});

  EXPECT_EQ(pc.row_text(0).substr(40, 23), "<1 10 0 66 0 0 <lpt1>> ");
  EXPECT_FALSE(testing_support::file_exists(lpt1));

  // Printing again, with a key for the pause this time: the key ends the pause (it
  // does not reach the command loop as a letter) and the print run goes on.
  testing_support::run_keys({KEY_F5, 'x'});

  EXPECT_EQ(pc.keys_left(), 0u);
  EXPECT_EQ(testing_support::message_text(pc), "Printing finished.");
  const Lines out = cmds_test::crlf_lines(testing_support::read_file(lpt1));
  ASSERT_EQ(out.size(), 66u);
  EXPECT_EQ(out[0], "");  // the top margin of one line
  EXPECT_EQ(out[1], "text");
}

}  // namespace
