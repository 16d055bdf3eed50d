// Saving a document whose line holds a NUL byte: the saved line ends at the NUL.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cmds_fixture.h"
#include "screen/keys.h"

namespace {

using namespace lumo;

TEST(SaveNul, ANulInsideALineEndsTheSavedLineThere) {
  testing_support::TempDir dir;
  const std::string with_nul("before\0after", 12);
  cmds_test::write_document({with_nul, std::string("\0hidden", 7), "next"});
  pc::ScriptedBackend& pc = testing_support::start_reader({}, "ZO");

  testing_support::run_keys({KEY_F9, 'o', 'u', 't', KEY_ENTER});

  EXPECT_EQ(testing_support::read_file("out"), "before\r\n\r\nnext\r\n");
  EXPECT_EQ(testing_support::message_text(pc), "Saved.");
}

}  // namespace
