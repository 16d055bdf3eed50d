// Libraries, their configuration and the reader started on them (see library_fixture.h).
#include "support/library_fixture.h"

#include <gtest/gtest.h>

#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace testing_support {

std::string config_text(const std::string& entry, const ConfigVolumes& volumes,
                        const KeyDefinitions& keydefs) {
  std::string text = "Config\nentry " + entry + "\n";
  if (!keydefs.empty()) {
    text += "keydefs\n";
    for (const KeyDefinition& k : keydefs) text += std::to_string(k.code) + " " + k.document + "\n";
    text += "endkeydefs\n";
  }
  text += "domain main\nentry " + entry + "\nvolumes\n";
  for (const ConfigVolume& v : volumes) text += std::to_string(v.number) + " " + v.file + "\n";
  text += "endvolumes\nenddomain\nendconfig\n";
  return text;
}

void write_config(const std::string& entry, const ConfigVolumes& volumes,
                  const KeyDefinitions& keydefs) {
  write_file("lumo.cfg", config_text(entry, volumes, keydefs));
}

void write_library(authoring::Library& library) {
  std::string error;
  ASSERT_TRUE(library.write(&error)) << error;
}

pc::ScriptedBackend& start_library(authoring::Library& library, const std::string& entry,
                                   const ConfigVolumes& volumes, const KeyDefinitions& keydefs,
                                   const std::vector<std::string>& args, const char* edition) {
  write_library(library);
  write_config(entry, volumes, keydefs);
  return start_reader(args, edition);
}

std::string message_text(const pc::ScriptedBackend& pc) {
  std::string text = pc.row_text(24).substr(1, 71);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string window_picture(const pc::ScriptedBackend& pc) {
  std::string picture;
  for (int row = 0; row < 24; ++row) picture += pc.row_trimmed(row) + " | " + pc.attr_row(row) + "\n";
  return picture;
}

}  // namespace testing_support
