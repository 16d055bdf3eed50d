// Scenario helpers for the window tests (see window_scenario.h).
#include "window_scenario.h"

#include <gtest/gtest.h>

#include "support/reader_fixture.h"

namespace window_test {

// Both ends are included; a first greater than last gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> out;
  for (int n = first; n <= last; ++n) out.push_back(prefix + std::to_string(n));
  return out;
}

void add_lines(authoring::Document& doc, const std::vector<std::string>& lines) {
  for (const auto& l : lines) doc.line(l);
}

// The volume, the configuration and the extra files must all be written before start_reader, which
// opens the entry document from them. The member dir_ is constructed before this body runs.
Scenario::Scenario(const std::string& entry, const std::function<void(authoring::Volume&)>& fill,
                   const std::vector<std::pair<std::string, std::string>>& files,
                   const testing_support::KeyDefinitions& keydefs) {
  authoring::Library library;
  fill(library.volume("test.vol", 1));
  testing_support::write_library(library);
  testing_support::write_config(entry, {{1, "test.vol"}}, keydefs);
  for (const auto& [name, bytes] : files) testing_support::write_file(name, bytes);
  try {
    pc_ = &testing_support::start_reader();
  } catch (const pc::ProcessExit& e) {
    ADD_FAILURE() << "the reader ended with status " << e.status << ":\n"
                  << pc::stderr_transcript();
    // ADD_FAILURE only records the failure. Throwing on ends the test here, before it could use
    // pc_ while that is still null.
    throw;
  } catch (const pc::ScriptEnd&) {
    ADD_FAILURE() << "the reader waited for a key during start-up:\n" << pc::stderr_transcript();
    throw;
  }
}

void Scenario::keys(std::initializer_list<std::uint16_t> keys) { testing_support::run_keys(keys); }

std::vector<std::string> Scenario::rows(int first, int last) const {
  std::vector<std::string> out;
  for (int r = first; r <= last; ++r) out.push_back(row(r));
  return out;
}

bool Scenario::shows_end_of_document() const {
  return message().find("End of document.") != std::string::npos;
}

// Cells 0 to 4 and cell 10 in the select attribute give "0-4 10-10". HIGHLIGHT has the same value
// as SELECT, so highlighted cells count too.
std::string Scenario::select_runs(int r) const {
  std::string out;
  int c = 0;
  while (c < 80) {
    if (pc_->attr(r, c) != SELECT) {
      ++c;
      continue;
    }
    // The inner loop stops one past the run, hence c - 1 as its last column.
    const int first = c;
    while (c < 80 && pc_->attr(r, c) == SELECT) ++c;
    if (!out.empty()) out += ' ';
    out += std::to_string(first) + "-" + std::to_string(c - 1);
  }
  return out;
}

std::vector<int> Scenario::selected_rows() const {
  std::vector<int> out;
  // Leaves out row 24, the message line.
  for (int r = 0; r < 24; ++r) {
    if (!select_runs(r).empty()) out.push_back(r);
  }
  return out;
}

}  // namespace window_test
