// Scenario helpers for the frame tests (see frame_scenario.h).
#include "frame_scenario.h"

namespace frame_test {

void write_reader_files(const std::string& entry, const testing_support::KeyDefinitions& keydefs,
                        const std::function<void(authoring::Volume&)>& fill) {
  authoring::Library library;
  fill(library.volume("test.vol", 1));
  testing_support::write_library(library);
  testing_support::write_config(entry, {{1, "test.vol"}}, keydefs);
}

}  // namespace frame_test
