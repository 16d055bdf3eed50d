// Reader-state and document-reading fixtures for the links tests.
#include "links_fixture.h"

#include <gtest/gtest.h>

#include "config/config_model.h"

namespace links_test {

// Puts the reader's global state in place and reads back the document it holds. prepare_reader
// comes first and needs the configuration already written; load_doc must follow before line_at or
// all_lines has text to read.
pc::ScriptedBackend& prepare_reader() {
  pc::ScriptedBackend& backend = pc::ScriptedBackend::install();
  lumo::cfg_load("lumo");
  lumo::buf_pool_init();
  return backend;
}

lumo::docid_t docid_of(const authoring::Library& library, const std::string& name,
                       const std::string& volume_file) {
  authoring::Placement place{};
  // ASSERT_TRUE would not compile in a function that returns a value.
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
  // Position 0 both asks for the first line and says that none is left.
  for (lumo::textpos p = lumo::next_line(0); p; p = lumo::next_line(p)) lines.push_back(line_at(p));
  return lines;
}

authoring::Link raw_key_link(std::uint8_t b1, std::uint8_t b2, const std::string& target) {
  authoring::Link link;
  link.use_raw_key = true;
  link.raw_key[0] = b1;
  link.raw_key[1] = b2;
  link.target = target;
  return link;
}

}  // namespace links_test
