// Expecting the program's fatal end: the report written before the "Press any key"
// prompt, and how the run ended, said in one failure message when either differs.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/scripted/scripted_backend.h"

namespace testing_support {

namespace detail {

// The last fatal report: what the standard error holds before the prompt that ends it
// (from the prompt before, if any), without the line end written after the message.
// False when the standard error does not end in the prompt.
bool fatal_report(std::string* report);

::testing::AssertionResult report_matches(const ::testing::Matcher<const std::string&>& report,
                                          const char* ending);

}  // namespace detail

// Runs `body`, which must end the program through a fatal error: its report (the
// message, as on the standard error) matches `report` (a text is an exact match; use
// HasSubstr, StartsWith, ... for part of one), and the key the body leaves for the
// "Press any key" prompt ends the program with status 1.
template <typename F>
::testing::AssertionResult ends_in_fatal_error(
    F&& body, const ::testing::Matcher<const std::string&>& report) {
  try {
    body();
  } catch (const pc::ProcessExit& e) {
    if (e.status != 1)
      return ::testing::AssertionFailure()
             << "the program ended with status " << e.status << ", not 1; standard error:\n  "
             << ::testing::PrintToString(pc::stderr_transcript());
    return detail::report_matches(report, "ended with status 1");
  } catch (const pc::ScriptEnd&) {
    return ::testing::AssertionFailure()
           << "the run waited for a key the script does not hold; standard error:\n  "
           << ::testing::PrintToString(pc::stderr_transcript());
  }
  return ::testing::AssertionFailure() << "the run returned without ending the program";
}

// The same for a fatal error whose prompt no key can answer (start-up installs a PC of
// its own, with an empty key script): the run must stop in the prompt's key wait.
template <typename F>
::testing::AssertionResult stops_at_fatal_prompt(
    F&& body, const ::testing::Matcher<const std::string&>& report) {
  try {
    body();
  } catch (const pc::ProcessExit& e) {
    return ::testing::AssertionFailure()
           << "the program ended with status " << e.status
           << " instead of waiting at the fatal prompt; standard error:\n  "
           << ::testing::PrintToString(pc::stderr_transcript());
  } catch (const pc::ScriptEnd&) {
    return detail::report_matches(report, "stopped at the fatal prompt");
  }
  return ::testing::AssertionFailure() << "the run returned without a fatal error";
}

}  // namespace testing_support
