// Library, configuration and reader-state fixtures for the links tests.
#include "links_fixture.h"

#include <gtest/gtest.h>

#include "config/config_model.h"
#include "support/reader_fixture.h"

namespace links_test {

void write_config(const std::string& entry,
                  const std::vector<std::pair<int, std::string>>& volumes,
                  const std::vector<std::pair<int, std::string>>& keydefs) {
  std::string text = "Config\nentry " + entry + "\n";
  if (!keydefs.empty()) {
    text += "keydefs\n";
    for (const auto& [code, doc] : keydefs) text += std::to_string(code) + " " + doc + "\n";
    text += "endkeydefs\n";
  }
  text += "domain main\nentry " + entry + "\nvolumes\n";
  for (const auto& [number, file] : volumes) text += std::to_string(number) + " " + file + "\n";
  text += "endvolumes\nenddomain\nendconfig\n";
  testing_support::write_file("lumo.cfg", text);
}

void write_library(authoring::Library& library) {
  std::string error;
  ASSERT_TRUE(library.write(&error)) << error;
}

pc::ScriptedBackend& prepare_reader() {
  pc::ScriptedBackend& backend = pc::ScriptedBackend::install();
  lumo::cfg_load("lumo");
  lumo::buf_pool_init();
  return backend;
}

pc::ScriptedBackend& start_library(authoring::Library& library, const std::string& entry,
                                   const std::vector<std::pair<int, std::string>>& volumes,
                                   const std::vector<std::pair<int, std::string>>& keydefs,
                                   const std::vector<std::string>& args) {
  write_library(library);
  write_config(entry, volumes, keydefs);
  return testing_support::start_reader(args);
}

std::string message_text(const pc::ScriptedBackend& backend) {
  std::string text = backend.row_text(24).substr(1, 71);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

lumo::docid_t docid_of(const authoring::Library& library, const std::string& name,
                       const std::string& volume_file) {
  authoring::Placement place{};
  EXPECT_TRUE(library.find(name, volume_file, &place)) << name;
  return lumo::make_volume_docid(place.volume, place.offset);
}

std::string line_at(lumo::textpos p) {
  const std::uint8_t* t = lumo::line_text(p);
  std::string out;
  while (*t != '\n') out += static_cast<char>(*t++);
  return out;
}

std::vector<std::string> all_lines() {
  std::vector<std::string> lines;
  for (lumo::textpos p = lumo::next_line(0); p; p = lumo::next_line(p)) lines.push_back(line_at(p));
  return lines;
}

}  // namespace links_test
