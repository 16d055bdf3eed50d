// A reader scenario over a one-volume library (see reader_scenario.h).
#include "support/reader_scenario.h"

#include <gtest/gtest.h>

#include "support/reader_fixture.h"

namespace testing_support {

// Sets up a one-volume library, starts the reader on it and reads its screen back. The member dir_
// is constructed before this body runs, so the relative file names land in the temporary
// directory. All files are written before start_reader, and pc_ is set only once that returns.
ReaderScenario::ReaderScenario(const std::string& entry, const VolumeFill& fill,
                               const std::vector<std::pair<std::string, std::string>>& files,
                               const KeyDefinitions& keydefs) {
  write_one_volume(entry, fill, keydefs);
  write_scenario_colors();
  for (const auto& [name, bytes] : files) write_file(name, bytes);
  try {
    pc_ = &start_reader();
  } catch (const pc::ProcessExit& e) {
    ADD_FAILURE() << "the reader ended with status " << e.status << ":\n"
                  << pc::stderr_transcript();
    // ADD_FAILURE only records the failure; rethrowing keeps a test from using a scenario whose
    // pc_ is still null.
    throw;
  } catch (const pc::ScriptEnd&) {
    ADD_FAILURE() << "the reader waited for a key during start-up:\n" << pc::stderr_transcript();
    throw;
  }
}

void ReaderScenario::keys(std::initializer_list<std::uint16_t> keys) { run_keys(keys); }

std::vector<std::string> ReaderScenario::rows(int first, int last) const {
  std::vector<std::string> out;
  for (int r = first; r <= last; ++r) out.push_back(row(r));
  return out;
}

bool ReaderScenario::shows_end_of_document() const {
  return message().find("End of document.") != std::string::npos;
}

}  // namespace testing_support
