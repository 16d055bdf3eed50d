// The printer settings file "print.prm": keywords, values, devices and invalid lines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "cmds_fixture.h"
#include "commands/print_delay.h"
#include "commands/print_settings.h"

namespace {

using namespace lumo;

// Each row holds the whole text of a settings file and the full result expected from it. Fields
// the text does not set must carry their defaults: margins 0, 10 and 0, 66 lines, device "prn",
// both flags 0. A changed default therefore touches nearly every row.
struct SettingsCase {
  const char* name;
  const char* prm;
  int top, bottom, left, lines;
  const char* device;
  int pause, no_test;
  // Checked through elapsed clock time, not through a counter in the settings.
  int invalid_lines;
};

// GoogleTest finds this overload by argument type and uses it to describe a failing row;
// PrintToString escapes the newlines, so the file text stays on one line.
void PrintTo(const SettingsCase& c, std::ostream* os) {
  *os << c.name << ": " << ::testing::PrintToString(c.prm);
}

class PrintSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(PrintSettings, ReadsTheFileIntoTheSettings) {
  const SettingsCase& c = GetParam();
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader();
  testing_support::write_file("print.prm", c.prm);
  // Read after the reader has started and the file is written, so that only the time spent in
  // read_print_settings is measured.
  const pc::TimeOfDay before = pc.now();

  // The lumo:: prefix is needed: inside this test the bare name PrintSettings means the fixture
  // class.
  const lumo::PrintSettings s = read_print_settings();

  EXPECT_EQ(s.top_margin, c.top);
  EXPECT_EQ(s.bottom_margin, c.bottom);
  EXPECT_EQ(s.left_margin, c.left);
  EXPECT_EQ(s.lines_per_page, c.lines);
  EXPECT_STREQ(s.print_device, c.device);
  EXPECT_EQ(s.page_pause, c.pause);
  EXPECT_EQ(s.no_ready_test, c.no_test);
  // Every invalid line is shown for three seconds of the DOS clock.
  const pc::TimeOfDay after = pc.now();
  // Both readings become hundredths since midnight, so 12:00:01.50 gives 4320150. The subtraction
  // relies on both falling on the same day.
  const long waited =
      ((after.hour * 60L + after.minute) * 60 + after.second) * 100 + after.hundredths -
      (((before.hour * 60L + before.minute) * 60 + before.second) * 100 + before.hundredths);
  // The two bounds pin the number of notices: four invalid lines must take 1200 to 1249
  // hundredths, and a file without any must stay below 50. One notice more or fewer lands outside
  // the window.
  EXPECT_GE(waited, 300L * c.invalid_lines);
  EXPECT_LT(waited, 300L * c.invalid_lines + 50);
}

// In the out-of-range row, 65602 wrapped to 16 bits would be 66, the same as the default page
// length, so only the count of four invalid lines shows that it was refused. The leading zeros
// before 12 show that the value decides, not the number of digits. An empty line counts as
// invalid, just as an unknown keyword does.
INSTANTIATE_TEST_SUITE_P(
    Lines, PrintSettings,
    ::testing::Values(
        // Spaces are squeezed out first: the value then starts with '=' and reads as 0.
        SettingsCase{"SpacedKeywordReadsZero", "Top Margin = 3\n", 0, 10, 0, 66, "prn", 0, 0, 0},
        SettingsCase{"TopMargin", "topmargin 3\n", 3, 10, 0, 66, "prn", 0, 0, 0},
        SettingsCase{"OtherNumbersAndSigns", "BOTTOMMARGIN 4\nleftmargin\t 7\nlinesperpage -12\n",
                     0, 4, 7, -12, "prn", 0, 0, 0},
        SettingsCase{"PlusSignAndTrailingText", "topmargin +5xyz\n", 5, 10, 0, 66, "prn", 0, 0, 0},
        SettingsCase{"LaterLineOverrides", "topmargin 2\ntopmargin 8\n", 8, 10, 0, 66, "prn", 0, 0,
                     0},
        SettingsCase{"NoDigitsGiveZero", "leftmargin\n", 0, 10, 0, 66, "prn", 0, 0, 0},
        SettingsCase{"DeviceKeptAsWritten", "printdevice LPT2\n", 0, 10, 0, 66, "LPT2", 0, 0, 0},
        SettingsCase{"DeviceWithColon", "print device Com1:\n", 0, 10, 0, 66, "Com1:", 0, 0, 0},
        SettingsCase{"DeviceCutToFiveCharacters", "printdevice lpt1xyz\n", 0, 10, 0, 66, "lpt1x", 0,
                     0, 0},
        // The spaces go first, then five characters are kept: "com1extra" keeps "com1e".
        SettingsCase{"DeviceWithAWordAfterIt", "printdevice com1 extra\n", 0, 10, 0, 66, "com1e", 0, 0,
                     0},
        SettingsCase{"UnknownDeviceIsInvalid", "printdevice lpt9\n", 0, 10, 0, 66, "prn", 0, 0, 1},
        SettingsCase{"MissingDeviceIsInvalid", "printdevice\n", 0, 10, 0, 66, "prn", 0, 0, 1},
        SettingsCase{"Flags", "pagepause please\nNoReadyTest\n", 0, 10, 0, 66, "prn", 1, 1, 0},
        // A value the 16-bit setting cannot hold is an invalid line, never a wrapped
        // one ("leftmargin -32769" was a margin of 32767 blanks), and the setting keeps
        // its earlier value; the two ends of the range are kept.
        SettingsCase{"ValuesOutsideSixteenBitsAreInvalid",
                     "leftmargin 3\nleftmargin -32769\ntopmargin 32768\n"
                     "bottommargin 99999999999999999999\nlinesperpage 65602\n",
                     0, 10, 3, 66, "prn", 0, 0, 4},
        SettingsCase{"EndsOfTheSixteenBitRangeAreKept",
                     "topmargin -32768\nbottommargin 32767\nleftmargin 000000000000000012\n",
                     -32768, 32767, 12, 66, "prn", 0, 0, 0},
        SettingsCase{"EmptyAndUnknownLinesAreInvalid",
                     "topmargin 1\n\ncolour red\nbottommargin 2\n", 1, 2, 0, 66, "prn", 0, 0, 2}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) {
      // GoogleTest requires these names to be unique within the suite and made of letters, digits
      // and underscores only.
      return std::string(info.param.name);
    });

// The two blanks after "left" survive in the notice, so it is built from the line before spaces
// are squeezed out; the 25th character is the "n" of "not".
TEST(PrintSettingsNotice, ShowsTheFirst25CharactersOfTheLineAsWritten) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader();
  testing_support::write_file("print.prm", "left  or right margins, not both\n");

  read_print_settings();

  EXPECT_EQ(testing_support::message_text(pc),
            "Invalid line in print.prm file: left  or right margins, n");
}

// The empty message line is what separates a missing file from one with invalid lines, which would
// leave a notice there.
TEST(PrintSettingsFile, MissingFileKeepsTheDefaultsSilently) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader();

  const lumo::PrintSettings s = read_print_settings();

  EXPECT_EQ(s.top_margin, 0);
  EXPECT_EQ(s.bottom_margin, 10);
  EXPECT_EQ(s.lines_per_page, 66);
  EXPECT_STREQ(s.print_device, "prn");
  EXPECT_EQ(testing_support::message_text(pc), "");
}

// Three seconds from 23:59:59 end at 00:00:02, so the end time is a smaller time of day than the
// start. A wait that merely compared the two would go wrong here.
TEST(PrintDelay, EndsWhenTheClockPassesMidnight) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader();
  pc.set_time({23, 59, 59, 0});

  // The argument is in hundredths of a second, so 300 is three seconds.
  delay(300);

  const pc::TimeOfDay t = pc.now();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 2);
}

}  // namespace
