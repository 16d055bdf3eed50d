// Reading the fatal report back from the standard error (see fatal_expectation.h).
#include "support/fatal_expectation.h"

#include <sstream>

namespace testing_support::detail {

namespace {

constexpr std::string_view prompt = "\nPress any key to exit program and return to DOS...\n";

}  // namespace

bool fatal_report(std::string* report) {
  const std::string& transcript = pc::stderr_transcript();
  const std::size_t at = transcript.rfind(prompt);
  if (at == std::string::npos || at + prompt.size() != transcript.size()) return false;
  // The report starts after an earlier fatal error's prompt, if the run met one (a
  // prompt that only toggled debug mode); the message is followed by one line end of
  // its own, then the prompt's blank line.
  const std::size_t earlier = at == 0 ? std::string::npos : transcript.rfind(prompt, at - 1);
  const std::size_t from = earlier == std::string::npos ? 0 : earlier + prompt.size();
  *report = transcript.substr(from, at - from);
  if (!report->empty() && report->back() == '\n') report->pop_back();
  return true;
}

::testing::AssertionResult report_matches(const ::testing::Matcher<const std::string&>& report,
                                          const char* ending) {
  std::string shown;
  if (!fatal_report(&shown))
    return ::testing::AssertionFailure()
           << "the run " << ending << ", but the standard error does not end in the fatal "
           << "prompt; it reads\n  " << ::testing::PrintToString(pc::stderr_transcript());
  ::testing::StringMatchResultListener why;
  if (report.MatchAndExplain(shown, &why)) return ::testing::AssertionSuccess();
  std::ostringstream expected;
  report.DescribeTo(&expected);
  return ::testing::AssertionFailure()
         << "the run " << ending << " with the fatal report\n  " << ::testing::PrintToString(shown)
         << "\nexpected a report that " << expected.str() << " " << why.str();
}

}  // namespace testing_support::detail
