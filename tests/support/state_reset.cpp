// Every test case starts from the program's initial state, whatever ran before it in
// the same process: a listener resets the program before each case, so a test binary
// passes when run whole, repeated or shuffled, not only one case per process.
#include "support/state_reset.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { reset_program_state(); }
};

// Registered while the program starts, before main runs the tests. The listener list
// owns the listener.
const bool registered = [] {
  remember_host_settings();
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
  return true;
}();

}  // namespace

}  // namespace testing_support
