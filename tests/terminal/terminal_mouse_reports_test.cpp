// The terminal's mouse reports in both of xterm's forms, decoded into what the mouse
// driver hears: button, press or release, the cell from 0, the wheel.
#include "platform/terminal/mouse_reports.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pc::terminal {
namespace {

using Kind = MouseEvent::Kind;
using Status = MouseReport::Status;

// One row of either table: the bytes to read and the result expected. How many fields count
// depends on the earlier ones: length and has_event matter only for a complete status, and the
// event fields only when has_event is true. In the other rows they are fillers, such as the
// Kind::press in "CutShort".
struct ReportCase {
  const char* name;
  // Built from a plain literal, so the bytes end at the first NUL; a case holding a zero byte
  // would need an explicit size.
  std::string bytes;
  Status status;
  // Counts the bytes of the report alone, not of the input: "FollowedByAKey" passes 10 bytes and
  // expects 9, leaving the "x" unread.
  std::size_t length;
  // False for a complete report that yields nothing to hear, such as motion or a column of 0.
  bool has_event;
  Kind kind;
  // Buttons are 0 left, 1 right, 2 middle, while the reports send 1 for middle and 2 for right; -1
  // means a release that names no button. The row stands before the column, the reverse of the
  // report: "<2;80;25M" expects button 1, row 24, col 79. The wheel is -1 up and 1 down.
  int button, row, col, wheel;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReportCase; failures then show the case name.
void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

// Holds no state; it lets both tables run through the same test body.
class MouseReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(MouseReports, DecodeAsTheDriverHearsThem) {
  const ReportCase& c = GetParam();
  const MouseReport r = read_mouse_report(c.bytes);
  // Stops here on a mismatch, since the remaining checks are chosen by the expected status.
  ASSERT_EQ(r.status, c.status);
  if (c.status != Status::complete) return;
  // Compared before the event check, so dropped reports must give their full length too.
  EXPECT_EQ(r.length, c.length);
  ASSERT_EQ(r.has_event, c.has_event);
  if (!c.has_event) return;
  EXPECT_EQ(r.event.kind, c.kind);
  EXPECT_EQ(r.event.row, c.row);
  EXPECT_EQ(r.event.col, c.col);
  // Only one of the two is compared: the button of a wheel row and the wheel of a press or release
  // row go unchecked.
  if (c.kind == Kind::wheel)
    EXPECT_EQ(r.event.wheel, c.wheel);
  else
    EXPECT_EQ(r.event.button, c.button);
}

// The older form: button + 32, column + 33, row + 33 (so "!" is cell 0).
INSTANTIATE_TEST_SUITE_P(
    OlderForm, MouseReports,
    ::testing::Values(
        ReportCase{"LeftPressTopLeft", "\x1b[M !!", Status::complete, 6, true, Kind::press, 0, 0, 0, 0},
        ReportCase{"RightPress", "\x1b[M\x22\x2a\x26", Status::complete, 6, true, Kind::press, 1, 5, 9, 0},
        ReportCase{"MiddlePress", "\x1b[M\x21!!", Status::complete, 6, true, Kind::press, 2, 0, 0, 0},
        ReportCase{"ReleaseNamesNoButton", "\x1b[M#!!", Status::complete, 6, true, Kind::release, -1, 0, 0, 0},
        ReportCase{"WheelUp", "\x1b[M`!!", Status::complete, 6, true, Kind::wheel, 0, 0, 0, -1},
        ReportCase{"WheelDown", "\x1b[Ma!!", Status::complete, 6, true, Kind::wheel, 0, 0, 0, 1},
        ReportCase{"CtrlLeftIsLeft", "\x1b[M0!!", Status::complete, 6, true, Kind::press, 0, 0, 0, 0},
        ReportCase{"MotionIsDropped", "\x1b[M@!!", Status::complete, 6, false, Kind::press, 0, 0, 0, 0},
        ReportCase{"Column80Row25", "\x1b[M p9", Status::complete, 6, true, Kind::press, 0, 24, 79, 0},
        ReportCase{"WideColumnAsAByte", "\x1b[M \xf0!", Status::complete, 6, true, Kind::press, 0, 0, 207, 0},
        ReportCase{"CutShort", "\x1b[M !", Status::partial, 0, false, Kind::press, 0, 0, 0, 0},
        ReportCase{"JustTheStart", "\x1b[", Status::partial, 0, false, Kind::press, 0, 0, 0, 0},
        ReportCase{"AKeyIsNone", "\x1b[A", Status::none, 0, false, Kind::press, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// SGR: ESC [ < button ; column ; row, M for a press and m for a release, from 1.
INSTANTIATE_TEST_SUITE_P(
    SgrForm, MouseReports,
    ::testing::Values(
        ReportCase{"LeftPress", "\x1b[<0;1;1M", Status::complete, 9, true, Kind::press, 0, 0, 0, 0},
        ReportCase{"LeftRelease", "\x1b[<0;12;7m", Status::complete, 10, true, Kind::release, 0, 6, 11, 0},
        ReportCase{"RightPress", "\x1b[<2;80;25M", Status::complete, 11, true, Kind::press, 1, 24, 79, 0},
        ReportCase{"MiddlePress", "\x1b[<1;3;4M", Status::complete, 9, true, Kind::press, 2, 3, 2, 0},
        ReportCase{"WheelUp", "\x1b[<64;40;12M", Status::complete, 12, true, Kind::wheel, 0, 11, 39, -1},
        ReportCase{"WheelDown", "\x1b[<65;40;12M", Status::complete, 12, true, Kind::wheel, 0, 11, 39, 1},
        ReportCase{"ShiftWheelDown", "\x1b[<69;1;1M", Status::complete, 10, true, Kind::wheel, 0, 0, 0, 1},
        ReportCase{"SidewaysWheelIsDropped", "\x1b[<66;1;1M", Status::complete, 10, false, Kind::press, 0, 0, 0, 0},
        ReportCase{"DragIsDropped", "\x1b[<32;5;5M", Status::complete, 10, false, Kind::press, 0, 0, 0, 0},
        ReportCase{"FollowedByAKey", "\x1b[<0;2;3Mx", Status::complete, 9, true, Kind::press, 0, 2, 1, 0},
        ReportCase{"ColumnZeroIsOffTheScreen", "\x1b[<0;0;1M", Status::complete, 9, false, Kind::press, 0, 0, 0, 0},
        ReportCase{"WithoutItsEnd", "\x1b[<0;12", Status::partial, 0, false, Kind::press, 0, 0, 0, 0},
        ReportCase{"AMissingNumberIsNone", "\x1b[<0;;1M", Status::none, 0, false, Kind::press, 0, 0, 0, 0},
        ReportCase{"AWrongEndIsNone", "\x1b[<0;1;1X", Status::none, 0, false, Kind::press, 0, 0, 0, 0},
        ReportCase{"EndlessDigitsAreNone", "\x1b[<0;1234567;1M", Status::none, 0, false, Kind::press, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pc::terminal
