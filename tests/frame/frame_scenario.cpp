// Scenario helpers for the frame tests (see frame_scenario.h).
#include "frame_scenario.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace frame_test {

void write_reader_files(const std::string& entry, const std::string& keydefs,
                        const std::function<void(authoring::Volume&)>& fill) {
  authoring::Library library;
  fill(library.volume("test.vol", 1));
  std::string error;
  if (!library.write(&error)) ADD_FAILURE() << "library: " << error;
  const std::string keys = keydefs.empty() ? "" : "keydefs\n" + keydefs + "endkeydefs\n";
  testing_support::write_file("lumo.cfg", "Config\nentry " + entry + "\n" + keys +
                                              "domain test\nentry " + entry +
                                              "\nvolumes\n1 test.vol\nendvolumes\n"
                                              "enddomain\nendconfig\n");
}

std::string message_text(const std::string& row24) {
  std::string text = row24.substr(1, 71);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace frame_test
