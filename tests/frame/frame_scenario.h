// Scenario helpers for the frame tests: a one-volume library and a configuration
// written into the test's temporary directory.
#pragma once

#include <functional>
#include <string>

#include "authoring/volume_writer.h"

namespace frame_test {

// Builds the library with `fill` (documents go into "test.vol", number 1) and writes
// "lumo.cfg" with the entry document `entry`; `keydefs` are configuration-wide key
// definition lines ("319 defined"), one per line.
void write_reader_files(const std::string& entry, const std::string& keydefs,
                        const std::function<void(authoring::Volume&)>& fill);

// The message line without its leading blank and without "F1-HELP".
std::string message_text(const std::string& row24);

}  // namespace frame_test
