// The stop key of printing and saving when it is an extended key: both of its halves
// are taken, so no scan code of it is left waiting in DOS for the command loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmds_fixture.h"
#include "platform/pc.h"
#include "screen/keys.h"

namespace {

using namespace lumo;
using Keys = std::vector<std::uint16_t>;

struct StopCase {
  const char* name;
  const char* edition;
  Keys command;          // the keys that start the run
  int polls_before_key;  // polls until the stop key shows up: after the first line
  const char* stopped;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ExtendedStopKey : public ::testing::TestWithParam<StopCase> {};

// DOS function 0Bh: is a character waiting? An extended key read by halves keeps its
// scan code waiting there.
bool dos_reports_a_character_waiting() {
  pc::Regs in, out;
  in.ah = 0x0B;
  pc::int86(0x21, in, out);
  return out.al != 0;
}

TEST_P(ExtendedStopKey, StopsTheRunAndLeavesNoScanCodeWaiting) {
  const StopCase& c = GetParam();
  testing_support::TempDir dir;
  cmds_test::write_document({"first", "second", "third"});
  setenv("LUMO_PRN", (dir.path() + "/printer.out").c_str(), 1);
  pc::ScriptedBackend& pc = testing_support::start_reader({}, c.edition);
  for (std::uint16_t key : c.command) pc.press(key);
  pc.type_ahead(KEY_F1, c.polls_before_key);

  testing_support::run_keys({});

  EXPECT_EQ(testing_support::message_text(pc), c.stopped);
  EXPECT_EQ(pc.keys_left(), 0u);
  EXPECT_FALSE(dos_reports_a_character_waiting());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ExtendedStopKey,
    ::testing::Values(
        // The command loop polls once before it runs F5, the print loop once per line.
        StopCase{"Printing", "LUMO", {KEY_F5}, 2, "Print stopped by user."},
        // The typed name is read first; the save polls once per line.
        StopCase{"Saving", "ZO", {KEY_F9, 'o', 'u', 't', KEY_ENTER}, 1, "Save stopped by user."}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
