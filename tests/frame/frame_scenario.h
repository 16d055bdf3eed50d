// Scenario helpers for the frame tests: a one-volume library and a configuration
// written into the test's temporary directory.
#pragma once

#include <functional>
#include <string>

#include "authoring/volume_writer.h"
#include "support/library_fixture.h"

namespace frame_test {

// Builds the library with `fill` (documents go into "test.vol", number 1) and writes
// "lumo.cfg" with the entry document `entry` and these configuration-wide key
// definitions.
void write_reader_files(const std::string& entry, const testing_support::KeyDefinitions& keydefs,
                        const std::function<void(authoring::Volume&)>& fill);

}  // namespace frame_test
